// Opens a generated page with variables elements in a browser engine, lets it play,
// types the answer into the first variable's box, clicks the zone that goes on to the
// column of the calculation and the jump, and reports where the jump went and what the
// page it reached read from its address. One JSON object on standard output.
//
//   node variables-page.js <page address> <answer> <id of the zone>
'use strict';

const { leaves, openAndPlay, runSession, fillField } = require('./page-session');

function readPage(page) {
  return page.evaluate(() => {
    const f = document.forms.fvar;
    const shown = (el) => getComputedStyle(el).visibility === 'visible';
    return {
      vars: [window.var1, window.var2, window.var3, window.var4, window.var5].map(String),
      fields: ['va1', 'va2', 'va3', 'va4', 'va5'].map((n) => f[n].value),
      shownFields: ['va1', 'va2', 'va3', 'va4', 'va5', 'submit'].filter((n) => shown(f[n])),
      box: (() => {
        const b = document.getElementById('ovar').getBoundingClientRect();
        const stage = document.getElementById('tab0').getBoundingClientRect();
        return { left: b.left - stage.left, top: b.top - stage.top };
      })(),
      fieldClass: f.va1.className,
    };
  });
}

runSession(async (page, result, args) => {
  const [url, answer, zone] = args;
  result.finished = await openAndPlay(page, url);
  result.first = await readPage(page);
  await fillField(page, 'input[name="va1"]', answer);
  const p = await page.evaluate((i) => {
    const b = document.getElementById(i).getBoundingClientRect();
    return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
  }, zone);
  const navigation = leaves(page);
  await page.click(p.x, p.y);
  result.jumped = await navigation;
  result.address = page.url();
  result.nextFinished = await openAndPlay(page, page.url());
  result.next = await readPage(page);
});
