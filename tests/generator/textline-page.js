// Opens a generated page with texts in a browser engine, lets it play, and reports for
// each text box asked for how many lines each of its author's lines takes on the screen,
// the width the line needs and the box's width. One JSON object on standard output.
//
//   node textline-page.js <page address> <text id> ...
'use strict';

const { openAndPlay, runSession } = require('./page-session');

runSession(async (page, result, args) => {
  const [url, ...ids] = args;
  result.finished = await openAndPlay(page, url);
  result.texts = await page.evaluate((wanted) => {
    const texts = {};
    for (const id of wanted) {
      const inner = document.getElementById(id);
      const box = document.getElementById('o' + id).getBoundingClientRect();
      const lines = [];
      const walker = document.createTreeWalker(inner, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (node.textContent.trim() === '' || node.parentNode.nodeName === 'SCRIPT') continue;
        const range = document.createRange();
        range.selectNodeContents(node);
        const tops = new Set(Array.from(range.getClientRects()).map((r) => Math.round(r.top)));
        lines.push({ text: node.textContent, screenLines: tops.size, width: range.getBoundingClientRect().width });
      }
      texts[id] = { boxWidth: box.width, lines };
    }
    return texts;
  }, ids);
});
