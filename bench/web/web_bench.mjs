// The web build's figures: page weight (gzipped, as a server would send it) and the time
// from navigation to the first painted menu in headless chromium, from a server on
// 127.0.0.1 and from the single file over file://. Writes its section of RESULTS.md.
//
//   node bench/web/web_bench.mjs build-web bench/RESULTS.md [rounds]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const [buildDir, resultsFile, roundsArg] = process.argv.slice(2);
if (!buildDir || !resultsFile) {
  console.error('usage: web_bench.mjs BUILD_WEB_DIR RESULTS.md [rounds]');
  process.exit(2);
}
const here = path.dirname(new URL(import.meta.url).pathname);
const tests = path.resolve(here, '../../tests/web');
const puppeteer = createRequire(path.join(tests, 'package.json'))('puppeteer-core');
const { serve } = await import(path.join(tests, 'static_server.mjs'));
const rounds = Number(roundsArg || 20);
const site = path.join(buildDir, 'site');
const single = path.resolve(buildDir, 'j3-tense.html');

const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
const kb = (n) => (n / 1024).toFixed(1) + ' KiB';
const pageFiles = ['index.html', 'j3-tense.js', 'j3-tense.wasm'].map((f) => path.join(site, f));
const weight = { raw: pageFiles.reduce((a, f) => a + fs.statSync(f).size, 0), gz: pageFiles.reduce((a, f) => a + gz(f), 0) };
const singleWeight = { raw: fs.statSync(single).size, gz: gz(single) };
const wasmGz = gz(path.join(site, 'j3-tense.wasm'));
const artSets = [2, 3, 4].map((n) => path.join(site, `art-${n}x.bin`)).filter((f) => fs.existsSync(f));
const artGz = artSets.map((f) => `${path.basename(f)} ${kb(gz(f))}`).join(', ');
const espeakFiles = ['espeak-worker.js', 'espeak-ng.js', 'espeak-ng.wasm'].map((f) => path.join(site, 'espeak', f));
const espeakGz = espeakFiles.every((f) => fs.existsSync(f)) ? espeakFiles.reduce((a, f) => a + gz(f), 0) : 0;

const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'j3-web-bench-'));
const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', args: flags, userDataDir: userData });
const server = await serve(site);

// A fresh context each round: nothing cached, no service worker yet.
async function firstPaint(url, deviceScaleFactor = 1) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1100, height: 800, deviceScaleFactor });
  await page.goto(url);
  await page.waitForFunction(() => typeof J3Web !== 'undefined' && J3Web.firstFrame > 0, { timeout: 10000 });
  const t = await page.evaluate(() => J3Web.firstFrame);
  await context.close();
  return t;
}
// The tutor waiting in the menu's modal loop: the main thread's task time over 2 s.
async function idleWork(url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1100, height: 800 });
  await page.goto(url);
  await page.waitForFunction(() => typeof J3Web !== 'undefined' && J3Web.firstFrame > 0, { timeout: 10000 });
  await new Promise((r) => setTimeout(r, 500));
  const before = await page.metrics();
  await new Promise((r) => setTimeout(r, 2000));
  const after = await page.metrics();
  await context.close();
  return { task: (after.TaskDuration - before.TaskDuration) * 1000, script: (after.ScriptDuration - before.ScriptDuration) * 1000 };
}
const median = (a) => { const s = [...a].sort((x, y) => x - y); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };
const served = [], opened = [], openedDense = [];
for (let i = 0; i < rounds; i++) {
  served.push(await firstPaint(server.url));
  opened.push(await firstPaint('file://' + single));
  openedDense.push(await firstPaint('file://' + single, 4));
}
const idle = await idleWork(server.url);
await server.close();
await browser.close();
fs.rmSync(userData, { recursive: true, force: true });

const version = (await import('node:child_process')).execFileSync('/usr/bin/chromium', ['--version']).toString().trim();
const ms = (x) => x.toFixed(1) + ' ms';
const met = (ok) => (ok ? 'met' : 'not met');
const section = `## In a browser (the web build)

Written by \`node bench/web/web_bench.mjs build-web bench/RESULTS.md\` on ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC,
${rounds} rounds; ${version.replace(/\s+built on.*$/, '')} headless (--headless=new --disable-gpu), a 1100 x 800 viewport.
"First painted menu" is the page's own clock (performance.now(), from the navigation's
start) at the first animation frame after the menu's first present; each round opens a
fresh browser context, so nothing is cached and no service worker answers.

| figure | value | goal | |
|---|---|---|---|
| page weight, gzipped: index.html + j3-tense.js + j3-tense.wasm | ${kb(weight.gz)} (${kb(weight.raw)} as files) | at most 100 KiB at 1x, without speech | ${met(weight.gz <= 100 * 1024)} |
| of which j3-tense.wasm, gzipped | ${kb(wasmGz)} | | |
| the larger art sets beside it, gzipped (a denser screen fetches the one it draws from) | ${artGz || 'not built'} | | |
| espeak-ng in wasm, gzipped (fetched on the first row read without a Tamil voice) | ${espeakGz ? kb(espeakGz) : 'not built'} | | |
| j3-tense.html, the single file, gzipped (the wasm and the 2x to 4x sets inside as base64 of gzip) | ${kb(singleWeight.gz)} (${kb(singleWeight.raw)} as a file) | at most 300 KiB with every picture set, 1x to 4x, without speech | ${met(singleWeight.gz <= 300 * 1024)} |
| navigation to the first painted menu, 127.0.0.1 | ${ms(median(served))} median (fastest ${ms(Math.min(...served))}) | under 100 ms | ${met(median(served) < 100)} |
| idle in the menu over 2 s: main-thread tasks (of which script) | ${ms(idle.task)} (${ms(idle.script)}) | next to nothing | |
| navigation to the first painted menu, file:// single file | ${ms(median(opened))} median (fastest ${ms(Math.min(...opened))}) | under 100 ms | ${met(median(opened) < 100)} |
| the same at 4 device pixels to a CSS pixel (it inflates and draws from its 4x set) | ${ms(median(openedDense))} median (fastest ${ms(Math.min(...openedDense))}) | under 100 ms | ${met(median(openedDense) < 100)} |
`;
const begin = '<!-- web bench: begin -->', end = '<!-- web bench: end -->';
let text = fs.existsSync(resultsFile) ? fs.readFileSync(resultsFile, 'utf8') : '# Benchmark results\n';
const block = `${begin}\n${section}${end}\n`;
const at = text.indexOf(begin);
text = at >= 0 ? text.slice(0, at) + block + text.slice(text.indexOf(end) + end.length + 1) : text.replace(/\n*$/, '\n\n') + block;
fs.writeFileSync(resultsFile, text);
process.stdout.write(section);
