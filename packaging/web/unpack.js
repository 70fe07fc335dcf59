// The single file's program and larger art sets are in the page as base64 of gzip
// streams (platform/web/single_file.mjs), inflated by the browser when asked for: the
// wasm before the program starts, a set only on a screen that draws from it.
var J3Packed = {
  has: function (id) { return !!document.getElementById(id); },
  inflate: function (id) {
    var text = atob(document.getElementById(id).textContent);
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then(function (b) { return new Uint8Array(b); });
  }
};
Module.instantiateWasm = function (imports, receive) {
  if (typeof DecompressionStream === 'undefined') {
    Module.onAbort('this browser cannot unpack the page (it needs Chromium 80, Firefox 113 or Safari 16.4 or later)');
    return {};
  }
  J3Packed.inflate('j3-packed-wasm').then(function (bytes) {
    return WebAssembly.instantiate(bytes, imports);
  }).then(function (made) {
    receive(made.instance, made.module);
  }, function (err) {
    Module.onAbort('the program inside the page is damaged: ' + err);
  });
  return {};
};
