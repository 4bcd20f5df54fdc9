// Opens a generated page in a browser engine (page-session.js) with the engine's own
// autoplay policy, where no sound plays before the visitor has touched the page, and plays
// the visitor. Until the visitor's click the check only listens to what the page tells
// (recordTimersAndMedia): it runs nothing in the page, since Chromium and Firefox run
// page.evaluate as a user gesture. One JSON object on standard output.
//
//   node sound-page.js <page address> first-click <sound id> <call> <zone id> <next sound id> <video id>
//     Once the page has started the sound t<sound id> and the video t<video id> and then run
//     the timer call <call>, clicks a blank point and waits for the sound to play and to
//     move on (the video's events before the click and its state after it are reported
//     too); then clicks the zone o<zone id>, which leads to another page, and waits for
//     that page's sound t<next sound id> to play or be refused; refused (an engine that
//     asks for a touch of each page), clicks a blank point of that page and waits for it to
//     play. Reports the sound's events before and after the click, the page times at which
//     it was started and clicked, and the next page's address, sound, whether it was
//     refused and the clicks heard there before it played.
//   node sound-page.js <page address> marker-passed <stopped id> <playing id>
//     Once the page has started and stopped the sound t<stopped id> and started t<playing
//     id>, clicks a blank point and waits for t<playing id> to play and move on; reports
//     both.
'use strict';

const { PLAY_TIMEOUT, clickBlankPoint, leaves, recordTimersAndMedia, runSession } = require('./page-session');

const ran = (heard, calls) => heard.until((h) => calls.every((c) => h.calls.includes(c)), PLAY_TIMEOUT);

const had = (heard, id, types) => (heard.events['t' + id] || []).some((e) => types.includes(e.type));
const playedIn = (heard, id) => heard.until((h) => had(h, id, ['playing']), 30000);

// The media element as it stands, asked once the visitor has clicked: its events so far,
// whether it is paused, where it is, whether it is muted.
const sound = (page, id) => page.evaluate((name) => {
  const el = document.getElementById(name);
  return { events: window.__events[name] || [], paused: el.paused, at: el.currentTime, muted: el.muted };
}, 't' + id);

// Whether the sound moves on by 0.3 s in its file from where it started to play.
const movesOn = (page, id) => page
  .waitForFunction((name) => {
    const el = document.getElementById(name);
    const first = (window.__events[name] || []).find((e) => e.type === 'playing');
    return first && !el.paused && el.currentTime > first.at + 0.3;
  }, 't' + id, { timeout: 30000 })
  .then(() => true, () => false);

const eventsOf = (heard, id) => (heard.events['t' + id] || []).slice();

async function firstClick(page, heard, result, url, id, call, zone, nextId, video) {
  await page.goto(url);
  result.ran = await ran(heard, ['apparson(' + id + ');', 'apparvideo(' + video + ');', call]);
  result.beforeClick = eventsOf(heard, id);
  result.videoBeforeClick = eventsOf(heard, video);
  result.askedAt = heard.callTimes['apparson(' + id + ');'];
  result.click = await clickBlankPoint(page, heard);
  result.played = await playedIn(heard, id);
  result.movedOn = await movesOn(page, id);
  result.afterClick = await sound(page, id);
  result.videoAfterClick = await sound(page, video);

  const box = await page.evaluate((name) => {
    const b = document.getElementById(name).getBoundingClientRect();
    return [b.left + b.width / 2, b.top + b.height / 2];
  }, 'o' + zone);
  const first = heard.page;
  const navigation = leaves(page);
  await page.click(box[0], box[1]);
  result.left = await navigation;
  // Heard from the next page, with nothing run in it until its sound has played.
  await heard.until((h) => h.page !== first && had(h, nextId, ['playing', 'refused']), 30000);
  result.nextRefused = had(heard, nextId, ['refused']);
  if (result.nextRefused && !had(heard, nextId, ['playing'])) result.nextClick = await clickBlankPoint(page, heard);
  result.nextPlayed = await playedIn(heard, nextId);
  result.nextAskedAt = heard.callTimes['apparson(' + nextId + ');'];
  result.nextUrl = page.url();
  result.nextClicks = heard.clicks.length;
  result.nextMovedOn = await movesOn(page, nextId);
  result.next = await sound(page, nextId);
}

async function markerPassed(page, heard, result, url, stopped, playing) {
  await page.goto(url);
  result.ran = await ran(heard, ['disparvideo(' + stopped + ');', 'apparson(' + playing + ');']);
  result.beforeClick = { stopped: eventsOf(heard, stopped), playing: eventsOf(heard, playing) };
  result.click = await clickBlankPoint(page, heard);
  result.played = await playedIn(heard, playing);
  result.movedOn = await movesOn(page, playing);
  result.stopped = await sound(page, stopped);
}

runSession(async (page, result, args) => {
  const [url, mode, ...ids] = args;
  result.console = [];
  page.on('console', ({ type, text }) => { if (type === 'error' || type === 'warning') result.console.push(text); });
  const heard = await recordTimersAndMedia(page);
  if (mode === 'first-click') await firstClick(page, heard, result, url, ...ids);
  else await markerPassed(page, heard, result, url, ...ids);
});
