// The browser tests: Debian's chromium, driven by puppeteer-core, runs the web build
// from a local server on 127.0.0.1 and the single file from file://, takes the steps
// that j3-web-reference took on the memory display and compares what the page shows.
//
//   node web_test.mjs --site build-web/site --single build-web/j3-tense.html \
//                     --reference reference.json [--chromium /usr/bin/chromium]
//
// Prints one line per check and "N passed, N failed"; exits 1 when any failed.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './static_server.mjs';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const need of ['site', 'single', 'reference'])
  if (!args[need]) {
    console.error(`web_test.mjs: --${need} is missing`);
    process.exit(2);
  }
const reference = JSON.parse(fs.readFileSync(args.reference, 'utf8'));
const chromium = args.chromium || '/usr/bin/chromium';

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push(true);
    console.log(`ok - ${name}`);
  } catch (err) {
    results.push(false);
    console.log(`not ok - ${name}: ${err && err.message ? err.message.split('\n')[0] : err}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// ---- the page side ------------------------------------------------------------------

// Speech recorded instead of spoken: a browser with these voices (by default an English
// and a Tamil one).
function recordSpeech(langs) {
  window.__spoken = [];
  const voices = langs.map((lang) => ({ lang, name: lang }));
  window.SpeechSynthesisUtterance = function (text) { this.text = text; };
  Object.defineProperty(window, 'speechSynthesis', {
    configurable: true,
    value: { getVoices: () => voices, cancel: () => { window.__spoken = []; },
             speak: (u) => window.__spoken.push({ text: u.text, lang: u.lang }) },
  });
}

// FNV-1a over 0x00RRGGBB, as j3-web-reference computes it.
function pageHash(role) {
  const w = J3Web.windowsShown().filter((x) => x.role === role).pop();
  if (!w) return -1;
  const c = J3Web.canvas(w.id);
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let h = 2166136261;
  for (let i = 0; i < d.length; i += 4) {
    for (const b of [d[i + 2], d[i + 1], d[i]]) h = Math.imul(h ^ b, 16777619) >>> 0;
    h = Math.imul(h, 16777619) >>> 0;  // the fourth byte, always 0
  }
  return h >>> 0;
}

// The touches each named control of a window takes, as J3Web.touchedAt says where a
// touch goes: along the lines through its centre a run of at least 24 CSS px, and a
// 24 x 24 square within those runs where every touch goes to it. What fails, if any.
function touchAreas(windowId) {
  const failed = [];
  const targets = J3Web.names(windowId).filter((n) => n.kind !== 'picture');
  for (const n of targets) {
    const goes = (x, y) => {
      const t = J3Web.touchedAt(x, y);
      return t.window === windowId && t.control === n.id;
    };
    const cx = n.left + n.width / 2, cy = n.top + n.height / 2, step = 0.25;
    let x0 = cx, x1 = cx, y0 = cy, y1 = cy;
    while (goes(x0 - step, cy)) x0 -= step;
    while (goes(x1 + step, cy)) x1 += step;
    while (goes(cx, y0 - step)) y0 -= step;
    while (goes(cx, y1 + step)) y1 += step;
    // At 2.625 device pixels to a CSS pixel a layout pixel is 2 or 3 device pixels: 24
    // of them may come a device pixel short of 24 CSS px.
    const across = x1 - x0 + step, down = y1 - y0 + step, slack = 1 / devicePixelRatio;
    if (across < 24 - slack || down < 24 - slack) {
      failed.push(`${n.name}: ${across} x ${down} CSS px`);
      continue;
    }
    // The square nearest the centre first, then the others inside the runs, a pixel apart.
    const side = 24 - slack, places = [];
    for (let sy = y0; sy <= y1 + step - side; sy += 1)
      for (let sx = x0; sx <= x1 + step - side; sx += 1) places.push([sx, sy]);
    places.sort((a, b) => Math.hypot(a[0] + side / 2 - cx, a[1] + side / 2 - cy) - Math.hypot(b[0] + side / 2 - cx, b[1] + side / 2 - cy));
    const whole = ([sx, sy]) => {
      for (let y = sy + step; y < sy + side; y += 1)
        for (let x = sx + step; x < sx + side; x += 1) if (!goes(x, y)) return false;
      return true;
    };
    if (!places.some(whole)) failed.push(`${n.name}: no 24 x 24 CSS px square inside ${across} x ${down} takes only its touches`);
  }
  if (targets.length === 0) failed.push('no controls named');
  return failed;
}

// ---- the test side// ---- the test side ------------------------------------------------------------------

let browser;
const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'j3-web-chromium-'));

async function launch() {
  const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: chromium, args: flags, userDataDir: userData });
}

// refuse: requests whose address matches it fail, as on a server without that file;
// page.asked lists every address the page asked for.
async function openPage(url, viewport = { width: 1100, height: 800 }, voices = ['en-GB', 'ta-IN'], refuse = null) {
  const context = await browser.createBrowserContext();
  const origin = url.startsWith('file:') ? 'file://' : new URL(url).origin;
  await context.overridePermissions(origin, ['clipboard-read', 'clipboard-sanitized-write', 'clipboard-write']).catch(() => {});
  const page = await context.newPage();
  page.errors = [];
  page.asked = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('request', (r) => page.asked.push(r.url()));
  if (refuse) {
    await page.setRequestInterception(true);
    page.on('request', (r) => (refuse.test(r.url()) ? r.abort() : r.continue()));
  }
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(recordSpeech, voices);
  await page.goto(url);
  await waitActive(page, 'main-menu');
  return page;
}

async function waitActive(page, role, timeout = 5000) {
  try {
    await page.waitForFunction((r) => typeof J3Web !== 'undefined' &&
      J3Web.windowsShown().some((w) => w.role === r && w.shown && w.active), { timeout }, role);
  } catch (err) {
    const shown = await page.evaluate(() => typeof J3Web === 'undefined' ? 'no J3Web' : JSON.stringify(J3Web.windowsShown()));
    throw new Error(`${role} is not the active window: ${shown} ${page.errors.join('; ')}`);
  }
}

async function waitHash(page, role, expected, what) {
  try {
    await page.waitForFunction(`(${pageHash.toString()})(${JSON.stringify(role)}) === ${expected}`, { timeout: 3000 });
  } catch (err) {
    const actual = await page.evaluate(`(${pageHash.toString()})(${JSON.stringify(role)})`);
    throw new Error(`${what}: pixels hash ${actual}, the memory display's ${expected}`);
  }
}

