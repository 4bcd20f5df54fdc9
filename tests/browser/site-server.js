// Serves a site folder on a loopback port as a web server would: its files only, 404 for
// what is not there, 403 for any address that leaves the folder.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = { '.html': 'text/html', '.htm': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.jpg': 'image/jpeg', '.jpeg': 'image/jpeg', '.gif': 'image/gif', '.png': 'image/png',
                '.bmp': 'image/bmp', '.wav': 'audio/wav', '.mp3': 'audio/mpeg', '.mp4': 'video/mp4',
                '.webm': 'video/webm', '.avi': 'video/x-msvideo', '.txt': 'text/plain', '.rtf': 'application/rtf',
                '.wasm': 'application/wasm', '.swf': 'application/x-shockwave-flash' };

function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const address = new URL(req.url, 'http://127.0.0.1');
    if (address.pathname === '/favicon.ico') { // asked for by the browser, not by the page
      res.writeHead(204);
      res.end();
      return;
    }
    const file = path.resolve(root, '.' + decodeURIComponent(address.pathname));
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403);
      res.end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream' });
      res.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };
