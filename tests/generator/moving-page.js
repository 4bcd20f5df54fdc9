// Opens a generated page in a browser engine, lets it play, samples where the panorama's
// picture is over time, then walks the character to its arrival point with the right
// arrow key and reports where it was after each press and where the browser went. One
// JSON object on standard output.
//
//   node moving-page.js <page address> <character id> <panorama id>
'use strict';

const { leaves, openAndPlay, runSession, waitOnPageClock } = require('./page-session');

runSession(async (page, result, args) => {
  const [url, characterId, panoramaId] = args;
  result.finished = await openAndPlay(page, url);

  result.panorama = [];
  for (let k = 0; k < 4; ++k) {
    result.panorama.push(await page.evaluate((id) => {
      const img = document.getElementById('i' + id);
      return img ? Math.round(img.getBoundingClientRect().left) : null;
    }, panoramaId));
    await waitOnPageClock(page, 250);
  }
  result.panoramaVisible = await page.evaluate(
    (id) => getComputedStyle(document.getElementById(id)).visibility, panoramaId);

  const state = () => page.evaluate((id) => {
    const box = document.getElementById('o' + id);
    return { left: parseInt(box.style.left, 10), top: parseInt(box.style.top, 10),
             arrivalX: window.persoarriveex, arrivalY: window.persoarriveey,
             visible: getComputedStyle(document.getElementById(id)).visibility };
  }, characterId);
  result.start = await state();
  const navigation = leaves(page);
  result.lefts = [];
  let navigated = false;
  navigation.then((done) => { navigated = done; });
  for (let k = 0; k < 40 && !navigated; ++k) {
    const before = await state().catch(() => null);
    if (!before) break; // the page is going
    if (before.left >= before.arrivalX * 0.95) break;
    await page.press('ArrowRight');
    const after = await state().catch(() => null);
    if (after) result.lefts.push(after.left);
  }
  result.navigated = await navigation;
  result.after = page.url();
});
