// Serves a published site over loopback HTTP on the port given, opens its page in
// headless Chromium, lets it play, and reports every long text box (its text, or the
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

const [folder, port, pageFile, scrolled] = process.argv.slice(2);

const types = { '.html': 'text/html', '.htm': 'text/html', '.js': 'text/javascript',
                '.css': 'text/css', '.gif': 'image/gif', '.jpg': 'image/jpeg' };
const server = http.createServer((req, res) => {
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

runSession(async (page, result) => {
  await new Promise((resolve) => server.listen(Number(port), '127.0.0.1', resolve));
  try {
    result.failedRequests = [];
    page.on('requestfailed', (r) => result.failedRequests.push(r.url()));
    page.on('response', (r) => { if (r.status() >= 400) result.failedRequests.push(r.url()); });
    result.finished = await openAndPlay(page, 'http://127.0.0.1:' + port + '/' + pageFile);
    await waitOnPageClock(page, 500);
    // The documents shown in frames have loaded.
    await Promise.all(page.frames().map((f) => f.waitForLoadState('load')));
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
    for (const f of page.frames()) {
      if (f === page.mainFrame()) continue;
      const owner = await f.frameElement();
      const id = await owner.evaluate((e) => e.closest('div[id]').id);
      result.boxes[id].text = await f.evaluate(() => document.body ? document.body.innerText : '');
    }
    // The mouse on the down arrow scrolls the content up.
    const arrow = await page.$('div[id="' + scrolled + '"] div[align="center"] a:nth-of-type(2)');
    if (arrow) {
      await arrow.hover();
      await waitOnPageClock(page, 400);
      result.scrolledTop = await page.evaluate((i) => parseInt(document.getElementById('content' + i).style.top || '0'),
                                               scrolled);
    }
  } finally {
    server.close();
  }
});
