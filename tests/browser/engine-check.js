// Drives one page of a served folder through each thing the engine layer offers and prints
// what the engine gave as one JSON object, for the test of the layer itself:
//
//   node engine-check.js --engine=NAME <folder>
//
// The folder holds page.html (written by the test): a page with a script error, an alert,
// a missing picture, an empty one, one it makes good on, a link to leave by and a picture
// from another host; it records the clicks and keys it is given.
'use strict';

const { engineArgument, launch } = require('./engines');
const { firstPixelOfPng, openPage, waitOnPageClock } = require('./page-waits');
const { serve } = require('./site-server');

async function main() {
  const { engine: name, args } = engineArgument(process.argv.slice(2));
  const server = await serve(args[0]);
  const origin = 'http://127.0.0.1:' + server.address().port;
  const result = { scriptErrors: [], dialogs: [], failed: [], missing: [], held: [], blocked: [] };
  let engine;
  try {
    engine = await launch(name);
    const page = await engine.newPage();
    await page.addInitScript(() => { window.__early = true; });
    page.on('scripterror', (m) => result.scriptErrors.push(m));
    page.on('dialog', (d) => result.dialogs.push(d.type + ' ' + d.message));
    page.on('requestfailed', (r) => { if (!r.byCheck && !r.cutShort) result.failed.push(r.url); });
    page.on('response', (r) => { if (r.status >= 400) result.missing.push(r.status + ' ' + r.url.substring(origin.length)); });
    let navigations = 0;
    await page.route((r) => {
      if (/^https?:/.test(r.url) && !r.url.startsWith(origin + '/')) {
        result.blocked.push(r.url);
        return 'block';
      }
      if (!r.navigation || navigations++ === 0) return 'continue';
      result.held.push(r.url.substring(origin.length));
      return 'hold';
    });
    await openPage(page, origin + '/page.html', 'load');
    await page.waitForFunction(() => window.ready === true, null, { timeout: 30000 });
    result.early = await page.evaluate(() => window.earlySeen);
    // The page's own clock: its timer of 50 ms has run once this returns.
    await waitOnPageClock(page, 100);
    result.timerRan = await page.evaluate(() => window.timerRan === true);
    await page.click(300, 400);
    await page.clickElement('#leave');
    await page.press('a');
    await page.press('Enter');
    await page.waitForFunction(() => window.keys.length >= 2 && window.clicks.length >= 1, null, { timeout: 30000 });
    Object.assign(result, await page.evaluate(() => ({ clicks: window.clicks, keys: window.keys })));
    result.address = page.url().substring(origin.length);
    result.pictures = await page.pictureErrors();
    const png = await page.screenshot({ x: 500, y: 600, width: 1, height: 1 });
    result.png = png.subarray(1, 4).toString();
    result.pixel = await page.evaluate(firstPixelOfPng, png.toString('base64'));
    await page.close();
  } finally {
    if (engine) await engine.close();
    server.close();
  }
  process.stdout.write(JSON.stringify(result) + '\n');
}

main().catch((e) => {
  process.stderr.write(String(e && e.stack || e) + '\n');
  process.exit(1);
});