// Client coordinates of a point in a window's own pixels.
async function pointIn(page, role, [x, y]) {
  return page.evaluate((r, px, py) => {
    const w = J3Web.windowsShown().filter((v) => v.role === r).pop();
    const box = J3Web.canvas(w.id).getBoundingClientRect();
    return { x: box.left + (px + 0.5) * box.width / w.w, y: box.top + (py + 0.5) * box.height / w.h };
  }, role, x, y);
}

async function moveTo(page, role, at) {
  const p = await pointIn(page, role, at);
  await page.mouse.move(p.x, p.y);
}

async function click(page, role, at) {
  await moveTo(page, role, at);
  await page.mouse.down();
  await page.mouse.up();
}

const controlOf = (win, id) => win.controls[String(id)];

// What the memory display showed at the page's drawing scale: the 1x entry, or the one
// the reference made at that density ("name@3").
async function atPageScale(page, name) {
  const scale = await page.evaluate(() => J3Web.deviceScale());
  const entry = reference[scale === 1 ? name : `${name}@${scale}`];
  if (entry === undefined) throw new Error(`the reference has no ${name} at ${scale}x`);
  return entry;
}

async function clickControl(page, win, id) { await click(page, win.role, controlOf(win, id)); }
async function rest(page, win) { await moveTo(page, win.role, win.restAt); }

async function copyRows(page) {
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
}

async function readClipboard(page, expected) {
  try {
    await page.waitForFunction((t) => navigator.clipboard.readText().then((c) => c === t), { timeout: 3000 }, expected);
  } catch (err) {
    const actual = await page.evaluate(() => navigator.clipboard.readText().catch((e) => 'unreadable: ' + e));
    throw new Error(`clipboard holds ${JSON.stringify(actual.slice(0, 60))}, not the rows`);
  }
}

// The frontmost window: its size, position, scale, box on the page and named elements.
async function topWindow(page) {
  return page.evaluate(() => {
    const w = J3Web.windowsShown().pop();
    const c = J3Web.canvas(w.id);
    const r = c.getBoundingClientRect();
    return { ...w, scale: J3Web.scale(w.id), box: { left: r.left, top: r.top, right: r.right, bottom: r.bottom },
             rendering: getComputedStyle(c).imageRendering, names: J3Web.names(w.id) };
  });
}

async function tap(page, win, id) {
  const p = await pointIn(page, win.role, controlOf(win, id));
  await page.touchscreen.tap(p.x, p.y);
}

// Each named control of the reference has its name standing over it: centre on centre.
async function expectNamesOverControls(page, win) {
  const shown = await topWindow(page);
  for (const n of shown.names) {
    const at = controlOf(win, n.id);
    if (!at) continue;
    const p = await pointIn(page, win.role, at);
    const cx = n.left + n.width / 2, cy = n.top + n.height / 2;
    // The reference's centre rounds down to a pixel: half a window pixel either way.
    const slack = shown.scale + 1;
    if (n.kind !== 'row')
      expect(Math.abs(cx - p.x) <= slack && Math.abs(cy - p.y) <= slack,
             `${win.role}: ${n.name} stands at ${cx},${cy}, its control at ${p.x},${p.y}`);
    else
      expect(p.x >= n.left && p.x <= n.left + n.width && p.y >= n.top && p.y <= n.top + n.height,
             `${win.role}: row ${n.name} does not cover its picture's centre`);
  }
  expect(shown.names.some((n) => controlOf(win, n.id)), `${win.role}: no name stands for a control`);
}

// The tallest run of rows with the rows' dark red ink in row 1, in CSS pixels: pure
// where the page draws a set at its own scale, blended with the face at its edges where
// it draws the next set up filtered down.
async function englishHeight(page) {
  return page.evaluate(() => {
    const w = J3Web.windowsShown().pop();
    const row = J3Web.names(w.id).find((n) => n.kind === 'row' && n.id === 701);
    const c = J3Web.canvas(w.id);
    const box = c.getBoundingClientRect();
    const k = c.width / box.width;
    const x0 = Math.round((row.left - box.left) * k), y0 = Math.round((row.top - box.top) * k);
    const rw = Math.round(row.width * k), rh = Math.round(row.height * k);
    const d = c.getContext('2d').getImageData(x0, y0, rw, rh).data;
    let run = 0, best = 0;
    for (let y = 0; y < rh; y++) {
      let red = false;
      for (let x = 0; x < rw && !red; x++) {
        const o = (y * rw + x) * 4;
        red = d[o] - d[o + 1] >= 32 && d[o + 1] === d[o + 2];
      }
      run = red ? run + 1 : 0;
      best = Math.max(best, run);
    }
    return { css: best / k, device: best, perCss: k };
  });
}

