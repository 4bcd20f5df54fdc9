// Opens a generated page as the first page viewed, lets it play, and reports the colours it
// shows at points of its stage and its background carrier; then, when asked, clicks one
// element and reports the same for the page the click went to. One JSON object on standard
// output.
//
//   node background-page.js <page address> <points as JSON: [[x, y], ...]> [<id to click>]
'use strict';

const { leaves, openAndPlay, played, runSession, stagePixel } = require('./page-session');

async function shown(page, points) {
  const pixels = [];
  for (const [x, y] of points) pixels.push(await stagePixel(page, x, y));
  const carried = await page.evaluate(() => ['a', 'b', 'c'].map((f) => document.forms.formfond[f].value));
  return { url: page.url(), pixels, carried };
}

runSession(async (page, result, args) => {
  const [url, points, clickId] = args;
  result.finished = await openAndPlay(page, url);
  result.first = await shown(page, JSON.parse(points));
  if (!clickId) return;
  const navigation = leaves(page);
  await page.evaluate((id) => document.getElementById(id).click(), clickId);
  result.navigated = await navigation;
  result.arrivedPlayed = await played(page);
  result.next = await shown(page, JSON.parse(points));
});
