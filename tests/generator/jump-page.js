// Opens a generated page in a browser engine once for each road that leaves it, types the
// five variables' fields, takes the road (a click on an element, the mouse over one, or a
// column played) and reports the address reached and the variables that page read from
// it. One JSON object on standard output.
//
//   node jump-page.js <page address> <five values as JSON> <road> ...
//   road: click=<id> | hover=<id> | column=<n>
'use strict';

const { LOAD_TIMEOUT, leaves, openAndPlay, runSession } = require('./page-session');

async function take(page, road) {
  const [how, what] = road.split('=');
  if (how === 'click') {
    await page.evaluate((id) => document.getElementById(id).click(), what);
  } else if (how === 'hover') {
    const p = await page.evaluate((id) => {
      const b = document.getElementById(id).getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
    }, what);
    await page.move(p.x, p.y);
  } else {
    await page.evaluate((n) => window['GoToCOL' + n](1), what);
  }
}

runSession(async (page, result, args) => {
  const [url, valuesText, ...roads] = args;
  const values = JSON.parse(valuesText);
  result.roads = {};
  for (const road of roads) {
    const found = {};
    found.finished = await openAndPlay(page, url);
    await page.evaluate((v) => {
      window.print = () => {}; // the printing road goes on without a printer
      ['va1', 'va2', 'va3', 'va4', 'va5'].forEach((n, k) => { document.forms.fvar[n].value = v[k]; });
    }, values);
    const navigation = leaves(page);
    await take(page, road);
    found.left = await navigation;
    if (found.left) {
      await page.waitForFunction(() => document.readyState === 'complete', null, { timeout: LOAD_TIMEOUT });
      found.address = page.url();
      found.vars = await page.evaluate(() => [window.var1, window.var2, window.var3, window.var4, window.var5].map(String));
    }
    result.roads[road] = found;
  }
});
