// Serves a published site over loopback HTTP on the port given, opens its page in
// a browser engine, lets it play, and reports every long text box (its text, or the
// text of the page its frame shows, and whether it is shown), then how far the first
// text box scrolled while the mouse rested on its down arrow. One JSON object on
// standard output.
//
//   node longtext-page.js <site folder> <port> <page file> <id of the scrolled text>
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { openAndPlay, runSession, waitOnPageClock } = require('./page-session');

const types = { '.html': 'text/html', '.htm': 'text/html', '.js': 'text/javascript',
                '.css': 'text/css', '.gif': 'image/gif', '.jpg': 'image/jpeg' };
const serving = (folder) => http.createServer((req, res) => {
  const file = path.join(folder, decodeURIComponent(new URL(req.url, 'http://x').pathname));
  if (!file.startsWith(path.resolve(folder)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': (types[path.extname(file).toLowerCase()] || 'application/octet-stream') +
                                         '; charset=windows-1252' });
  fs.createReadStream(file).pipe(res);
});

runSession(async (page, result, args) => {
  const [folder, port, pageFile, scrolled] = args;
  const server = serving(folder);
  await new Promise((resolve) => server.listen(Number(port), '127.0.0.1', resolve));
  try {
    result.failedRequests = [];
    page.on('requestfailed', (r) => result.failedRequests.push(r.url));
    page.on('response', (r) => { if (r.status >= 400) result.failedRequests.push(r.url); });
    result.finished = await openAndPlay(page, 'http://127.0.0.1:' + port + '/' + pageFile);
    await waitOnPageClock(page, 500);
    // The documents shown in frames have loaded.
    await page.waitForFunction(() => Array.from(document.querySelectorAll('iframe'))
      .every((f) => f.contentDocument && f.contentDocument.readyState === 'complete'), null, { timeout: 30000 });
    result.boxes = await page.evaluate(() => {
      const boxes = {};
      for (const outer of document.querySelectorAll('div[id^="o"]')) {
        const id = outer.id.substring(1);
        if (!/^\d+$/.test(id) || (Number(id) - 61) % 61 !== 0) continue;
        const inner = document.getElementById(id);
        const frame = inner.querySelector('iframe');
        boxes[id] = {
          visible: getComputedStyle(inner).visibility === 'visible',
          frame: frame ? frame.getAttribute('src') : null,
          text: frame ? '' : inner.innerText,
          scrolled: !!document.getElementById('content' + id),
          bold: frame || !inner.querySelector('b') ? null : inner.querySelector('b').textContent,
        };
      }
      return boxes;
    });
    // The frames' documents come from the site's own address: the page reads them.
    Object.assign(result.boxes, await page.evaluate((boxes) => {
      for (const f of document.querySelectorAll('iframe')) {
        const id = f.closest('div[id]').id;
        const body = f.contentDocument.body;
        boxes[id] = Object.assign(boxes[id] || {}, { text: body ? body.innerText : '' });
      }
      return boxes;
    }, result.boxes));
    // The mouse on the down arrow scrolls the content up.
    const arrow = await page.evaluate((s) => {
      const a = document.querySelector('div[id="' + s + '"] div[align="center"] a:nth-of-type(2)');
      if (!a) return null;
      const b = a.getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
    }, scrolled);
    if (arrow) {
      await page.move(arrow.x, arrow.y);
      await waitOnPageClock(page, 400);
      result.scrolledTop = await page.evaluate((i) => parseInt(document.getElementById('content' + i).style.top || '0'),
                                               scrolled);
    }
  } finally {
    server.close();
  }
});
