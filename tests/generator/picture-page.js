// Opens a generated page in headless Chromium, lets it play, reports its picture boxes
// and script errors, then clicks one element and reports where the browser went. One
// JSON object on standard output.
//
//   node picture-page.js <page address> <id of the element to click>
'use strict';

const path = require('path');
const { chromium } = require(path.join(__dirname, '..', 'browser', 'node_modules', 'playwright-core'));

async function main() {
  const [url, clickId] = process.argv.slice(2);
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                          args: ['--no-sandbox', '--disable-gpu'] });
  const result = { errors: [], dialogs: [] };
  try {
    const page = await browser.newPage({ viewport: { width: 1024, height: 768 } });
    page.on('pageerror', (e) => result.errors.push(String(e.message)));
    page.on('dialog', async (d) => { result.dialogs.push(d.message()); await d.dismiss(); });
    await page.goto(url, { waitUntil: 'load', timeout: 30000 });
    result.finished = await page
      .waitForFunction(() => window.chargementfait === '1' && window.finjouer === true, null, { timeout: 10000 })
      .then(() => true, () => false);
    await page.waitForTimeout(200);
    Object.assign(result, await page.evaluate(() => ({
      pictures: Array.from(document.querySelectorAll('img[id^="i"]')).map((img) => ({
        id: img.id,
        src: img.getAttribute('src'),
        loaded: img.complete && img.naturalWidth > 0,
        box: !!document.getElementById('o' + img.id.substring(1)),
      })),
      boxes: Array.from(document.querySelectorAll('div[id^="o"]')).map((d) => d.id),
      visible: Array.from(document.querySelectorAll('div[id]'))
        .filter((d) => /^\d+$/.test(d.id) && getComputedStyle(d).visibility === 'visible').map((d) => d.id),
      formfond: ['a', 'b', 'c'].map((f) => document.forms.formfond[f].value),
    })));
    const navigation = page.waitForNavigation({ timeout: 10000 }).then(() => true, () => false);
    await page.evaluate((id) => document.getElementById(id).click(), clickId);
    result.navigated = await navigation;
    result.after = page.url();
  } finally {
    await browser.close();
  }
  process.stdout.write(JSON.stringify(result) + '\n');
}

main().catch((e) => {
  process.stderr.write(String(e && e.stack || e) + '\n');
  process.exit(1);
});
