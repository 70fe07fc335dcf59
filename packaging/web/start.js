// Before the program: what the page does when the program cannot start, and, on a web
// server, the service worker that keeps the tutor for offline use.
var Module = {
  onAbort: function (what) {
    var page = document.getElementById('j3-failed');
    if (!page) return;
    page.hidden = false;
    page.querySelector('.j3-message').textContent = String(what);
  }
};
var J3Start = {
  offline: function () {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('service-worker.js').catch(function (err) {
        console.warn('J3-Tense: no offline copy: ' + err);
      });
    });
  }
};
