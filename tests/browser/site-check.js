// Checks a whole generated site in a browser engine (Chromium, Firefox or WebKit, see
// engines.js), page by page, as a visitor would meet it: the page loads without a script
// error, without asking for a file that is not there and without a picture that raises an
// error event, its timeline plays to its last column with every element
// visible from its step and hidden from its disappear marker on (once the effect it
// leaves with has played), and every link and
// every click action leads to a page or file of the site (or to an address the project
// names on purpose).
//
//   node site-check.js --serve <folder> <manifest.json>   the site on a loopback server
//   node site-check.js --files <folder> <manifest.json>   the pages by their file URLs
//   --engine=chromium|firefox|webkit                       the engine (Chromium if not given)
//
// The manifest, written by the test from the project's records:
//   { "query": "?a=u&b=FFFFFF",            appended to each page's address
//     "external": ["https://..."],         addresses outside the site that are meant
//     "roots": ["/path"],                  folders outside the site folder whose files a
//                                          preview may use (the project's media)
//     "pages": [ { "file": "accueil.html",
//                  "lastColumn": 3,
//                  "elements": [ { "id": "66", "column": 2, "hiddenAt": 3 | null } ],
//                  "sounds": ["62"],                  the sound elements, which show nothing
//                  "background": { "kind": "colour", "colour": "FF8000" } | { "kind":
//                                "gradient" } | { "kind": "picture" } | null } ] }
//                                                     what the page's last background shows
//
// Each page is also opened as the first page viewed (no address query): a current browser
// must run it without an alert, and show its background.
//
// A page that leaves by itself (an end action, a variables jump) or by a click is held where
// it is: the navigation is recorded and stopped, so the rest of the page is checked too.
// Where a page leaves for another page of the site with variables in the address (e to i),
// that page is opened with the address and must read each variable as it was sent.
//
// Prints one JSON object { "problems": [ { "page", "kind", "detail" } ], "left": [ { "page",
// "to" } ] }; the kinds are "script error", "missing file", "outside the site", "not
// played", "never visible", "visible after its marker", "variables not passed", "alert",
// "background not shown", "sound visible" and "picture error".
'use strict';

const fs = require('fs');
const path = require('path');
const { pathToFileURL, fileURLToPath } = require('url');
const { engineArgument, launch } = require('./engines');
const { PLAY_TIMEOUT, openPage, waitOnPageClock } = require('./page-waits');
const { serve } = require('./site-server');

// The page's own timers run this many times faster, so a long timeline plays in moments;
// their order is kept.
const SPEED = 10;