// The rows' English as tall as the desktop's at 1x (8 pixels): each larger set's font has
// capitals N times the 1x ones.
function expectEnglishTall(english, what) {
  expect(english.css >= 8 - 1e-9,
         `${what}: the rows' English is ${english.css} CSS px tall (${english.device} device px at ${english.perCss})`);
}

// The rows as a screen reader reads them: English, and Tamil marked as Tamil, in the
// live region and in each row's name.
async function expectRowsRead(page, clipboard) {
  const want = clipboard.split(/\r?\n/).filter(Boolean).map((line) => line.split('\t'));
  const got = await page.evaluate(() => {
    const w = J3Web.windowsShown().pop();
    const live = [...document.querySelectorAll('#j3-rows p')].map((p) => [p.firstChild.textContent,
      (p.querySelector('[lang="ta"]') || {}).textContent]);
    const rows = [...J3Web.canvas(w.id).nextElementSibling.querySelectorAll('button')]
      .filter((b) => b.querySelector('[lang="ta"]')).map((b) => b.querySelector('[lang="ta"]').textContent);
    return { live, rows };
  });
  expect(JSON.stringify(got.live) === JSON.stringify(want), `the live region reads ${JSON.stringify(got.live).slice(0, 120)}`);
  expect(JSON.stringify(got.rows) === JSON.stringify(want.map((r) => r[1])), `the rows' names hold ${JSON.stringify(got.rows).slice(0, 120)}`);
}

// The DOM nodes and event listeners still alive once garbage is collected, as chromium counts them.
async function liveObjects(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('HeapProfiler.collectGarbage');
  const m = await page.metrics();
  await cdp.detach();
  return { nodes: m.Nodes, listeners: m.JSEventListeners };
}

// The accessibility tree as chromium gives it to a screen reader, flattened.
async function treeNodes(page) {
  const all = [];
  const walk = (n) => { if (!n) return; all.push({ role: n.role, name: n.name }); (n.children || []).forEach(walk); };
  walk(await page.accessibility.snapshot());
  return all;
}
async function treeButtons(page) { return (await treeNodes(page)).filter((n) => n.role === 'button').map((n) => n.name); }
const same = (a, b) => JSON.stringify([...a].sort()) === JSON.stringify([...b].sort());
async function focusedName(page) {
  return page.evaluate(() => { const e = document.activeElement; return e ? e.getAttribute('aria-label') || e.textContent : ''; });
}

async function spoken(page) { return page.evaluate(() => window.__spoken.map((u) => u.text).join('|')); }

// Every tense of one voice: rows, clipboard and speech as on the memory display.
async function tour(page, voice, menuButton, tenses) {
  const win = reference[voice];
  await clickControl(page, reference.menu, menuButton);
  await waitActive(page, win.role);
  await rest(page, win);
  await waitHash(page, win.role, reference[voice + 'Opened'], `${voice} window opened`);
  for (const t of tenses) {
    await clickControl(page, win, t.id);
    await rest(page, win);
    await clickControl(page, win, 703);
    await rest(page, win);
    await copyRows(page);
    await waitHash(page, win.role, t.hash, `${voice} tense ${t.id}`);
    await readClipboard(page, t.clipboard);
    const said = await spoken(page);
    expect(said === t.spoken, `${voice} tense ${t.id}: row 3 read as ${JSON.stringify(said)}, not ${JSON.stringify(t.spoken)}`);
  }
  await clickControl(page, win, 500);
  await waitActive(page, 'main-menu');
}

