// A static file server on 127.0.0.1 for the web tests and the bench: serves one folder,
// nothing outside it, with the types a browser needs for wasm and a manifest.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
};

// Resolves with { url, close, requests } once the server listens on a free port.
export function serve(root) {
  const base = fs.realpathSync(root);
  const requests = [];
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(base, '.' + rel);
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      let closed = null;
      // Closing ends the browser's open connections too, so that nothing is served after it.
      const close = () => closed || (closed = new Promise((r) => {
        server.close(r);
        server.closeAllConnections();
      }));
      resolve({ url: `http://127.0.0.1:${port}/`, requests, close });
    });
  });
}