// Runs in the page before its own scripts. Records script errors (also those the page's
// own handlers swallow), speeds the timers up, takes a snapshot of the watched elements'
// visibility before each column starts (the state at the end of the previous column),
// records window.open and window.close and keeps the alert boxes from stopping the play.
function instrument([watched, speed]) {
  window.__errors = [];
  window.__opened = [];
  window.__snapshots = {};
  window.__columnsRun = [1];
  window.__pending = new Set();
  window.addEventListener('error', (e) => {
    if (e instanceof ErrorEvent) window.__errors.push(String(e.message) + ' at ' + e.filename + ':' + e.lineno);
  }, true);
  window.__visible = (id) => {
    const inner = document.getElementById(id);
    const outer = document.getElementById('o' + id);
    const shown = (el) => !!el && el.checkVisibility({ visibilityProperty: true });
    return shown(inner) && (outer === null || shown(outer));
  };
  // An element on its way out plays its effect backwards and is hidden at the effect's
  // end. Seen leaving in a snapshot, how that effect ended is recorded: run out with the
  // element hidden or still visible, or cut short by a step that hid the element at once
  // or showed it again.
  window.__leaving = [];
  window.__leavingAt = {};
  const leavingRun = (id) => {
    const box = document.getElementById('o' + id);
    const run = box && box.zatoEffect;
    return run && run.playState !== 'idle' && run.effect && run.effect.getTiming().direction === 'reverse' ? run : null;
  };
  const followLeaving = (id, run) => {
    const entry = { id, outcome: null };
    run.addEventListener('finish', () => {
      entry.outcome = window.__visible(id) ? 'ended visible' : 'ended hidden';
    });
    run.addEventListener('cancel', () => {
      if (entry.outcome === null) entry.outcome = window.__visible(id) ? 'shown again' : 'hidden';
    });
    // Run out already: its end is judged after the next frame, which delivers the
    // finish the page's script waits for.
    if (run.playState === 'finished') requestAnimationFrame(() => setTimeout(() => {
      if (entry.outcome === null) entry.outcome = window.__visible(id) ? 'ended visible' : 'ended hidden';
    }, 0));
    window.__leaving.push(entry);
    return window.__leaving.length - 1;
  };
  window.__snapshot = (label) => {
    const state = {};
    const leaving = {};
    for (const id of watched) {
      state[id] = window.__visible(id);
      const run = state[id] ? leavingRun(id) : null;
      if (run) leaving[id] = followLeaving(id, run);
    }
    window.__snapshots[label] = state;
    window.__leavingAt[label] = leaving;
  };
  // Each column function, once the page has defined it, notes that its column starts and
  // takes the snapshot first, however it is called (the chain, a jump, an end action).
  const countColumns = () => {
    for (let n = 1; n <= 50; ++n) {
      const name = 'GoToCOL' + n;
      const column = window[name];
      if (typeof column !== 'function' || column.__counted) continue;
      const counted = function (...args) {
        window.__snapshot('before ' + n);
        window.__columnsRun.push(n);
        return column.apply(this, args);
      };
      counted.__counted = true;
      window[name] = counted;
    }
  };
  const original = window.setTimeout;
  window.setTimeout = function (handler, ms, ...rest) {
    countColumns();
    const delay = Math.floor((Number(ms) || 0) / speed);
    // The timeline's timers are texts of script; the shared script's own loops (motions,
    // the character's keys) pass functions and are not waited for.
    if (typeof handler !== 'string') return original.call(window, handler, delay, ...rest);
    const timer = original.call(window, () => {
      window.__pending.delete(timer);
      (0, eval)(handler);
    }, delay);
    window.__pending.add(timer);
    return timer;
  };
  const originalClear = window.clearTimeout;
  window.clearTimeout = function (timer) {
    window.__pending.delete(timer);
    originalClear.call(window, timer);
  };
  window.open = function (address) {
    window.__opened.push(String(address));
    return null;
  };
  // A page that closes itself would end the check of the rest of it; a print dialog
  // would stop the play.
  window.close = function () {
    window.__closed = true;
  };
  window.print = function () {
    window.__printed = (window.__printed || 0) + 1;
  };
  // Going back or forward leaves for wherever the visitor came from, which is no page of
  // the site here (the check opens each page afresh): the page stays.
  for (const step of ['go', 'back', 'forward']) history[step] = function () {};
  // A mail address given to the page's location would go to a mail program, the page
  // staying; the headless browser would blank the page instead. The page's mail action
  // reaches its location through window.parent, which is replaceable: the mail address is
  // recorded as a request of the page and the page stays.
  window.__mailed = [];
  const self = window;
  const parent = new Proxy(window, {
    get(target, key) {
      const value = Reflect.get(target, key);
      return typeof value === 'function' ? value.bind(target) : value;
    },
    set(target, key, value) {
      if (key === 'location' && /^\s*mailto:/i.test(String(value))) {
        self.__mailed.push(String(value));
        return true;
      }
      return Reflect.set(target, key, value);
    },
  });
  Object.defineProperty(window, 'parent', { get: () => parent, configurable: true });
}

// The five variables an address carries (parameters e to i), as the sender meant them.
function sentVariables(url) {
  const query = new URL(url).search.substring(1).split('&');
  const byName = {};
  for (const part of query) {
    const cut = part.indexOf('=');
    if (cut > 0) byName[part.substring(0, cut)] = part.substring(cut + 1);
  }
  if (!('e' in byName)) return null;
  return ['e', 'f', 'g', 'h', 'i'].map((n) => {
    const raw = byName[n] || '';
    try {
      return decodeURIComponent(raw);
    } catch (e) {
      return raw;
    }
  });
}

// The five page variables a page read from its address.
function pageVariables() {
  return [window.var1, window.var2, window.var3, window.var4, window.var5].map(String);
}

