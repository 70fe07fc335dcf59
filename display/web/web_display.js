// The browser side of the web display driver: one <canvas> per top-level window on a
// "screen" that is the page's viewport, the page's input turned into display events,
// and a promise that a waiting program sleeps on until the next one. Kept to ES2019:
// Debian's emscripten parses what it emits with an older acorn.
var J3Web = (function () {
  'use strict';
  // DisplayEvent::Type, in its order.
  var T = { PointerMove: 0, ButtonDown: 1, ButtonUp: 2, Key: 3, KeyUp: 4, CloseRequest: 5, Destroyed: 6,
            Activated: 7, Deactivated: 8, Exposed: 9, Minimized: 10, Restored: 11, DisplayLost: 12, Shutdown: 13,
            Rearranged: 14 };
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
  var largest = { w: 0, h: 0 };
  // Device pixels per layout pixel, fixed at the start: the windows' scale on this page
  // times the screen's pixels per CSS pixel, at most the largest art set. Canvases hold
  // that many pixels; a window's w, h are its canvas's, x, y are in layout pixels.
  var deviceScale = 1;
  var largestScale = 1;  // the program's: 1 where it has only its 1x pictures
  var press = null;      // { id, pointerId } while a button or finger is down
  var moving = null;     // { id, fromX, fromY, pressX, pressY } while a window is dragged
  var lastDown = null;   // { id, x, y, time } for double-clicks
  var cursorCss = ['default'];
  var cursors = [];      // { argb, w, h, hotX, hotY, css }
  var desk = null;
  var tabs = null;
  var live = null;
  var liveOwner = 0;     // the window whose rows the live region holds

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

  // Whole multiples where there is room; below 1x, a whole number of the screen's own
  // pixels per window pixel where that still fills most of the room, else exactly the
  // fit; pixelated either way.
  function stepScale(fit) {
    if (fit >= 1) return Math.min(8, Math.floor(fit));
    var dpr = window.devicePixelRatio || 1;
    var device = Math.floor(fit * dpr);
    if (device >= 1 && device / dpr >= 0.9 * fit) return device / dpr;
    return fit;
  }

  function fitOf(w, h) {
    var v = viewport();
    return Math.min(v.w / w, v.h / h);
  }

  // One scale for every window where the biggest window the program opens fits at 1x
  // or more (a desktop); where it does not (a phone), each window takes the largest at
  // which it fits itself, so the menu and About are not shrunk with the tense window.
  function scaleFor(w) {
    if (largest.w === 0) return 1;
    var shared = fitOf(largest.w, largest.h);
    return stepScale(shared >= 1 ? shared : fitOf(layoutW(w), layoutH(w)));
  }

  // A window's size in layout pixels.
  function layoutW(w) { return w.w / deviceScale; }
  function layoutH(w) { return w.h / deviceScale; }

  // The scale the program draws at: the one every window shares where the biggest fits
  // at 1x or more, else 1, times the screen's density.
  // The art set a page that fetches its set needs, before the program starts: the
  // smallest at or above the scale it would draw at with every set.
  function wantedSet(w, h) {
    var was = [largest, largestScale];
    largest = { w: w, h: h };
    largestScale = 4;
    var s = deviceScaleAtStart();
    largest = was[0];
    largestScale = was[1];
    return Math.min(4, Math.ceil(s - 1e-6));
  }

  function deviceScaleAtStart() {
    var dpr = window.devicePixelRatio || 1;
    var shared = largest.w > 0 ? fitOf(largest.w, largest.h) : 1;
    var page = shared >= 1 ? stepScale(shared) : 1;
    return Math.max(1, Math.min(largestScale, page * dpr));
  }

  function place(w) {
    var left = Math.round(w.x * w.scale) + 'px', top = Math.round(w.y * w.scale) + 'px';
    w.canvas.style.left = left;
    w.canvas.style.top = top;
    if (w.names) {
      w.names.style.left = left;
      w.names.style.top = top;
    }
  }

  // Whole device pixels, so the browser does not blur the edge: rounded up, so that
  // nothing is smaller than its scale says (a 24-pixel button stays 24 CSS pixels),
  // unless that would no longer fit the room a window that fits exactly has.
  function cssLength(n, scale, room) {
    var dpr = window.devicePixelRatio || 1;
    var up = Math.ceil(n * scale * dpr - 1e-6) / dpr;
    return up <= room + 1e-6 ? up : Math.floor(n * scale * dpr + 1e-6) / dpr;
  }

  function size(w) {
    var v = viewport();
    var cssW = cssLength(layoutW(w), w.scale, v.w), cssH = cssLength(layoutH(w), w.scale, v.h);
    w.canvas.style.width = cssW + 'px';
    w.canvas.style.height = cssH + 'px';
    if (w.names) {
      // The names stand in layout pixels, as the program places them.
      w.names.style.width = layoutW(w) + 'px';
      w.names.style.height = layoutH(w) + 'px';
      w.names.style.transform = 'scale(' + cssW / layoutW(w) + ',' + cssH / layoutH(w) + ')';
    }
  }

  function centre(w) {
    var v = viewport();
    w.x = Math.max(0, Math.floor((v.w / w.scale - layoutW(w)) / 2));
    w.y = Math.max(0, Math.floor((v.h / w.scale - layoutH(w)) / 2));
  }

  function relayout() {
    var cursorsChanged = false;
    stack.forEach(function (id) {
      var w = windows[id];
      var s = scaleFor(w);
      var changed = s !== w.scale;
      w.scale = s;
      size(w);
      if (changed || !onScreen(w)) centre(w);
      place(w);
      cursorsChanged = cursorsChanged || changed;
    });
    if (cursorsChanged) applyCursor();
  }

  function onScreen(w) {
    var v = viewport();
    return w.x * w.scale < v.w && w.y * w.scale < v.h && (w.x + layoutW(w)) * w.scale > 0 && (w.y + layoutH(w)) * w.scale > 0;
  }

  // What a screen reader calls the window: its title, and what it is where the title
  // does not tell (both tense windows are titled alike).
  var ROLE_NAMES = { 'active-voice': 'Active voice', 'passive-voice': 'Passive voice' };
  function label(w) {
    var what = ROLE_NAMES[w.canvas.dataset.role || ''];
    var name = what ? what + ', ' + w.title : w.title || w.canvas.dataset.role || '';
    w.canvas.setAttribute('aria-label', name);
    // Its controls' names are a group of that name, so a reader says which window they are of.
    if (w.names) w.names.setAttribute('aria-label', name);
  }

  function restack() {
    stack.forEach(function (id, i) {
      var w = windows[id];
      w.canvas.style.zIndex = String(10 + i);
      if (w.names) w.names.style.zIndex = String(10 + i);
    });
    updateInert();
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
    followFocus(windows[id]);
  }

  // The page's focus is the tutor's: on the named element of the control that has it,
  // so that a screen reader says what Tab reached; on the canvas when none has.
  function followFocus(w) {
    if (!w || active !== w.id) return;
    var target = w.canvas;
    if (w.named) Object.keys(w.named).forEach(function (key) { if (w.named[key].item.focus) target = w.named[key]; });
    if (document.activeElement !== target) target.focus({ preventScroll: true });
  }

  // A window under a modal one takes no input: its names leave the page's tree until
  // the modal one has gone, as they do while the windows are minimised.
  function updateInert() {
    stack.forEach(function (id) {
      var w = windows[id];
      if (!w.names) return;
      w.names.inert = stack.some(function (other) {
        var o = windows[other];
        return o.owner === id && !o.minimized && o.canvas.style.display !== 'none';
      });
      w.names.hidden = w.minimized || w.canvas.style.display === 'none';
    });
  }

  // The pointer in a window's own pixels, rounding down as a point left of it must.
  function local(w, e) {
    var r = w.canvas.getBoundingClientRect();
    return { x: Math.floor((e.clientX - r.left) * w.w / r.width), y: Math.floor((e.clientY - r.top) * w.h / r.height) };
  }

  // A fingertip covers more than a pointer's hot spot: a touch that lands on none of the
  // window's controls goes to the nearest within TOUCH_REACH CSS pixels of it, so that
  // every control, the 15-pixel faces and the 23-pixel menu buttons too, takes touches
  // over at least 24 x 24 CSS pixels; a touch exactly as near two goes to neither. The
  // controls are those the window names (describe), in layout pixels; the pictures
  // take no presses. What the window draws is not changed, nor what a mouse does.
  var TOUCH_REACH = 12;
  // The layout pixel a device pixel falls in, as the program reckons it (ToLayout).
  function toLayout(v) { return Math.ceil((v + 0.5) / deviceScale - 1e-6) - 1; }
  function touchTarget(w, p) {
    var lx = toLayout(p.x), ly = toLayout(p.y), reach = TOUCH_REACH / w.scale;
    var best = null, bestDistance = Infinity, tie = false;
    var keys = Object.keys(w.named);
    for (var i = 0; i < keys.length; i++) {
      var it = w.named[keys[i]].item;
      if (it.kind === 'picture') continue;
      if (lx >= it.x && lx < it.x + it.w && ly >= it.y && ly < it.y + it.h) return p;  // on it: where it landed
      // From the pixel's centre to the control's edge.
      var dx = Math.max(it.x - (lx + 0.5), 0, lx + 0.5 - (it.x + it.w));
      var dy = Math.max(it.y - (ly + 0.5), 0, ly + 0.5 - (it.y + it.h));
      var d = Math.sqrt(dx * dx + dy * dy);
      if (d > reach) continue;
      if (Math.abs(d - bestDistance) < 1e-6) {
        tie = true;
      } else if (d < bestDistance) {
        best = it;
        bestDistance = d;
        tie = false;
      }
    }
    if (!best || tie) return p;
    return { x: Math.floor((best.x + best.w / 2) * deviceScale), y: Math.floor((best.y + best.h / 2) * deviceScale) };
  }

  // A touch beside a window, within reach of one of its controls (the faces lie by its
  // edge): the frontmost such window and that control; null where none is near.
  function touchBeside(e) {
    for (var i = stack.length - 1; i >= 0; i--) {
      var w = windows[stack[i]];
      if (w.minimized || w.canvas.style.display === 'none') continue;
      var r = w.canvas.getBoundingClientRect();
      if (e.clientX < r.left - TOUCH_REACH || e.clientX >= r.right + TOUCH_REACH ||
          e.clientY < r.top - TOUCH_REACH || e.clientY >= r.bottom + TOUCH_REACH) continue;
      var landed = local(w, e), p = touchTarget(w, landed);
      return p !== landed ? { w: w, landed: landed, p: p } : null;
    }
    return null;
  }

  // Where a touch at these client coordinates goes: the window and control, for testers.
  function touchedAt(clientX, clientY) {
    var e = { clientX: clientX, clientY: clientY };
    var hit = document.elementFromPoint(clientX, clientY);
    var w = null;
    stack.forEach(function (id) { if (windows[id].canvas === hit) w = windows[id]; });
    var t = w ? { w: w, p: touchTarget(w, local(w, e)) } : touchBeside(e);
    if (!t) return { window: 0, control: 0 };
    var found = 0, lx = toLayout(t.p.x), ly = toLayout(t.p.y);
    Object.keys(t.w.named).forEach(function (key) {
      var it = t.w.named[key].item;
      if (it.kind !== 'picture' && lx >= it.x && lx < it.x + it.w && ly >= it.y && ly < it.y + it.h) found = it.id;
    });
    return { window: t.w.id, control: found };
  }

  function onPointerDown(w, e, beside) {
    if (e.button !== 0 || press) return;
    e.preventDefault();
    try { w.canvas.setPointerCapture(e.pointerId); } catch (err) { /* a finished pointer */ }
    var landed = beside ? beside.landed : local(w, e);
    var p = beside ? beside.p : e.pointerType === 'touch' ? touchTarget(w, landed) : landed;
    // A finger arrives where it touches: the window first hears it move there, so
    // the button under it lights as under a mouse.
    if (e.pointerType !== 'mouse') push({ type: T.PointerMove, id: w.id, x: p.x, y: p.y });
    var now = performance.now();
    var clicks = 1;
    if (lastDown && lastDown.id === w.id && now - lastDown.time < DOUBLE_CLICK_MS &&
        Math.abs(lastDown.x - p.x) <= DOUBLE_CLICK_SLOP * deviceScale &&
        Math.abs(lastDown.y - p.y) <= DOUBLE_CLICK_SLOP * deviceScale) {
      clicks = 2;
      lastDown = null;
    } else {
      lastDown = { id: w.id, x: p.x, y: p.y, time: now };
    }
    // The finger's later moves and its lift keep the same offset, so that the control
    // it went to takes the whole press.
    press = { id: w.id, pointerId: e.pointerId, clientX: e.clientX, clientY: e.clientY,
              shiftX: p.x - landed.x, shiftY: p.y - landed.y };
    push({ type: T.ButtonDown, id: w.id, x: p.x, y: p.y, clicks: clicks });
  }

  function shifted(p, by) {
    return by ? { x: p.x + by.shiftX, y: p.y + by.shiftY } : p;
  }

  function onPointerMove(w, e) {
    if (press && e.pointerId !== press.pointerId) return;
    if (moving) {
      var m = windows[moving.id];
      if (!m) { moving = null; return; }
      m.x = moving.fromX + Math.round((e.clientX - moving.pressX) / m.scale);
      m.y = moving.fromY + Math.round((e.clientY - moving.pressY) / m.scale);
      place(m);
      return;
    }
    var target = press ? windows[press.id] : w;
    if (!target) return;
    var p = shifted(local(target, e), press);
    push({ type: T.PointerMove, id: target.id, x: p.x, y: p.y });
  }

  function onPointerUp(w, e) {
    if (!press || e.pointerId !== press.pointerId) return;
    var target = windows[press.id];
    var was = press;
    press = null;
    moving = null;
    if (!target) return;
    var p = shifted(local(target, e), was);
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

  // The cursor at the scale of the window it is over, made once for each scale. It comes
  // in device pixels: repeated where a canvas pixel is more than a CSS pixel, else
  // declared at its density (image-set), which a browser without it shows larger.
  function cursorFor(c, scale) {
    var perCss = scale / deviceScale;
    if (perCss >= 1) {
      var n = Math.max(1, Math.min(4, Math.round(perCss)));
      if (!c.css[n]) c.css[n] = ['url(' + argbToImage(c.argb, c.w, c.h, n) + ') ' + c.hotX * n + ' ' + c.hotY * n + ', pointer'];
      return c.css[n];
    }
    var key = 'd' + perCss;
    if (!c.css[key]) {
      var url = argbToImage(c.argb, c.w, c.h, 1);
      var hot = ' ' + Math.round(c.hotX * perCss) + ' ' + Math.round(c.hotY * perCss) + ', pointer';
      var density = (1 / perCss).toFixed(3) + 'x';
      c.css[key] = ['url(' + url + ') ' + c.hotX + ' ' + c.hotY + ', pointer',
                    '-webkit-image-set(url(' + url + ') ' + density + ')' + hot,
                    'image-set(url(' + url + ') ' + density + ')' + hot];
    }
    return c.css[key];
  }

  // Each form in turn: a browser keeps the last it understands.
  function setCursorStyle(el, forms) {
    if (typeof forms === 'string') forms = [forms];
    forms.forEach(function (f) { el.style.cursor = f; });
  }

  var currentCursor = 0;
  function cursorOver(w) {
    var c = currentCursor > 0 ? cursors[currentCursor - 1] : null;
    return c ? cursorFor(c, w ? w.scale : 1) : ['default'];
  }
  function applyCursor() {
    cursorCss = cursorOver(windows[stack[stack.length - 1]]);
    setCursorStyle(desk, cursorCss);
    stack.forEach(function (id) { setCursorStyle(windows[id].canvas, cursorOver(windows[id])); });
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

  function textSpan(text) {
    var span = document.createElement('span');
    span.textContent = text;
    return span;
  }
  function tamilSpan(text) {
    var span = textSpan(text);
    span.lang = 'ta';
    return span;
  }

  function namedElement(w, item) {
    var el;
    if (item.kind === 'picture') {
      el = document.createElement('div');
      el.setAttribute('role', 'img');
    } else {
      el = document.createElement('button');
      el.type = 'button';
      // A press as a screen reader makes it: a click at the control's centre, unless
      // the window is minimised (its names are hidden then, but a stale press may come).
      el.addEventListener('click', function () {
        var it = el.item;
        if (!windows[w.id] || w.minimized) return;
        var x = Math.floor((it.x + (it.w >> 1)) * deviceScale), y = Math.floor((it.y + (it.h >> 1)) * deviceScale);
        push({ type: T.PointerMove, id: w.id, x: x, y: y });
        push({ type: T.ButtonDown, id: w.id, x: x, y: y, clicks: 1 });
        push({ type: T.ButtonUp, id: w.id, x: x, y: y });
      });
    }
    el.className = 'j3-named';
    el.tabIndex = -1;
    el.item = {};
    return el;
  }

  function fillNamed(el, item) {
    var was = el.item;
    el.item = item;
    if (was.name !== item.name || was.ta !== item.ta) {
      if (item.kind === 'picture') {
        el.setAttribute('aria-label', item.name);
      } else if (item.kind === 'row') {
        el.textContent = 'Read aloud: ';
        el.appendChild(textSpan(item.name));
        el.appendChild(document.createTextNode(' — '));
        el.appendChild(tamilSpan(item.ta));
      } else {
        el.textContent = item.name;
      }
    }
    if (was.x !== item.x || was.y !== item.y || was.w !== item.w || was.h !== item.h) {
      el.style.left = item.x + 'px';
      el.style.top = item.y + 'px';
      el.style.width = item.w + 'px';
      el.style.height = item.h + 'px';
    }
  }

  function restoreFromOutside(id) {
    var w = windows[id];
    if (!w) return;
    api.restore(id);
    bringToFront(id);
    makeActive(id);
  }

  var api = {
    start: function (largestW, largestH, most) {
      largest = { w: largestW, h: largestH };
      largestScale = most || 1;
      deviceScale = deviceScaleAtStart();
      desk = document.getElementById('j3-desk');
      if (!desk) {
        desk = document.createElement('div');
        desk.id = 'j3-desk';
        document.body.appendChild(desk);
      }
      desk.addEventListener('pointerdown', function (e) {
        if (e.target !== desk || e.pointerType !== 'touch') return;
        var beside = touchBeside(e);
        if (beside) onPointerDown(beside.w, e, beside);
      });
      tabs = document.createElement('div');
      tabs.id = 'j3-tabs';
      document.body.appendChild(tabs);
      live = document.createElement('div');
      live.id = 'j3-rows';
      live.setAttribute('aria-live', 'polite');
      live.className = 'j3-offscreen';
      document.body.appendChild(live);
      // A turned phone or a resized browser window: every window its scale again, and
      // the program is told, so that a tense window can take its other arrangement.
      window.addEventListener('resize', function () {
        relayout();
        push({ type: T.Rearranged, id: 0 });
      });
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
      setCursorStyle(c, cursorCss);
      var ctx = c.getContext('2d', { alpha: false });
      var win = { id: id, canvas: c, ctx: ctx, image: ctx.createImageData(w, h), w: w, h: h, x: 0, y: 0, scale: 1,
                  owner: owner, minimized: false, title: '', icon: null, names: null, named: {}, described: '' };
      windows[id] = win;
      stack.push(id);
      c.addEventListener('pointerdown', function (e) { onPointerDown(win, e); });
      c.addEventListener('pointermove', function (e) { onPointerMove(win, e); });
      c.addEventListener('pointerup', function (e) { onPointerUp(win, e); });
      c.addEventListener('pointercancel', function (e) { onPointerUp(win, e); });
      c.addEventListener('contextmenu', function (e) { e.preventDefault(); });
      desk.appendChild(c);
      win.scale = scaleFor(win);
      setCursorStyle(c, cursorOver(win));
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
      if (w.names) w.names.remove();
      // The rows of a closed window are no longer there to be read.
      if (liveOwner === id && live) live.textContent = '';
      delete windows[id];
      stack = stack.filter(function (s) { return s !== id; });
      updateInert();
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
    // The program gave the window a new size (a tense window turned): a new canvas
    // size, its scale again, centred.
    resize: function (id, rw, rh) {
      var w = windows[id];
      if (!w) return;
      w.w = w.canvas.width = rw;
      w.h = w.canvas.height = rh;
      w.image = w.ctx.createImageData(rw, rh);
      w.scale = scaleFor(w);
      size(w);
      centre(w);
      place(w);
      setCursorStyle(w.canvas, cursorOver(w));
    },
    // Arrangement, in its order: a window of w x h as designed where it can be shown
    // at its size, else for a screen taller or wider than it is.
    arrangementFor: function (w, h) {
      var v = viewport();
      if (fitOf(w / deviceScale, h / deviceScale) >= 1) return 0;
      return v.h > v.w ? 1 : 2;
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
      HEAP32[out >> 2] = w ? Math.round(w.x * deviceScale) : 0;
      HEAP32[(out >> 2) + 1] = w ? Math.round(w.y * deviceScale) : 0;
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
      updateInert();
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
      updateInert();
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
      var c = { argb: argb, w: w, h: h, hotX: hotX, hotY: hotY, css: {} };
      cursors.push(c);
      return cursors.length;
    },
    setCursor: function (n) {
      currentCursor = n > 0 && cursors[n - 1] ? n : 0;
      applyCursor();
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
    // What a screen reader reads when a tense is chosen: the filled rows, English and
    // then Tamil, marked as Tamil so that it is read with a Tamil voice.
    announce: function (id, rows) {
      if (!live) return;
      liveOwner = id;
      live.textContent = '';
      rows.forEach(function (row) {
        var p = document.createElement('p');
        p.appendChild(textSpan(row.en));
        p.appendChild(document.createTextNode(' — '));
        p.appendChild(tamilSpan(row.ta));
        live.appendChild(p);
      });
    },
    // A window's buttons, pictures and rows, as elements standing exactly over the
    // controls they name (for touch exploration and magnifiers), each a button a screen
    // reader can press or a picture it can read; the pointer passes through them to the
    // canvas. Kept from one description to the next by control id, so that the page's
    // focus stays where it is.
    describe: function (id, json) {
      var w = windows[id];
      if (!w || w.described === json) return;
      w.described = json;
      if (!w.names) {
        w.names = document.createElement('div');
        w.names.className = 'j3-names';
        w.names.setAttribute('role', 'group');
        label(w);
        w.canvas.insertAdjacentElement('afterend', w.names);
        size(w);
        place(w);
        restack();
      }
      var seen = {};
      JSON.parse(json).forEach(function (item) {
        var key = String(item.id);
        seen[key] = true;
        var el = w.named[key];
        if (!el || el.item.kind !== item.kind) {
          if (el) el.remove();
          el = namedElement(w, item);
          w.named[key] = el;
          w.names.appendChild(el);
        }
        fillNamed(el, item);
      });
      Object.keys(w.named).forEach(function (key) {
        if (seen[key]) return;
        w.named[key].remove();
        delete w.named[key];
      });
      followFocus(w);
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
    wantedSet: wantedSet,
    fetchedSet: null,
    // Device pixels per layout pixel, the program's drawing scale.
    deviceScale: function () { return deviceScale; },
    // The scale of a window (by default the frontmost), in CSS pixels per layout pixel.
    scale: function (id) {
      var w = windows[id || stack[stack.length - 1]];
      return w ? w.scale : 1;
    },
    windowsShown: function () {
      return stack.map(function (id) {
        var w = windows[id];
        return { id: id, role: w.canvas.dataset.role || '', title: w.title, x: w.x, y: w.y,
                 w: Math.round(layoutW(w)), h: Math.round(layoutH(w)),
                 minimized: w.minimized, shown: w.canvas.style.display !== 'none', active: active === id };
      });
    },
    canvas: function (id) { return windows[id] ? windows[id].canvas : null; },
    touchedAt: touchedAt,
    // For testers: a window's named elements with the control each names and where it
    // stands on the page, in CSS pixels.
    names: function (id) {
      var w = windows[id];
      if (!w) return [];
      return Object.keys(w.named).map(function (key) {
        var el = w.named[key], r = el.getBoundingClientRect();
        return { id: el.item.id, kind: el.item.kind, name: el.item.name, left: r.left, top: r.top, width: r.width,
                 height: r.height, focused: document.activeElement === el };
      });
    }
  };
  return api;
})();
if (typeof window !== 'undefined') window.J3Web = J3Web;