async function main() {
  await launch();
  const server = await serve(args.site);
  const url = server.url;
  const single = 'file://' + path.resolve(args.single);

  await check('the menu lights under the pointer, with the hand cursor', async () => {
    const page = await openPage(url);
    for (const [id, hash] of Object.entries(reference.menuLit)) {
      await moveTo(page, 'main-menu', controlOf(reference.menu, id));
      await waitHash(page, 'main-menu', hash, `menu button ${id} lit`);
      const cursor = await page.evaluate(() => J3Web.canvas(J3Web.windowsShown()[0].id).style.cursor);
      expect(cursor.startsWith('url('), `the cursor over button ${id} is ${cursor}`);
    }
    await rest(page, reference.menu);
    await waitHash(page, 'main-menu', reference.menuLitThenRest, 'menu at rest');
    const cursor = await page.evaluate(() => J3Web.canvas(J3Web.windowsShown()[0].id).style.cursor);
    expect(cursor === 'default', `the cursor at rest is ${cursor}`);
    await page.browserContext().close();
  });

  await check('every tense of both voices: rows, Ctrl+C and the row read aloud as on the memory display', async () => {
    const page = await openPage(url);
    await tour(page, 'active', 101, reference.activeTenses);
    await tour(page, 'passive', 102, reference.passiveTenses);
    await page.browserContext().close();
  });

  await check('screen readers find the windows, the buttons and the filled rows', async () => {
    const page = await openPage(url);
    const menuLabel = await page.evaluate(() => J3Web.canvas(J3Web.windowsShown()[0].id).getAttribute('aria-label'));
    expect(menuLabel === 'J3-Tense', `the menu's canvas is named ${menuLabel}`);
    const names = await page.$$eval('.j3-names button', (b) => b.map((x) => x.textContent));
    for (const name of ['Active voice', 'Passive voice', 'About', 'Exit'])
      expect(names.includes(name), `no button named ${name} among ${names.join(', ')}`);
    // Pressing the named button as a screen reader does opens the window.
    await page.evaluate(() => [...document.querySelectorAll('.j3-names button')].find((b) => b.textContent === 'Active voice').click());
    await waitActive(page, 'active-voice');
    const label = await page.evaluate(() => J3Web.canvas(J3Web.windowsShown().pop().id).getAttribute('aria-label'));
    expect(label.startsWith('Active voice'), `the active-voice canvas is named ${label}`);
    const t = reference.activeTenses[1];
    await clickControl(page, reference.active, t.id);
    const [english, tamil] = t.clipboard.split(/\r?\n/)[0].split('\t');
    await page.waitForFunction((e, ta) => document.getElementById('j3-rows').textContent.includes(e) &&
      document.getElementById('j3-rows').textContent.includes(ta), { timeout: 3000 }, english, tamil);
    expect(await page.$eval('#j3-rows', (n) => n.getAttribute('aria-live')) === 'polite', 'the rows are no live region');
    await page.browserContext().close();
  });

  await check('About opens over the menu and OK closes it', async () => {
    const page = await openPage(url);
    await clickControl(page, reference.menu, 104);
    await waitActive(page, 'about');
    const z = await page.evaluate(() => J3Web.windowsShown().map((w) => J3Web.canvas(w.id).style.zIndex + ':' + w.role));
    expect(Number(z[1].split(':')[0]) > Number(z[0].split(':')[0]) && z[1].endsWith('about'), `stacking ${z}`);
    await rest(page, reference.about);
    await waitHash(page, 'about', reference.aboutOpened, 'About');
    await clickControl(page, reference.about, 800);
    await waitActive(page, 'main-menu');
    await rest(page, reference.menu);
    await waitHash(page, 'main-menu', reference.menuAfterAbout, 'menu after About');
    await page.browserContext().close();
  });

  await check('Tab and Space work the menu as on the desktop', async () => {
    const page = await openPage(url);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Space');
    await waitActive(page, reference.tabSpaceOpens);
    await page.browserContext().close();
  });

  await check('the title strip drags the menu; minimise leaves a tab that restores it', async () => {
    const page = await openPage(url);
    const before = (await page.evaluate(() => J3Web.windowsShown()))[0];
    const scale = await page.evaluate(() => J3Web.scale());
    const from = await pointIn(page, 'main-menu', [60, 8]);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x + 60, from.y + 40, { steps: 5 });
    await page.mouse.up();
    const after = (await page.evaluate(() => J3Web.windowsShown()))[0];
    expect(after.x === before.x + Math.round(60 / scale) && after.y === before.y + Math.round(40 / scale),
           `moved from ${before.x},${before.y} to ${after.x},${after.y}`);
    await clickControl(page, reference.menu, 101);  // still takes clicks where it went
    await waitActive(page, 'active-voice');
    await clickControl(page, reference.active, 500);
    await waitActive(page, 'main-menu');
    await clickControl(page, reference.menu, 107);
    await page.waitForFunction(() => J3Web.windowsShown()[0].minimized && document.querySelector('.j3-restore'), { timeout: 3000 });
    await page.click('.j3-restore');
    await waitActive(page, 'main-menu');
    expect(!(await page.$('.j3-restore')), 'the restore tab stays after the restore');
    await page.browserContext().close();
  });

  await check('Exit ends the tutor with a page that offers to start again', async () => {
    const page = await openPage(url);
    await clickControl(page, reference.menu, 103);
    await page.waitForSelector('#j3-ended:not([hidden])', { timeout: 3000 });
    expect((await page.$$('canvas')).length === 0, 'windows are left on the page');
    await Promise.all([page.waitForNavigation(), page.click('#j3-ended button')]);
    await waitActive(page, 'main-menu');
    await page.browserContext().close();
  });

  await check('one scale for all windows: 1x at 1100x800, 2x at 1920x1080', async () => {
    for (const [width, height, scale] of [[1100, 800, 1], [1920, 1080, 2]]) {
      const page = await openPage(url, { width, height });
      const s = await page.evaluate(() => J3Web.scale());
      const css = await page.evaluate(() => J3Web.canvas(J3Web.windowsShown()[0].id).getBoundingClientRect().width);
      expect(s === scale && Math.abs(css - reference.menu.width * scale) < 0.5, `${width}x${height}: scale ${s}, menu ${css} px wide`);
      await page.browserContext().close();
    }
    // A browser window made larger takes the larger scale, and the windows still take clicks.
    const page = await openPage(url, { width: 1100, height: 800 });
    await page.setViewport({ width: 1920, height: 1080 });
    await page.waitForFunction(() => J3Web.scale() === 2, { timeout: 3000 });
    await clickControl(page, reference.menu, 101);
    await waitActive(page, 'active-voice');
    await page.browserContext().close();
  });

  await check('the hosted page on a screen of 2 device pixels to a CSS pixel fetches the 2x set alone and draws from it; without it, at 1x', async () => {
    for (const [refuse, scale, canvasWidth, hash] of [
      [null, 2, 2 * reference.menu.width, reference['menuAtStart@2']],
      [/art-2x\.bin/, 1, reference.menu.width, reference.menuAtStart]]) {
      const page = await openPage(url, { width: 1100, height: 800, deviceScaleFactor: 2 }, undefined, refuse);
      const drawn = await page.evaluate(() => [J3Web.deviceScale(), J3Web.canvas(J3Web.windowsShown()[0].id).width]);
      expect(drawn[0] === scale && drawn[1] === canvasWidth, `drawn at ${drawn[0]}, the menu's canvas ${drawn[1]} wide`);
      const sets = page.asked.filter((u) => /art-\dx\.bin/.test(u)).map((u) => u.replace(/.*\//, ''));
      expect(sets.length === 1 && sets[0] === 'art-2x.bin', `asked for ${sets.join(', ') || 'no set'}`);
      await rest(page, reference.menu);
      await waitHash(page, 'main-menu', hash, `menu at ${scale}x`);
      await page.browserContext().close();
    }
    // A screen of one device pixel to a CSS pixel asks for none.
    const page = await openPage(url);
    const sets = page.asked.filter((u) => /art-/.test(u));
    expect(sets.length === 0, `at 1x the page asked for ${sets.join(', ')}`);
    await page.browserContext().close();
  });

  for (const dpr of [2, 4])
    await check(`the single file at ${dpr} device pixels to a CSS pixel: canvases of ${dpr}x their CSS size, drawn as the memory display from its ${dpr}x set, nothing fetched`, async () => {
      const page = await openPage(single, { width: 1100, height: 800, deviceScaleFactor: dpr });
      const scales = await page.evaluate(() => [J3Web.deviceScale(), J3Web.scale()]);
      expect(scales[0] === dpr && scales[1] === 1, `drawn at ${scales[0]}, shown at ${scales[1]}`);
      const backing = async (role) => page.evaluate((r) => {
        const w = J3Web.windowsShown().filter((v) => v.role === r).pop();
        const c = J3Web.canvas(w.id), box = c.getBoundingClientRect();
        return { width: c.width, height: c.height, cssW: box.width, cssH: box.height, w: w.w, h: w.h };
      }, role);
      const menu = await backing('main-menu');
      expect(menu.width === dpr * menu.cssW && menu.height === dpr * menu.cssH && menu.w === reference.menu.width,
             `menu canvas ${menu.width}x${menu.height} for ${menu.cssW}x${menu.cssH} CSS px (${menu.w} wide)`);
      await rest(page, reference.menu);
      await waitHash(page, 'main-menu', reference[`menuAtStart@${dpr}`], `menu at ${dpr}x`);
      await clickControl(page, reference.menu, 101);
      await waitActive(page, 'active-voice');
      const active = await backing('active-voice');
      expect(active.width === dpr * active.cssW && active.height === dpr * active.cssH,
             `active canvas ${active.width}x${active.height} for ${active.cssW}x${active.cssH} CSS px`);
      const t = reference[`activeTense@${dpr}`];
      await clickControl(page, reference.active, t.id);
      await rest(page, reference.active);
      await waitHash(page, 'active-voice', t.hash, `active tense ${t.id} at ${dpr}x`);
      const others = page.asked.filter((u) => u !== single && !u.startsWith('data:'));
      expect(others.length === 0, `the single file asked for ${others.join(', ')}`);
      await page.browserContext().close();
    });

  for (const [width, height, dpr] of [[360, 640, 3], [412, 780, 2.625]])
    await check(`a phone held upright, ${width}x${height} at ${dpr}: every tense and row on the screen, touch-sized, read; on its side and back`, async () => {
      const portrait = { width, height, deviceScaleFactor: dpr, isMobile: true, hasTouch: true };
      const landscape = { ...portrait, width: height, height: width };
      const page = await openPage(url, portrait);
      const menuScale = await page.evaluate(() => J3Web.scale());
      expect(menuScale >= 1, `the menu is shown at ${menuScale}`);
      // Drawn at the screen's density from the one set it fetched, not its 1x set enlarged.
      const drawn = await page.evaluate(() => J3Web.deviceScale());
      const sets = page.asked.filter((u) => /art-\dx\.bin/.test(u)).map((u) => u.replace(/.*\//, ''));
      expect(drawn === dpr && sets.length === 1 && sets[0] === 'art-3x.bin', `drawn at ${drawn} from ${sets.join(', ')}`);
      for (const [voice, menuButton] of [['active', 101], ['passive', 102]]) {
        const win = reference[voice + 'Upright'], tense = await atPageScale(page, voice + 'UprightTense');
        await tap(page, reference.menu, menuButton);
        await waitActive(page, win.role);
        const shown = await topWindow(page);
        expect(shown.w === win.width && shown.h === win.height, `${voice}: ${shown.w}x${shown.h}, not upright (${win.width}x${win.height})`);
        expect(shown.scale >= 1 && shown.box.left >= 0 && shown.box.top >= 0 && shown.box.right <= width + 0.01 &&
               shown.box.bottom <= height + 0.01, `${voice}: at ${shown.scale} spans ${JSON.stringify(shown.box)}`);
        expect(shown.rendering === 'pixelated', `image-rendering is ${shown.rendering}`);
        await expectNamesOverControls(page, win);
        const tenses = shown.names.filter((n) => n.id >= 501 && n.id <= 512);
        expect(tenses.length === (voice === 'active' ? 12 : 8), `${voice}: ${tenses.length} tenses named`);
        for (const n of tenses)
          expect(n.width >= 24 && n.height >= 24 && n.top >= 0 && n.top + n.height <= height,
                 `${voice}: ${n.name} is ${n.width}x${n.height} CSS px at ${n.top}`);
        await tap(page, win, tense.id);
        await tap(page, win, 703);
        await page.waitForFunction((t) => window.__spoken.map((u) => u.text).join('|') === t, { timeout: 3000 }, tense.spoken);
        await rest(page, win);
        await copyRows(page);
        await waitHash(page, win.role, tense.hash, `${voice} upright, tense ${tense.id}`);
        await readClipboard(page, tense.clipboard);
        const rows = (await topWindow(page)).names.filter((n) => n.kind === 'row');
        expect(rows.length === 7 && rows.every((r) => r.top >= 0 && r.top + r.height <= height),
               `${voice}: rows at ${rows.map((r) => Math.round(r.top) + '+' + Math.round(r.height)).join(', ')}`);
        expectEnglishTall(await englishHeight(page), voice);
        await expectRowsRead(page, tense.clipboard);

        // On its side: the sideways window, as touch-sized, the rows kept and all on the screen.
        await page.setViewport(landscape);
        const side = reference[voice + 'Sideways'];
        await page.waitForFunction((w) => J3Web.windowsShown().pop().w === w, { timeout: 3000 }, side.width);
        await rest(page, side);
        await waitHash(page, win.role, await atPageScale(page, voice + 'UprightTurned'), `${voice} on its side`);
        const turned = await topWindow(page);
        expect(turned.scale >= 1 && turned.box.left >= 0 && turned.box.top >= 0 && turned.box.right <= height + 0.01 &&
               turned.box.bottom <= width + 0.01, `${voice} on its side: at ${turned.scale} spans ${JSON.stringify(turned.box)}`);
        for (const n of turned.names.filter((m) => m.id >= 501 && m.id <= 512))
          expect(n.width >= 24 && n.height >= 24, `${voice} on its side: ${n.name} is ${n.width}x${n.height} CSS px`);
        const turnedRows = turned.names.filter((n) => n.kind === 'row');
        expect(turnedRows.length === 7 && turnedRows.every((r) => r.top >= 0 && r.top + r.height <= width + 0.01),
               `${voice} on its side: rows at ${turnedRows.map((r) => Math.round(r.top) + '+' + Math.round(r.height)).join(', ')}`);
        await expectNamesOverControls(page, side);
        await expectRowsRead(page, tense.clipboard);
        expectEnglishTall(await englishHeight(page), `${voice} on its side`);

        // ...and back: upright again, its Exit where the upright window has it.
        await page.setViewport(portrait);
        await page.waitForFunction((w) => J3Web.windowsShown().pop().w === w, { timeout: 3000 }, win.width);
        if (voice === 'active') {
          // A finger on the title strip drags the window.
          const before = await topWindow(page);
          const from = await pointIn(page, win.role, [200, 8]);
          await page.touchscreen.touchStart(from.x, from.y);
          for (let i = 1; i <= 4; i++) await page.touchscreen.touchMove(from.x, from.y + 10 * i);
          await page.touchscreen.touchEnd();
          const after = await topWindow(page);
          expect(after.x === before.x && Math.abs(after.y - (before.y + 40 / before.scale)) <= 1,
                 `dragged by a finger from ${before.x},${before.y} to ${after.x},${after.y}`);
        }
        await tap(page, win, 500);
        await waitActive(page, 'main-menu');
      }
      const zoom = await page.$eval('meta[name=viewport]', (m) => m.content);
      expect(!/maximum-scale|user-scalable/.test(zoom), `the page forbids zooming: ${zoom}`);
      const flash = await page.evaluate(() => getComputedStyle(J3Web.canvas(J3Web.windowsShown()[0].id)).webkitTapHighlightColor);
      expect(/rgba\(0, 0, 0, 0\)|transparent/.test(flash), `a tap flashes ${flash}`);
      await page.browserContext().close();
    });

  for (const [width, height, dpr] of [[360, 640, 3], [412, 780, 2.625]])
    await check(`touch on a phone, ${width}x${height} at ${dpr}: every control takes touches over 24x24 CSS px; beside a control the nearest, midway none; a mouse is not moved`, async () => {
      const page = await openPage(url, { width, height, deviceScaleFactor: dpr, isMobile: true, hasTouch: true });
      const menu = await topWindow(page);
      const named = (win, id) => win.names.find((n) => n.id === id);
      const centre = (n) => ({ x: n.left + n.width / 2, y: n.top + n.height / 2 });
      const tapAt = (x, y) => page.touchscreen.tap(x, y);
      const menuState = () => page.evaluate(() => JSON.stringify(J3Web.windowsShown().map((w) => [w.role, w.minimized])) +
        document.getElementById('j3-ended').hidden);
      expect(JSON.stringify(await page.evaluate(touchAreas, menu.id)) === '[]',
             `menu: ${JSON.stringify(await page.evaluate(touchAreas, menu.id))}`);
      const close = named(menu, 106), minimise = named(menu, 107), about = named(menu, 104);
      expect(close.width < 24 && close.height < 24, `the close face is ${close.width}x${close.height} CSS px`);

      // Exactly between the faces: neither (a tap lands on a whole CSS pixel: one that
      // goes to neither).
      const between = (close.left + minimise.left + minimise.width) / 2;
      const midway = await page.evaluate((x, y) => J3Web.touchedAt(x, y), between, centre(close).y);
      expect(midway.window === menu.id && midway.control === 0, `midway between the faces goes to ${JSON.stringify(midway)}`);
      const nowhere = await page.evaluate((a, b, y) => {
        for (let x = Math.ceil(a); x <= Math.floor(b); x++) if (J3Web.touchedAt(x, y).control === 0) return x;
        return null;
      }, minimise.left + minimise.width, close.left, Math.round(centre(close).y));
      expect(nowhere !== null, 'every CSS pixel between the faces goes to one');
      const before = await menuState();
      await tapAt(nowhere, Math.round(centre(close).y));
      await new Promise((r) => setTimeout(r, 300));
      expect(await menuState() === before, `a tap midway between the faces did ${await menuState()}`);
      // Beside the minimise face, in the gap, nearer it: it minimises; the tab restores.
      const gap = await page.evaluate((a, b, y) => {
        for (let x = Math.ceil(a); x < b; x++) if (J3Web.touchedAt(x, y).control === 107) return x;
        return null;
      }, minimise.left + minimise.width, between, Math.round(centre(close).y));
      expect(gap !== null, 'no CSS pixel between the faces goes to the minimise face');
      await tapAt(gap, Math.round(centre(minimise).y));
      await page.waitForFunction(() => J3Web.windowsShown()[0].minimized, { timeout: 3000 });
      await page.click('.j3-restore');
      await waitActive(page, 'main-menu');
      // 11 CSS px left of About: About; its OK back to the menu.
      await tapAt(about.left - 11, centre(about).y);
      await waitActive(page, 'about');
      await tap(page, reference.about, 800);
      await waitActive(page, 'main-menu');

      // The upright tense window: its controls too; 11 px above its close face's centre
      // closes it.
      await tap(page, reference.menu, 101);
      await waitActive(page, 'active-voice');
      const tense = await topWindow(page);
      expect(JSON.stringify(await page.evaluate(touchAreas, tense.id)) === '[]',
             `upright: ${JSON.stringify(await page.evaluate(touchAreas, tense.id))}`);
      // On its side, the same.
      await page.setViewport({ width: height, height: width, deviceScaleFactor: dpr, isMobile: true, hasTouch: true });
      await page.waitForFunction((w) => J3Web.windowsShown().pop().w === w, { timeout: 3000 }, reference.activeSideways.width);
      const side = await topWindow(page);
      expect(JSON.stringify(await page.evaluate(touchAreas, side.id)) === '[]',
             `on its side: ${JSON.stringify(await page.evaluate(touchAreas, side.id))}`);
      await page.setViewport({ width, height, deviceScaleFactor: dpr, isMobile: true, hasTouch: true });
      await page.waitForFunction((w) => J3Web.windowsShown().pop().w === w, { timeout: 3000 }, reference.activeUpright.width);
      const tenseClose = named(await topWindow(page), 520);
      await tapAt(centre(tenseClose).x, centre(tenseClose).y - 11);
      await waitActive(page, 'main-menu');

      // A mouse is where it is: 11 px below the close face is the title strip.
      const stay = await menuState();
      await page.mouse.click(centre(close).x, centre(close).y + 11);
      await new Promise((r) => setTimeout(r, 300));
      expect(await menuState() === stay, `a click 11 px below the close face did ${await menuState()}`);
      // A finger there closes the menu, which ends the tutor.
      await tapAt(centre(close).x, centre(close).y + 11);
      await page.waitForSelector('#j3-ended:not([hidden])', { timeout: 3000 });
      await page.browserContext().close();
    });

  await check('screen readers: names over their controls, gone with their windows, the focus followed, Tamil marked, About, a minimised window', async () => {
    const page = await openPage(url);
    const menuButtons = ['About', 'Active voice', 'Close', 'Exit', 'Minimise', 'Passive voice'];
    // Tab is heard, from the opening focus: the page's focus is on the name of what the tutor lit.
    const firstName = { 'active-voice': 'Active voice', 'passive-voice': 'Passive voice', about: 'About' }[reference.tabSpaceOpens];
    await page.keyboard.press('Tab');
    expect(await focusedName(page) === firstName, `after Tab the page's focus is on ${await focusedName(page)}`);
    await page.keyboard.press('Tab');
    const second = await focusedName(page);
    expect(menuButtons.includes(second) && second !== firstName, `after a second Tab the focus is on ${second}`);

    await expectNamesOverControls(page, reference.menu);
    const nodesAtStart = await page.evaluate(() => document.getElementsByTagName('*').length);
    const heapAtStart = await liveObjects(page);
    expect(same(await treeButtons(page), menuButtons), `the menu offers ${await treeButtons(page)}`);
    // Visits leave nothing behind; a window open over the menu is all a reader meets.
    for (let i = 0; i < 5; i++) {
      await clickControl(page, reference.menu, 101);
      await waitActive(page, 'active-voice');
      if (i === 0) {
        await expectNamesOverControls(page, reference.active);
        const inTense = await treeButtons(page);
        expect(inTense.length === 14 && !inTense.includes('Active voice'), `over the menu a reader meets ${inTense}`);
      }
      await clickControl(page, reference.active, 501 + i);
      await clickControl(page, reference.active, i % 2 ? 520 : 500);
      await waitActive(page, 'main-menu');
    }
    await clickControl(page, reference.menu, 102);
    await waitActive(page, 'passive-voice');
    await clickControl(page, reference.passive, 503);
    await clickControl(page, reference.passive, 520);
    await waitActive(page, 'main-menu');
    expect(same(await treeButtons(page), menuButtons), `after the visits the menu offers ${await treeButtons(page)}`);
    const nodesAfter = await page.evaluate(() => document.getElementsByTagName('*').length);
    expect(nodesAfter === nodesAtStart, `the page had ${nodesAtStart} elements, ${nodesAfter} after the visits`);
    const heapAfter = await liveObjects(page);
    expect(heapAfter.listeners === heapAtStart.listeners && heapAfter.nodes === heapAtStart.nodes,
           `the page held ${JSON.stringify(heapAtStart)} at the start, ${JSON.stringify(heapAfter)} after the visits`);
    expect(await page.$eval('#j3-rows', (n) => n.textContent) === '', 'the closed window\'s rows are still in the live region');

    // The rows' Tamil is marked as Tamil, in the live region and in each row's name.
    await clickControl(page, reference.menu, 101);
    await waitActive(page, 'active-voice');
    const t = reference.activeTenses[5];
    await clickControl(page, reference.active, t.id);
    await expectRowsRead(page, t.clipboard);
    await page.keyboard.press('Tab');
    const inTense = await focusedName(page);
    expect(/^(Simple|Present|Past|Future)|^Back to the menu$|^Close$/.test(inTense), `Tab in the tense window reached ${inTense}`);
    await clickControl(page, reference.active, 500);
    await waitActive(page, 'main-menu');

    // About: its pictures by what they show, its OK; its first picture is no Close.
    await clickControl(page, reference.menu, 104);
    await waitActive(page, 'about');
    const about = await treeNodes(page);
    for (const text of ['J3-Tense for Tamil readers', 'English tenses of', 'the verb WRITE'])
      expect(about.some((n) => n.role === 'image' && n.name === text), `About shows no picture named ${text}: ${JSON.stringify(about)}`);
    expect(same(await treeButtons(page), ['OK']), `About offers ${await treeButtons(page)}`);
    await expectNamesOverControls(page, reference.about);
    await clickControl(page, reference.about, 800);
    await waitActive(page, 'main-menu');

    // Minimised: nothing of the windows in the tree or the tab order but the tab that
    // restores them, and the hidden Exit ends nothing.
    await clickControl(page, reference.menu, 107);
    await page.waitForFunction(() => J3Web.windowsShown()[0].minimized, { timeout: 3000 });
    expect(same(await treeButtons(page), ['Restore J3-Tense']), `minimised, the page offers ${await treeButtons(page)}`);
    await page.evaluate(() => [...document.querySelectorAll('.j3-names button')].find((b) => b.textContent === 'Exit').click());
    await new Promise((r) => setTimeout(r, 300));
    expect(await page.$eval('#j3-ended', (e) => e.hidden) && (await page.$$('canvas')).length === 1, 'the hidden Exit ended the tutor');
    await page.click('.j3-restore');
    await waitActive(page, 'main-menu');
    expect(same(await treeButtons(page), menuButtons), `restored, the menu offers ${await treeButtons(page)}`);
    await page.browserContext().close();
  });

  await check('without a Tamil voice the first row read loads espeak-ng and synthesises both sentences', async () => {
    const before = server.requests.length;
    const page = await openPage(url, undefined, ['en-GB']);
    const t = reference.activeTenses[2];
    await clickControl(page, reference.menu, 101);
    await waitActive(page, 'active-voice');
    await clickControl(page, reference.active, t.id);
    const early = server.requests.slice(before).filter((r) => r.includes('espeak'));
    expect(early.length === 0, `espeak-ng was fetched before any row was read: ${early}`);
    await clickControl(page, reference.active, 703);
    await page.waitForFunction(() => J3Speech.synthesised !== null, { timeout: 30000 });
    const made = await page.evaluate(() => J3Speech.synthesised);
    // Some 22 kHz 16-bit samples a character at least: the whole sentence, not a click.
    const [english, tamil] = t.spoken.split('|');
    expect(made[0].lang === 'en-gb' && made[0].bytes > 1000 * english.length, `English: ${JSON.stringify(made[0])}`);
    expect(made[1].lang === 'ta' && made[1].bytes > 1000 * [...tamil].length, `Tamil: ${JSON.stringify(made[1])}`);
    expect((await page.evaluate(() => window.__spoken.length)) === 0, 'the browser voice spoke without a Tamil voice');
    const fetched = server.requests.slice(before).filter((r) => r.includes('espeak'));
    expect(fetched.includes('/espeak/espeak-ng.wasm'), `espeak-ng's requests: ${fetched}`);
    await page.browserContext().close();
  });

  // Last of the served checks: it stops the server.
  await check('after one visit the service worker opens the tutor offline', async () => {
    const page = await openPage(url);
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 10000 })
      .catch(async () => { await page.reload(); await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 10000 }); });
    await page.waitForFunction(() => caches.keys().then((k) => Promise.all(k.map((n) => caches.open(n).then((c) => c.keys()))))
      .then((lists) => lists.flat().some((r) => r.url.endsWith('.wasm'))), { timeout: 10000 });
    // Offline for real: the server is gone, and the page is told it has no network.
    await server.close();
    await page.setOfflineMode(true);
    await page.reload();
    await waitActive(page, 'main-menu');
    await rest(page, reference.menu);
    await waitHash(page, 'main-menu', reference.menuAtStart, 'the menu offline');
    await page.browserContext().close();
  });

  await check('the single file from file://: menu, a tense, Ctrl+C', async () => {
    const page = await openPage(single);
    const t = reference.activeTenses[4];
    await clickControl(page, reference.menu, 101);
    await waitActive(page, 'active-voice');
    await clickControl(page, reference.active, t.id);
    await rest(page, reference.active);
    await clickControl(page, reference.active, 703);
    await rest(page, reference.active);
    await copyRows(page);
    await waitHash(page, 'active-voice', t.hash, 'file:// tense');
    await readClipboard(page, t.clipboard);
    await page.browserContext().close();
  });

  await server.close();
  await browser.close();
  fs.rmSync(userData, { recursive: true, force: true });
  const passed = results.filter(Boolean).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(passed === results.length ? 0 : 1);
}

main().catch(async (err) => {
  console.log(`not ok - the web tests could not run: ${err && err.stack ? err.stack : err}`);
  if (browser) await browser.close().catch(() => {});
  fs.rmSync(userData, { recursive: true, force: true });
  process.exit(1);
});