function readManifest(file) {
  const manifest = JSON.parse(fs.readFileSync(file, 'utf8'));
  manifest.query = manifest.query || '';
  manifest.external = manifest.external || [];
  manifest.roots = (manifest.roots || []).map((r) => path.resolve(r));
  return manifest;
}

// Where an address leads: 'site' with the file it names, 'external', or 'harmless'
// (script, mail, print).
function classify(address, base, site) {
  let url;
  try {
    url = new URL(address, base);
  } catch (e) {
    return { kind: 'outside', why: 'not an address: ' + address };
  }
  // chrome-error: is the browser's own page for a failed load, reported where it failed.
  if (['javascript:', 'mailto:', 'about:', 'chrome-error:', 'data:'].includes(url.protocol))
    return { kind: 'harmless' };
  if (site.origin && url.origin === site.origin) {
    const file = path.resolve(site.folder, '.' + decodeURIComponent(url.pathname));
    return { kind: 'site', file };
  }
  if (!site.origin && url.protocol === 'file:') return { kind: 'site', file: fileURLToPath(url) };
  return { kind: 'external', url: url.href };
}

function insideFolder(file, folder) {
  const root = path.resolve(folder);
  return file === root || file.startsWith(root + path.sep);
}

// The first navigation of the page's main frame is the page itself; every later one is
// the page leaving: `onLeave` hears of it and the navigation is stopped, the page staying
// as it was. Only web and file addresses are held: a mail address is left to the browser,
// which keeps the page as a mail program would (a held one would end the page).
// Nothing leaves the machine: a request to another host is refused (and judged by
// checkPage with the page's targets).
function guardPage(page, site, onLeave) {
  let navigations = 0;
  return page.route((r) => {
    const url = new URL(r.url);
    if (/^https?:$/.test(url.protocol) && !(site.origin && r.url.startsWith(site.origin + '/'))) return 'block';
    if (!/^(https?|file):$/.test(url.protocol) || !r.navigation || navigations++ === 0) return 'continue';
    onLeave(r.url);
    return 'hold';
  });
}

// Whether the stage's background layer shows what the page's background element chose.
function backgroundShown(expected, style) {
  if (expected.kind === 'gradient') return style.image.startsWith('linear-gradient(');
  if (expected.kind === 'picture') return style.image.startsWith('url(');
  const rgb = [0, 2, 4].map((k) => parseInt(expected.colour.substring(k, k + 2), 16));
  return style.colour === 'rgb(' + rgb.join(', ') + ')';
}

// The page as the first page viewed: opened without a query, played to its end.
async function checkFirstView(engine, site, entry, report) {
  const page = await engine.newPage();
  await page.addInitScript(instrument, [[], SPEED]);
  page.on('dialog', (d) => report('alert', d.message));
  await guardPage(page, site, () => {});
  // Its media may still be loading: the play, not the load, is what is waited for.
  await openPage(page, site.base + encodeURI(entry.file), 'domcontentloaded');
  await page
    .waitForFunction(() => window.finjouer === true && window.__pending.size === 0, null, { timeout: PLAY_TIMEOUT })
    .catch(() => {});
  if (entry.background) {
    const style = await page.evaluate(() => {
      const layer = document.getElementById('ofond');
      const computed = layer ? getComputedStyle(layer) : null;
      return computed ? { colour: computed.backgroundColor, image: computed.backgroundImage } : { colour: '', image: '' };
    });
    if (!backgroundShown(entry.background, style))
      report('background not shown', JSON.stringify(entry.background) + ' shows as ' + JSON.stringify(style));
  }
  await page.close();
}

