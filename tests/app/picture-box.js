// Opens a generated page in headless Chromium, lets it play, and reports where each
// picture shows in page pixels: against the stage, scaled back by the page's own scale
// factors. One JSON object on standard output.
//
//   node picture-box.js <page address>
'use strict';

const { openAndPlay, runSession } = require('../generator/page-session');

runSession(async (page, result) => {
  const [url] = process.argv.slice(2);
  result.finished = await openAndPlay(page, url);
  Object.assign(result, await page.evaluate(() => {
    const stage = document.getElementById('tab0').getBoundingClientRect();
    return {
      pictures: Array.from(document.querySelectorAll('img[id^="i"]')).map((img) => {
        const box = img.getBoundingClientRect();
        return { left: Math.round((box.left - stage.left) / window.coefl),
                 top: Math.round((box.top - stage.top) / window.coefh),
                 width: Math.round(box.width / window.coefl), height: Math.round(box.height / window.coefh) };
      }),
    };
  }));
});
