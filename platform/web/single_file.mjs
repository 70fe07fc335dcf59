// Writes the single-file page from the hosted page's program: its script inline, and its
// wasm and each larger art set as base64 of a gzip stream, which the page inflates with
// the browser's DecompressionStream (packaging/web/unpack.js). Base64 of compressed bytes
// gzips back to their size, where base64 of the raw wasm and sets (what emscripten's
// SINGLE_FILE writes) does not: every set from 1x to 4x fits the weight of three that way.
//
//   node single_file.mjs OUT.html SHELL.html PROGRAM.js PROGRAM.wasm [N=art-Nx.bin ...]
import fs from 'node:fs';
import zlib from 'node:zlib';

const [out, shell, script, wasm, ...sets] = process.argv.slice(2);
if (!out || !shell || !script || !wasm) {
  console.error('usage: single_file.mjs OUT.html SHELL.html PROGRAM.js PROGRAM.wasm [N=art-Nx.bin ...]');
  process.exit(2);
}
const packed = (id, file) => {
  const gz = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  return `<script type="application/octet-stream" id="${id}">${gz.toString('base64')}</script>`;
};
const program = fs.readFileSync(script, 'utf8');
// Inline, the script must not end its own element.
if (/<\/script/i.test(program)) {
  console.error(`single_file.mjs: ${script} holds "</script", which would end it inside the page`);
  process.exit(1);
}
const parts = [packed('j3-packed-wasm', wasm)];
for (const arg of sets) {
  const m = /^([2-9])=(.+)$/.exec(arg);
  if (!m) {
    console.error(`single_file.mjs: ${arg} is not N=art-Nx.bin`);
    process.exit(2);
  }
  parts.push(packed(`j3-packed-art-${m[1]}x`, m[2]));
}
parts.push(`<script>\n${program}</script>`);
const page = fs.readFileSync(shell, 'utf8');
const mark = '{{{ PROGRAM }}}';
if (page.split(mark).length !== 2) {
  console.error(`single_file.mjs: ${shell} must hold ${mark} once`);
  process.exit(1);
}
fs.writeFileSync(out, page.replace(mark, () => parts.join('\n')));