async function checkPage(engine, site, manifest, entry, problems) {
  const report = (kind, detail) => problems.push({ page: entry.file, kind, detail });
  await checkFirstView(engine, site, entry, report);
  const watched = entry.elements.map((e) => e.id);
  const page = await engine.newPage();
  await page.addInitScript(instrument, [watched, SPEED]);
  const requested = [];
  page.on('scripterror', (message) => report('script error', message));
  page.on('dialog', (d) => {
    // A question the page asks is left unanswered, as a visitor may; an alert is a fault.
    if (d.type === 'alert') report('alert', d.message);
  });
  page.on('requestfailed', (r) => {
    // A navigation the check itself stopped is not a missing file; a request to another
    // host is refused on purpose and judged with the targets below. Loads cut short by
    // the check's own navigation are not missing files either; a missing file is answered
    // 404 (below) or fails as not found.
    if (r.byCheck || r.cutShort) return;
    report('missing file', r.url + ' (' + r.why + ')');
  });
  page.on('response', (r) => {
    if (r.status >= 400) report('missing file', r.status + ' ' + r.url);
  });
  // The site's icon is asked for by the browser, not by the page.
  page.on('request', (r) => { if (!(site.origin && r.url === site.origin + '/favicon.ico')) requested.push(r.url); });

  const leaves = [];
  await guardPage(page, site, (url) => leaves.push({ url }));

  const address = site.base + encodeURI(entry.file) + manifest.query;
  await openPage(page, address, 'load');
  const played = await page
    .waitForFunction(() => window.finjouer === true && window.__pending.size === 0, null, { timeout: PLAY_TIMEOUT })
    .then(() => true, () => false);
  // The page's timers here run SPEED times sooner, the check's wait among them.
  await waitOnPageClock(page, 100 * SPEED);
  await page.evaluate(() => window.__snapshot('end'));
  // The disappearing effects seen playing run on the page's own clock: their ends are
  // waited for.
  await page
    .waitForFunction(() => window.__leaving.every((e) => e.outcome !== null), null, { timeout: PLAY_TIMEOUT })
    .catch(() => {});
  const state = await page.evaluate(() => ({
    errors: window.__errors,
    snapshots: window.__snapshots,
    leavingAt: window.__leavingAt,
    leaving: window.__leaving.map((e) => e.outcome),
    columnsRun: window.__columnsRun,
  }));
  for (const e of state.errors) report('script error', e);
  // A picture with an empty, broken or missing address raises an error event. One the
  // page makes good on (a metafile, shown by its rendering) is no fault.
  for (const p of await page.pictureErrors()) if (!p.recovered) report('picture error', p.picture);
  const lastRun = Math.max(...state.columnsRun);
  if (!played || lastRun < entry.lastColumn)
    report('not played', 'the timeline stopped at column ' + lastRun + ' of ' + entry.lastColumn);

  // The state at the end of column k is the snapshot taken before column k + 1 started,
  // or the end state for the last column that ran.
  const labelOf = (k) => (k >= lastRun ? 'end' : 'before ' + (k + 1));
  // An element leaving at a column's end is gone once its effect has hidden it.
  const leftBy = (label, id) => {
    const k = (state.leavingAt[label] || {})[id];
    return k === undefined ? null : state.leaving[k] || 'still playing';
  };
  for (const e of entry.elements) {
    for (let k = e.column; k <= lastRun; ++k) {
      const label = labelOf(k);
      const snapshot = state.snapshots[label];
      if (!snapshot) continue;
      const hidden = e.hiddenAt !== null && e.hiddenAt !== undefined && k >= e.hiddenAt;
      if (!hidden && !snapshot[e.id]) {
        report('never visible', 'element ' + e.id + ' of column ' + e.column + ' is not visible at the end of column ' + k);
        break;
      }
      const leaving = leftBy(label, e.id);
      if (hidden && snapshot[e.id] && !['ended hidden', 'hidden'].includes(leaving)) {
        report('visible after its marker', 'element ' + e.id + ' is still visible at the end of column ' + k +
               (leaving ? ' (its disappearing effect: ' + leaving + ')' : ''));
        break;
      }
    }
  }

  // A sound plays with nothing to see: no player, no plug-in box.
  const seen = await page.evaluate((sounds) => sounds.filter((id) => {
    const el = document.getElementById('t' + id);
    if (!el) return false;
    const box = el.getBoundingClientRect();
    return box.width * box.height > 0 && el.checkVisibility({ visibilityProperty: true });
  }), entry.sounds || []);
  for (const id of seen) report('sound visible', 'sound ' + id);

  // Links and click actions: where the page went or what it opened must be part of the
  // site.
  // The links, and the targets of the old browser's right-click menu, are read; what a
  // visitor can click (the visible elements with a click handler) is clicked.
  const targets = await page.evaluate(() => [
    ...Array.from(document.querySelectorAll('a[href], area[href]')).map((a) => a.getAttribute('href')),
    ...Array.from(document.querySelectorAll('.menuitems[url]')).map((m) => m.getAttribute('url')),
  ]);
  const markClickable = () => Array.from(document.querySelectorAll('[onclick]'))
    .filter((el) => el.checkVisibility({ visibilityProperty: true }))
    .map((el, i) => {
      el.setAttribute('data-site-check', String(i));
      return String(i);
    });
  const clickable = await page.evaluate(markClickable);
  for (const mark of clickable) {
    await page.evaluate((m) => {
      const el = document.querySelector('[data-site-check="' + m + '"]');
      if (el) el.click();
    }, mark).catch(() => {});
  }
  // What the clicks set going (timers of the page's own, navigations held by the route)
  // has a moment to happen.
  await waitOnPageClock(page, 300 * SPEED).catch(() => {});
  for (const leave of leaves) targets.push(leave.url);
  targets.push(...await page.evaluate(() => [...window.__opened, ...window.__mailed]).catch(() => []));
  for (const url of requested) targets.push(url);

  for (const target of targets) {
    const where = classify(target, page.url(), site);
    if (where.kind === 'harmless') continue;
    if (where.kind === 'outside') report('outside the site', where.why);
    else if (where.kind === 'external') {
      if (!manifest.external.some((x) => where.url === new URL(x).href))
        report('outside the site', where.url);
    } else if (![site.folder, ...manifest.roots].some((root) => insideFolder(where.file, root)))
      report('outside the site', target);
    else if (!fs.existsSync(where.file)) report('missing file', target);
  }
  await page.close();
  await checkArrivals(engine, site, entry, leaves, report);
  return leaves.map((l) => ({ page: entry.file, to: l.url }));
}

