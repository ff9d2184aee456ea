'use strict';
// A plain static file server for the built site on 127.0.0.1 (a free port):
// no special headers, as any host would serve it. It counts the bytes it
// sends, so the test can tell what one page load transfers.
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.css': 'text/css',
  '.json': 'application/json',
  '.ico': 'image/x-icon',
};

function start(root) {
  const stats = { bytes: 0, requests: 0, missing: [] };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.normalize(path.join(root, rel));
    if (!file.startsWith(path.normalize(root + path.sep))) {
      res.writeHead(403);
      res.end();
      return;
    }
    fs.readFile(file, (err, body) => {
      stats.requests++;
      if (err) {
        stats.missing.push(rel);
        res.writeHead(404);
        res.end();
        return;
      }
      stats.bytes += body.length;
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-store',
      });
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      resolve({
        url,
        stats,
        resetStats() { stats.bytes = 0; stats.requests = 0; stats.missing = []; },
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

// Size of every file under root, raw and gzip-compressed (what a host that
// compresses would send).
function siteSize(root) {
  const zlib = require('zlib');
  let raw = 0;
  let gzip = 0;
  const files = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) {
        walk(full);
      } else {
        const body = fs.readFileSync(full);
        const packed = zlib.gzipSync(body, { level: 9 }).length;
        raw += body.length;
        gzip += packed;
        files.push({ name: path.relative(root, full), raw: body.length, gzip: packed });
      }
    }
  };
  walk(root);
  files.sort((a, b) => b.raw - a.raw);
  return { raw, gzip, files };
}

module.exports = { start, siteSize };
