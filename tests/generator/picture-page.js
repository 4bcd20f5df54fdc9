// Opens a generated page in a browser engine, lets it play, reports its picture boxes
// (where each picture shows against the stage) and script errors, then clicks one element and reports where the browser went. One
// JSON object on standard output.
//
//   node picture-page.js <page address> <id of the element to click>
'use strict';

const { leaves, openAndPlay, runSession, waitUntilStill } = require('./page-session');

runSession(async (page, result, args) => {
  const [url, clickId] = args;
  result.finished = await openAndPlay(page, url) && await waitUntilStill(page, 'img[id^="i"]');
  Object.assign(result, await page.evaluate(() => {
    const stage = document.getElementById('tab0').getBoundingClientRect();
    // Where the picture shows, against the stage, in page pixels.
    const place = (img) => {
      const b = img.getBoundingClientRect();
      return { left: Math.round((b.left - stage.left) / window.coefl), top: Math.round((b.top - stage.top) / window.coefh),
               width: Math.round(b.width / window.coefl), height: Math.round(b.height / window.coefh) };
    };
    return {
    pictures: Array.from(document.querySelectorAll('img[id^="i"]')).map((img) => ({
      id: img.id,
      src: img.getAttribute('src'),
      loaded: img.complete && img.naturalWidth > 0,
      box: !!document.getElementById('o' + img.id.substring(1)),
      place: place(img),
    })),
    boxes: Array.from(document.querySelectorAll('div[id^="o"]')).map((d) => d.id),
    visible: Array.from(document.querySelectorAll('div[id]'))
      .filter((d) => /^\d+$/.test(d.id) && getComputedStyle(d).visibility === 'visible').map((d) => d.id),
    formfond: ['a', 'b', 'c'].map((f) => document.forms.formfond[f].value),
    stageLeft: stage.left,
    };
  }));
  const navigation = leaves(page);
  await page.evaluate((id) => document.getElementById(id).click(), clickId);
  result.navigated = await navigation;
  result.after = page.url();
});