// Each page of the site that the page left for with variables, opened with the address it
// was sent: it must read each variable as it was sent.
async function checkArrivals(engine, site, entry, leaves, report) {
  const seen = new Set();
  for (const leave of leaves) {
    if (seen.has(leave.url)) continue;
    seen.add(leave.url);
    const where = classify(leave.url, leave.url, site);
    const sent = where.kind === 'site' ? sentVariables(leave.url) : null;
    if (!sent || !fs.existsSync(where.file)) continue;
    const page = await engine.newPage();
    // Only what the arrival's head read from its address counts: it goes nowhere further.
    await guardPage(page, site, () => {});
    const arrived = await openPage(page, leave.url, 'load')
      .then(() => page.evaluate(pageVariables), () => null);
    await page.close();
    if (!arrived) continue;
    for (let k = 0; k < 5; ++k)
      if (arrived[k] !== sent[k])
        report('variables not passed', 'variable ' + (k + 1) + ' sent as "' + sent[k] + '" arrived as "' +
               arrived[k] + '" at ' + leave.url);
  }
}

async function main() {
  const { engine: engineName, args } = engineArgument(process.argv.slice(2));
  const [mode, folder, manifestFile] = args;
  if (!['--serve', '--files'].includes(mode) || !folder || !manifestFile)
    throw new Error('usage: site-check.js --serve|--files <folder> <manifest.json> [--engine=chromium|firefox|webkit]');
  const manifest = readManifest(manifestFile);
  const site = { folder: path.resolve(folder) };
  let server = null;
  if (mode === '--serve') {
    server = await serve(site.folder);
    site.origin = 'http://127.0.0.1:' + server.address().port;
    site.base = site.origin + '/';
  } else {
    site.base = pathToFileURL(site.folder + path.sep).href;
  }

  let engine;
  try {
    engine = await launch(engineName);
  } catch (e) {
    if (server) server.close();
    throw e;
  }
  const problems = [];
  const left = [];
  try {
    for (const entry of manifest.pages) left.push(...await checkPage(engine, site, manifest, entry, problems));
  } finally {
    await engine.close();
    if (server) server.close();
  }
  const seen = new Set();
  const unique = problems.filter((p) => {
    const key = JSON.stringify(p);
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
  process.stdout.write(JSON.stringify({ problems: unique, left }) + '\n');
}

main().catch((e) => {
  process.stderr.write(String(e && e.stack || e) + '\n');
  process.exit(1);
});
