// Runs espeak-ng's program for the page, off its thread and away from its globals:
// each message { id, voice, text } is answered with { id, wav } (a WAV file's bytes) or
// { id, error }. The wasm is fetched and compiled once, on the first message.
import createEspeak from './espeak-ng.js';

let compiled = null;

function wasm() {
  if (!compiled)
    compiled = fetch(new URL('espeak-ng.wasm', import.meta.url))
      .then((r) => {
        if (!r.ok) throw new Error(`espeak-ng.wasm: ${r.status}`);
        return r.arrayBuffer();
      })
      .then((bytes) => WebAssembly.compile(bytes));
  return compiled;
}

self.onmessage = async (event) => {
  const { id, voice, text } = event.data;
  try {
    const module = await wasm();
    const run = await createEspeak({
      arguments: ['-v', voice, '-w', '/row.wav', text],
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(module, imports).then((instance) => done(instance));
        return {};
      },
      print() {},
      printErr() {},
    });
    const wav = run.FS.readFile('/row.wav');
    self.postMessage({ id, wav }, [wav.buffer]);
  } catch (err) {
    self.postMessage({ id, error: String(err) });
  }
};
