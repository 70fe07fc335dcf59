// The browser side of the web display driver: one <canvas> per top-level window on a
// "screen" that is the page's viewport, the page's input turned into display events,
// and a promise that a waiting program sleeps on until the next one. Kept to ES2019:
// Debian's emscripten parses what it emits with an older acorn.
var J3Web = (function () {
  'use strict';
  // DisplayEvent::Type, in its order.
  var T = { PointerMove: 0, ButtonDown: 1, ButtonUp: 2, Key: 3, KeyUp: 4, CloseRequest: 5, Destroyed: 6,
            Activated: 7, Deactivated: 8, Exposed: 9, Minimized: 10, Restored: 11 };
  // DisplayKey, in its order.
  var K = { Tab: 0, Enter: 1, Escape: 2, Space: 3, C: 4, Other: 5, Left: 6, Up: 7, Right: 8, Down: 9,
            Digit1: 10, Keypad1: 17 };
  var DOUBLE_CLICK_MS = 500;
  var DOUBLE_CLICK_SLOP = 4;

  var windows = {};      // id -> window
  var stack = [];        // ids, bottom first
  var nextId = 1;
  var queue = [];
  var wake = null;       // resolves the program's wait
  var active = 0;
  var scale = 1;
  var largest = { w: 0, h: 0 };
  var press = null;      // { id, pointerId } while a button or finger is down
  var moving = null;     // { id, fromX, fromY, pressX, pressY } while a window is dragged
  var lastDown = null;   // { id, x, y, time } for double-clicks
  var cursorCss = 'default';
  var cursors = [];      // { argb, w, h, hotX, hotY, css }
  var desk = null;
  var tabs = null;
  var live = null;

  function push(e) {
    queue.push(e);
    if (wake) {
      var w = wake;
      wake = null;
      w();
    }
  }

  function viewport() {
    var v = window.visualViewport;
    return { w: document.documentElement.clientWidth || (v ? v.width : window.innerWidth),
             h: document.documentElement.clientHeight || (v ? v.height : window.innerHeight) };
  }

  // One scale for every window: the largest at which the biggest window fits, whole
  // multiples where there is room; below 1x the window fills the width or height.
  function chooseScale() {
    var big = largest;
    stack.forEach(function (id) {
      var w = windows[id];
      if (w.w > big.w || w.h > big.h) big = { w: Math.max(big.w, w.w), h: Math.max(big.h, w.h) };
    });
    if (big.w === 0) return 1;
    var v = viewport();
    var fit = Math.min(v.w / big.w, v.h / big.h);
    if (fit >= 1) return Math.min(8, Math.floor(fit));
    // Below 1x: a whole number of the screen's own pixels per window pixel where that
    // still fills most of the room, else exactly the fit; pixelated either way.
    var dpr = window.devicePixelRatio || 1;
    var device = Math.floor(fit * dpr);
    if (device >= 1 && device / dpr >= 0.9 * fit) return device / dpr;
    return fit;
  }

  function place(w) {
    w.canvas.style.left = Math.round(w.x * scale) + 'px';
    w.canvas.style.top = Math.round(w.y * scale) + 'px';
  }

  function size(w) {
    var dpr = window.devicePixelRatio || 1;
    // Whole device pixels, so the browser does not blur the edge; rounded down, so a
    // window that fits the viewport exactly still does.
    w.canvas.style.width = Math.floor(w.w * scale * dpr + 1e-6) / dpr + 'px';
    w.canvas.style.height = Math.floor(w.h * scale * dpr + 1e-6) / dpr + 'px';
  }

  function centre(w) {
    var v = viewport();
    w.x = Math.max(0, Math.floor((v.w / scale - w.w) / 2));
    w.y = Math.max(0, Math.floor((v.h / scale - w.h) / 2));
  }

  function relayout() {
    var s = chooseScale();
    var changed = s !== scale;
    scale = s;
    stack.forEach(function (id) {
      var w = windows[id];
      size(w);
      if (changed || !onScreen(w)) centre(w);
      place(w);
    });
    if (changed) cursors.forEach(function (c, i) { c.css = cursorFor(c); if (i + 1 === currentCursor) applyCursor(c.css); });
  }

  function onScreen(w) {
    var v = viewport();
    return w.x * scale < v.w && w.y * scale < v.h && (w.x + w.w) * scale > 0 && (w.y + w.h) * scale > 0;
  }

  // What a screen reader calls the window: its title, and what it is where the title
  // does not tell (both tense windows are titled alike).
  var ROLE_NAMES = { 'active-voice': 'Active voice', 'passive-voice': 'Passive voice' };
  function label(w) {
    var what = ROLE_NAMES[w.canvas.dataset.role || ''];
    w.canvas.setAttribute('aria-label', what ? what + ', ' + w.title : w.title || w.canvas.dataset.role || '');
  }

  function restack() {
    stack.forEach(function (id, i) { windows[id].canvas.style.zIndex = String(10 + i); });
  }

  function bringToFront(id) {
    stack = stack.filter(function (s) { return s !== id; });
    stack.push(id);
    restack();
  }

  function makeActive(id) {
    if (active === id) return;
    if (active) push({ type: T.Deactivated, id: active });
    active = id;
    push({ type: T.Activated, id: id });
    var c = windows[id].canvas;
    if (document.activeElement !== c) c.focus({ preventScroll: true });
  }

  // The pointer in a window's own pixels, rounding down as a point left of it must.
  function local(w, e) {
    var r = w.canvas.getBoundingClientRect();
    return { x: Math.floor((e.clientX - r.left) * w.w / r.width), y: Math.floor((e.clientY - r.top) * w.h / r.height) };
  }

  function onPointerDown(w, e) {
    if (e.button !== 0 || press) return;
    e.preventDefault();
    try { w.canvas.setPointerCapture(e.pointerId); } catch (err) { /* a finished pointer */ }
    var p = local(w, e);
    // A finger arrives where it touches: the window first hears it move there, so
    // the button under it lights as under a mouse.
    if (e.pointerType !== 'mouse') push({ type: T.PointerMove, id: w.id, x: p.x, y: p.y });
    var now = performance.now();
    var clicks = 1;
    if (lastDown && lastDown.id === w.id && now - lastDown.time < DOUBLE_CLICK_MS &&
        Math.abs(lastDown.x - p.x) <= DOUBLE_CLICK_SLOP && Math.abs(lastDown.y - p.y) <= DOUBLE_CLICK_SLOP) {
      clicks = 2;
      lastDown = null;
    } else {
      lastDown = { id: w.id, x: p.x, y: p.y, time: now };
    }
    press = { id: w.id, pointerId: e.pointerId, clientX: e.clientX, clientY: e.clientY };
    push({ type: T.ButtonDown, id: w.id, x: p.x, y: p.y, clicks: clicks });
  }

  function onPointerMove(w, e) {
    if (press && e.pointerId !== press.pointerId) return;
    if (moving) {
      var m = windows[moving.id];
      if (!m) { moving = null; return; }
      m.x = moving.fromX + Math.round((e.clientX - moving.pressX) / scale);
      m.y = moving.fromY + Math.round((e.clientY - moving.pressY) / scale);
      place(m);
      return;
    }
    var target = press ? windows[press.id] : w;
    if (!target) return;
    var p = local(target, e);
    push({ type: T.PointerMove, id: target.id, x: p.x, y: p.y });
  }

  function onPointerUp(w, e) {
    if (!press || e.pointerId !== press.pointerId) return;
    var target = windows[press.id];
    press = null;
    moving = null;
    if (!target) return;
    var p = local(target, e);
    push({ type: T.ButtonUp, id: target.id, x: p.x, y: p.y });
  }

  function keyOf(e) {
    switch (e.key) {
      case 'Tab': return K.Tab;
      case 'Enter': return K.Enter;
      case 'Escape': return K.Escape;
      case ' ': case 'Spacebar': return K.Space;
      case 'c': case 'C': return K.C;
      case 'ArrowLeft': return K.Left;
      case 'ArrowUp': return K.Up;
      case 'ArrowRight': return K.Right;
      case 'ArrowDown': return K.Down;
    }
    // The digits 1 to 7 read rows; the keypad's by their place, whatever Num Lock says.
    var digit = /^(Digit|Numpad)([1-7])$/.exec(e.code || '');
    if (digit) return (digit[1] === 'Digit' ? K.Digit1 : K.Keypad1) + Number(digit[2]) - 1;
    return K.Other;
  }

  function onKey(e, down) {
    if (!active) return;
    var key = keyOf(e);
    // The browser's own meaning of these keys (moving its focus, scrolling) is not
    // the tutor's; everything else (reload, zoom, ...) stays the browser's.
    if (key === K.Tab || key === K.Space || key === K.Enter || key === K.Escape || key >= K.Left || (key === K.C && e.ctrlKey))
      e.preventDefault();
    if (down) push({ type: T.Key, id: active, key: key, shift: e.shiftKey, ctrl: e.ctrlKey, repeat: e.repeat });
    else push({ type: T.KeyUp, id: active, key: key });
  }

  function argbToImage(argb, w, h, n) {
    var c = document.createElement('canvas');
    c.width = w * n;
    c.height = h * n;
    var ctx = c.getContext('2d');
    var img = ctx.createImageData(w * n, h * n);
    var d = img.data;
    for (var y = 0; y < h * n; y++)
      for (var x = 0; x < w * n; x++) {
        var v = argb[Math.floor(y / n) * w + Math.floor(x / n)];
        var o = (y * w * n + x) * 4;
        d[o] = (v >>> 16) & 255;
        d[o + 1] = (v >>> 8) & 255;
        d[o + 2] = v & 255;
        d[o + 3] = (v >>> 24) & 255;
      }
    ctx.putImageData(img, 0, 0);
    return c.toDataURL('image/png');
  }

  function cursorFor(c) {
    var n = Math.max(1, Math.min(4, Math.round(scale)));
    return 'url(' + argbToImage(c.argb, c.w, c.h, n) + ') ' + c.hotX * n + ' ' + c.hotY * n + ', pointer';
  }

  var currentCursor = 0;
  function applyCursor(css) {
    cursorCss = css;
    desk.style.cursor = css;
    stack.forEach(function (id) { windows[id].canvas.style.cursor = css; });
  }

  function updateTabs() {
    tabs.textContent = '';
    stack.forEach(function (id) {
      var w = windows[id];
      if (!w.minimized || w.owner) return;
      var b = document.createElement('button');
      b.className = 'j3-restore';
      b.type = 'button';
      b.textContent = w.title || 'J3-Tense';
      b.setAttribute('aria-label', 'Restore ' + (w.title || 'J3-Tense'));
      if (w.icon) {
        var i = document.createElement('img');
        i.src = w.icon;
        i.alt = '';
        b.insertBefore(i, b.firstChild);
      }
      b.addEventListener('click', function () { restoreFromOutside(id); });
      tabs.appendChild(b);
    });
  }

  function restoreFromOutside(id) {
    var w = windows[id];
    if (!w) return;
    api.restore(id);
    bringToFront(id);
    makeActive(id);
  }

  var api = {
    start: function (largestW, largestH) {
      largest = { w: largestW, h: largestH };
      desk = document.getElementById('j3-desk');
      if (!desk) {
        desk = document.createElement('div');
        desk.id = 'j3-desk';
        document.body.appendChild(desk);
      }
      tabs = document.createElement('div');
      tabs.id = 'j3-tabs';
      document.body.appendChild(tabs);
      live = document.createElement('div');
      live.id = 'j3-rows';
      live.setAttribute('aria-live', 'polite');
      live.className = 'j3-offscreen';
      document.body.appendChild(live);
      scale = chooseScale();
      window.addEventListener('resize', relayout);
      document.addEventListener('keydown', function (e) { onKey(e, true); });
      document.addEventListener('keyup', function (e) { onKey(e, false); });
      window.addEventListener('blur', function () { if (active) push({ type: T.Deactivated, id: active }); });
      window.addEventListener('focus', function () { if (active) push({ type: T.Activated, id: active }); });
    },
    create: function (w, h, owner) {
      var id = nextId++;
      var c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      c.className = 'j3-window';
      c.tabIndex = -1;
      c.setAttribute('role', 'application');
      c.style.display = 'none';
      c.style.cursor = cursorCss;
      var ctx = c.getContext('2d', { alpha: false });
      var win = { id: id, canvas: c, ctx: ctx, image: ctx.createImageData(w, h), w: w, h: h, x: 0, y: 0,
                  owner: owner, minimized: false, title: '', icon: null };
      windows[id] = win;
      stack.push(id);
      c.addEventListener('pointerdown', function (e) { onPointerDown(win, e); });
      c.addEventListener('pointermove', function (e) { onPointerMove(win, e); });
      c.addEventListener('pointerup', function (e) { onPointerUp(win, e); });
      c.addEventListener('pointercancel', function (e) { onPointerUp(win, e); });
      c.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      desk.appendChild(c);
      var s = chooseScale();
      if (s !== scale) relayout();
      size(win);
      centre(win);
      place(win);
      restack();
      return id;
    },
    setRole: function (id, role) {
      var w = windows[id];
      if (!w) return;
      w.canvas.dataset.role = role;
      label(w);
    },
    destroy: function (id) {
      var w = windows[id];
      if (!w) return;
      queue = queue.filter(function (e) { return e.id !== id; });
      if (active === id) active = 0;
      if (press && press.id === id) press = null;
      if (moving && moving.id === id) moving = null;
      w.canvas.remove();
      delete windows[id];
      stack = stack.filter(function (s) { return s !== id; });
      updateTabs();
    },
    show: function (id) {
      var w = windows[id];
      if (!w) return;
      w.canvas.style.display = 'block';
      w.minimized = false;
      bringToFront(id);
      makeActive(id);
    },
    present: function (id, pixels, pitch, x, y, rw, rh) {
      var w = windows[id];
      if (!w) return;
      var d = w.image.data;
      var heap = HEAPU32;
      var base = pixels >> 2;
      for (var row = y; row < y + rh; row++) {
        var from = base + row * pitch;
        var o = (row * w.w + x) * 4;
        for (var col = x; col < x + rw; col++) {
          var v = heap[from + col];
          d[o] = (v >>> 16) & 255;
          d[o + 1] = (v >>> 8) & 255;
          d[o + 2] = v & 255;
          d[o + 3] = 255;
          o += 4;
        }
      }
      w.ctx.putImageData(w.image, 0, 0, x, y, rw, rh);
      if (!api.firstPresent) {
        // For the benchmark: when the first picture reached the screen.
        api.firstPresent = performance.now();
        requestAnimationFrame(function () { api.firstFrame = performance.now(); });
      }
    },
    firstPresent: 0,
    firstFrame: 0,
    position: function (id, out) {
      var w = windows[id];
      HEAP32[out >> 2] = w ? w.x : 0;
      HEAP32[(out >> 2) + 1] = w ? w.y : 0;
    },
    setTitle: function (id, title) {
      var w = windows[id];
      if (!w) return;
      w.title = title;
      label(w);
      if (!w.owner) document.title = title;
      updateTabs();
    },
    minimize: function (id) {
      var w = windows[id];
      if (!w || w.minimized) return;
      w.minimized = true;
      w.canvas.style.display = 'none';
      if (press && press.id === id) press = null;
      if (moving && moving.id === id) moving = null;
      if (active === id) {
        push({ type: T.Deactivated, id: id });
        active = 0;
      }
      push({ type: T.Minimized, id: id });
      updateTabs();
    },
    restore: function (id) {
      var w = windows[id];
      if (!w || !w.minimized) return;
      w.minimized = false;
      w.canvas.style.display = 'block';
      push({ type: T.Restored, id: id });
      updateTabs();
    },
    beginMove: function (id) {
      var w = windows[id];
      if (!w || !press || press.id !== id) return;
      moving = { id: id, fromX: w.x, fromY: w.y, pressX: press.clientX, pressY: press.clientY };
    },
    raise: function (id) {
      if (!windows[id]) return;
      bringToFront(id);
      makeActive(id);
    },
    // Writes the next event into out (type, window, x, y, clicks, key, shift, repeat,
    // ctrl as ints); 0 when there is none.
    take: function (out) {
      var e = queue.shift();
      if (!e) return 0;
      var i = out >> 2;
      HEAP32[i] = e.type;
      HEAP32[i + 1] = e.id || 0;
      HEAP32[i + 2] = e.x || 0;
      HEAP32[i + 3] = e.y || 0;
      HEAP32[i + 4] = e.clicks || 1;
      HEAP32[i + 5] = e.key === undefined ? K.Other : e.key;
      HEAP32[i + 6] = e.shift ? 1 : 0;
      HEAP32[i + 7] = e.repeat ? 1 : 0;
      HEAP32[i + 8] = e.ctrl ? 1 : 0;
      return 1;
    },
    wait: function () {
      if (queue.length) return Promise.resolve();
      return new Promise(function (resolve) { wake = resolve; });
    },
    createCursor: function (pixels, w, h, hotX, hotY) {
      var argb = Array.prototype.slice.call(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + w * h));
      var c = { argb: argb, w: w, h: h, hotX: hotX, hotY: hotY, css: '' };
      c.css = cursorFor(c);
      cursors.push(c);
      return cursors.length;
    },
    setCursor: function (n) {
      currentCursor = n;
      applyCursor(n > 0 && cursors[n - 1] ? cursors[n - 1].css : 'default');
    },
    setIcon: function (id, pixels, w, h) {
      var win = windows[id];
      if (!win) return;
      var argb = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + w * h);
      win.icon = argbToImage(argb, w, h, 1);
      if (win.owner) return;
      var link = document.querySelector('link[rel="icon"]');
      if (!link) {
        link = document.createElement('link');
        link.rel = 'icon';
        document.head.appendChild(link);
      }
      link.href = win.icon;
      updateTabs();
    },
    setClipboard: function (text) {
      api.clipboard = text;
      function fallback() {
        var t = document.createElement('textarea');
        t.value = text;
        t.className = 'j3-offscreen';
        document.body.appendChild(t);
        t.select();
        try { document.execCommand('copy'); } catch (err) { /* nothing more to try */ }
        t.remove();
      }
      if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(fallback);
      else fallback();
    },
    clipboard: '',
    // What a screen reader reads: the filled rows' text, said once each time it changes.
    announce: function (text) {
      if (live && live.textContent !== text) live.textContent = text;
    },
    // The names of a window's buttons, as invisible buttons over its canvas that a
    // screen reader can find and press.
    describe: function (id, items) {
      var w = windows[id];
      if (!w) return;
      var layer = w.names;
      if (!layer) {
        layer = document.createElement('div');
        layer.className = 'j3-names';
        w.names = layer;
        w.canvas.insertAdjacentElement('afterend', layer);
      }
      layer.textContent = '';
      items.forEach(function (item) {
        var b = document.createElement('button');
        b.type = 'button';
        b.className = 'j3-offscreen';
        b.textContent = item.name;
        b.addEventListener('click', function () {
          var x = item.x + (item.w >> 1), y = item.y + (item.h >> 1);
          push({ type: T.PointerMove, id: id, x: x, y: y });
          push({ type: T.ButtonDown, id: id, x: x, y: y, clicks: 1 });
          push({ type: T.ButtonUp, id: id, x: x, y: y });
        });
        layer.appendChild(b);
      });
    },
    ended: function () {
      stack.slice().forEach(function (id) { api.destroy(id); });
      tabs.textContent = '';
      var page = document.getElementById('j3-ended');
      if (page) page.hidden = false;
      document.title = 'J3-Tense has ended';
    },
    failed: function (message) {
      var page = document.getElementById('j3-failed');
      if (page) {
        page.hidden = false;
        var m = page.querySelector('.j3-message');
        if (m) m.textContent = message;
      }
    },
    scale: function () { return scale; },
    windowsShown: function () {
      return stack.map(function (id) {
        var w = windows[id];
        return { id: id, role: w.canvas.dataset.role || '', title: w.title, x: w.x, y: w.y, w: w.w, h: w.h,
                 minimized: w.minimized, shown: w.canvas.style.display !== 'none', active: active === id };
      });
    },
    canvas: function (id) { return windows[id] ? windows[id].canvas : null; }
  };
  return api;
})();
if (typeof window !== 'undefined') window.J3Web = J3Web;
