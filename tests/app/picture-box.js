// Opens a generated page in headless Chromium, lets it play, and reports each picture's
// box in page pixels, as the page placed it on its stage, scaled back by the page's own
// scale factors. One JSON object on standard output.
//
//   node picture-box.js <page address>
'use strict';

const { openAndPlay, runSession } = require('../generator/page-session');

runSession(async (page, result) => {
  const [url] = process.argv.slice(2);
  result.finished = await openAndPlay(page, url);
  Object.assign(result, await page.evaluate(() => ({
    pictures: Array.from(document.querySelectorAll('img[id^="i"]')).map((img) => {
      // The page places its boxes from the stage's corner and, in browsers it takes for
      // Netscape, adds the stage's offset to them as well.
      const outer = document.getElementById('o' + img.id.substring(1));
      const box = outer.getBoundingClientRect();
      const stage = (outer.offsetParent || document.body).getBoundingClientRect();
      const extraLeft = window.netsc ? window.tabgauche : 0, extraTop = window.netsc ? window.tabhaut : 0;
      return { left: Math.round((box.left - stage.left - extraLeft) / window.coefl),
               top: Math.round((box.top - stage.top - extraTop) / window.coefh),
               width: Math.round(box.width / window.coefl), height: Math.round(box.height / window.coefh) };
    }),
  })));
});
