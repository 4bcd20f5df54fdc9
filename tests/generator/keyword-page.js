// Opens a generated page with a keyword index in a browser engine and chooses each of
// its keywords in turn, the page opened afresh each time. Reports the list's entries and
// background colour and,
// for each choice, the page the browser ended on and the column it went to there: the
// starting column of the page it arrived at, or the column jumped to on the same page.
// One JSON object on standard output.
//
//   node keyword-page.js <page address> <name of the list>
'use strict';

const { leaves, openAndPlay, runSession, fillField } = require('./page-session');

runSession(async (page, result, args) => {
  const [url, list] = args;
  const selector = `select[name="${list}"]`;
  result.finished = await openAndPlay(page, url);
  Object.assign(result, await page.evaluate((s) => {
    const select = document.querySelector(s);
    return {
      options: select ? Array.from(select.options).map((o) => o.text) : [],
      tagsInList: select ? select.querySelectorAll('*:not(option)').length : -1,
      background: select ? getComputedStyle(select).backgroundColor : null,
    };
  }, selector));
  result.choices = [];
  for (let j = 1; j < result.options.length; ++j) {
    await openAndPlay(page, url);
    // A jump on the same page runs the column's function: record which one ran.
    await page.evaluate(() => {
      window.jumpedTo = null;
      for (let c = 1; c <= 50; ++c) {
        const play = window['GoToCOL' + c];
        if (typeof play === 'function') window['GoToCOL' + c] = function (arg) { window.jumpedTo = String(c); return play(arg); };
      }
    });
    const navigation = leaves(page, 5000);
    await fillField(page, selector, j);
    if (await navigation) {
      await page.waitForFunction(() => window.chargementfait === '1', null, { timeout: 10000 }).catch(() => {});
      const name = new URL(page.url()).pathname.split('/').pop();
      result.choices.push({ page: name, column: await page.evaluate(() => String(window.coldepart)) });
    } else {
      const name = new URL(page.url()).pathname.split('/').pop();
      result.choices.push({ page: name, column: await page.evaluate(() => window.jumpedTo) });
    }
  }
});
