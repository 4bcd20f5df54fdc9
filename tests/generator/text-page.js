// Opens a generated page with texts and click zones in a browser engine, lets it play,
// and reports every text box (its place against the stage, its lines, its colour), the
// colour of one text while the mouse is over it and after, then where the browser goes
// when the mouse passes over one zone and when another zone is clicked. One JSON object
// on standard output.
//
//   node text-page.js <page address> <id of the hover-colour text> <id of the hover zone> <id of the click zone>
'use strict';

const { leaves, openAndPlay, runSession, waitOnPageClock } = require('./page-session');

async function centre(page, id) {
  return page.evaluate((i) => {
    const b = document.getElementById(i).getBoundingClientRect();
    return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
  }, id);
}

function colourOf(page, id) {
  return page.evaluate((i) => getComputedStyle(document.getElementById(i)).color, id);
}

// Where the browser goes when `act` runs; false when it stays.
async function goesTo(page, act) {
  const navigation = leaves(page);
  await act();
  return (await navigation) ? page.url() : false;
}

runSession(async (page, result, args) => {
  const [url, hoverText, hoverZone, clickZone] = args;
  result.finished = await openAndPlay(page, url);
  Object.assign(result, await page.evaluate(() => {
    const stage = document.getElementById('tab0').getBoundingClientRect();
    const texts = {};
    for (const inner of document.querySelectorAll('div[class^="text"]')) {
      const b = document.getElementById('o' + inner.id).getBoundingClientRect();
      const lines = inner.querySelector('span');
      const l = lines.getBoundingClientRect();
      texts[inner.id] = {
        lines: lines.innerText.split('\n').filter((s) => s !== ''),
        left: b.left - stage.left, top: b.top - stage.top, width: b.width, height: b.height,
        linesInside: l.left >= b.left - 0.5 && l.top >= b.top - 0.5 && l.left < b.right && l.top < b.bottom,
        visible: getComputedStyle(inner).visibility === 'visible',
        colour: getComputedStyle(inner).color,
        align: getComputedStyle(inner).textAlign,
      };
    }
    return {
      texts,
      zones: Array.from(document.querySelectorAll('div[id^="o"]'))
        .filter((d) => /^o\d+$/.test(d.id) && d.querySelector('table')).map((d) => d.id.substring(1)),
      coefl: window.coefl, coefh: window.coefh, tabgauche: window.tabgauche, tabhaut: window.tabhaut,
      // The elements of the authors' own markup in the lines, with their text.
      authorTags: Array.from(document.querySelectorAll('div[class^="text"] *:not(span):not(br):not(div):not(script)'))
        .map((e) => e.tagName + ':' + e.textContent),
    };
  }));

  let p = await centre(page, hoverText);
  await page.move(p.x, p.y);
  await waitOnPageClock(page, 100);
  result.hoverColour = await colourOf(page, hoverText);
  await page.move(1, 1);
  await waitOnPageClock(page, 100);
  result.afterHoverColour = await colourOf(page, hoverText);

  p = await centre(page, hoverZone);
  result.afterHover = await goesTo(page, () => page.move(p.x, p.y));
  await openAndPlay(page, url);
  p = await centre(page, clickZone);
  result.afterClick = await goesTo(page, () => page.click(p.x, p.y));
});
