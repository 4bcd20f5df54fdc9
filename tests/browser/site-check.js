// Checks a whole generated site in the system's headless Chromium, page by page, as a
// visitor would meet it: the page loads without a script error and without asking for a
// file that is not there, its timeline plays to its last column with every element
// visible from its step and hidden from its disappear marker on, and every link and
// every click action leads to a page or file of the site (or to an address the project
// names on purpose).
//
//   node site-check.js --serve <folder> <manifest.json>   the site on a loopback server
//   node site-check.js --files <folder> <manifest.json>   the pages by their file URLs
//
// The manifest, written by the test from the project's records:
//   { "query": "?a=u&b=FFFFFF",            appended to each page's address
//     "external": ["https://..."],         addresses outside the site that are meant
//     "roots": ["/path"],                  folders outside the site folder whose files a
//                                          preview may use (the project's media)
//     "pages": [ { "file": "accueil.html",
//                  "lastColumn": 3,
//                  "elements": [ { "id": "66", "column": 2, "hiddenAt": 3 | null } ] } ] }
//
// Prints one JSON object { "problems": [ { "page", "kind", "detail" } ] }; the kinds are
// "script error", "missing file", "outside the site", "not played", "never visible" and
// "visible after its marker".
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL, fileURLToPath } = require('url');
const { chromium } = require('playwright-core');
const { serve } = require('./site-server');

const CHROMIUM = '/usr/bin/chromium';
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
  window.__snapshot = (label) => {
    const state = {};
    for (const id of watched) state[id] = window.__visible(id);
    window.__snapshots[label] = state;
  };
  const original = window.setTimeout;
  window.setTimeout = function (handler, ms, ...rest) {
    const delay = Math.floor((Number(ms) || 0) / speed);
    if (typeof handler !== 'string') return original.call(window, handler, delay, ...rest);
    const code = handler;
    const column = /^\s*GoToCOL(\d+)\(/.exec(code);
    const timer = original.call(window, () => {
      window.__pending.delete(timer);
      if (column) {
        const n = Number(column[1]);
        window.__snapshot('before ' + n);
        window.__columnsRun.push(n);
      }
      (0, eval)(code);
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
  // A page that closes itself would end the check of the rest of it.
  window.close = function () {
    window.__closed = true;
  };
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

async function checkPage(context, site, manifest, entry, problems) {
  const report = (kind, detail) => problems.push({ page: entry.file, kind, detail });
  const watched = entry.elements.map((e) => e.id);
  const page = await context.newPage();
  await page.addInitScript(instrument, [watched, SPEED]);
  const requested = [];
  page.on('pageerror', (e) => report('script error', String(e.message)));
  page.on('dialog', (d) => d.dismiss().catch(() => {}));
  page.on('requestfailed', (r) => {
    // A navigation the check itself stopped is not a missing file.
    // A request to another host is refused on purpose and judged with the targets below.
    const why = r.failure() ? r.failure().errorText : '';
    // Loads cut short by the check's own navigation are not missing files; a missing
    // file is answered 404 (below) or fails with ERR_FILE_NOT_FOUND.
    if (/ERR_ABORTED|ERR_HTTP_RESPONSE_CODE_FAILURE/.test(why)) return;
    if (/ERR_BLOCKED_BY_CLIENT/.test(why)) return;
    report('missing file', r.url() + ' (' + why + ')');
  });
  page.on('response', (r) => {
    if (r.status() >= 400) report('missing file', r.status() + ' ' + r.url());
  });
  page.on('request', (r) => requested.push(r.url()));

  const address = site.base + encodeURI(entry.file) + manifest.query;
  await page.goto(address, { waitUntil: 'load', timeout: 30000 });
  const played = await page
    .waitForFunction(() => window.finjouer === true && window.__pending.size === 0, null, { timeout: 60000 })
    .then(() => true, () => false);
  await page.waitForTimeout(100);
  await page.evaluate(() => window.__snapshot('end'));
  const state = await page.evaluate(() => ({
    errors: window.__errors,
    snapshots: window.__snapshots,
    columnsRun: window.__columnsRun,
  }));
  for (const e of state.errors) report('script error', e);
  const lastRun = Math.max(...state.columnsRun);
  if (!played || lastRun < entry.lastColumn)
    report('not played', 'the timeline stopped at column ' + lastRun + ' of ' + entry.lastColumn);

  // The state at the end of column k is the snapshot taken before column k + 1 started,
  // or the end state for the last column that ran.
  const endOf = (k) => (k >= lastRun ? state.snapshots.end : state.snapshots['before ' + (k + 1)]);
  for (const e of entry.elements) {
    for (let k = e.column; k <= lastRun; ++k) {
      const snapshot = endOf(k);
      if (!snapshot) continue;
      const hidden = e.hiddenAt !== null && e.hiddenAt !== undefined && k >= e.hiddenAt;
      if (!hidden && !snapshot[e.id]) {
        report('never visible', 'element ' + e.id + ' of column ' + e.column + ' is not visible at the end of column ' + k);
        break;
      }
      if (hidden && snapshot[e.id]) {
        report('visible after its marker', 'element ' + e.id + ' is still visible at the end of column ' + k);
        break;
      }
    }
  }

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
  let current = page.url();
  for (const mark of clickable) {
    const navigation = page.waitForEvent('framenavigated', { timeout: 1500 }).then((f) => f.url(), () => null);
    await page.evaluate((m) => {
      const el = document.querySelector('[data-site-check="' + m + '"]');
      if (el) el.click();
    }, mark).catch(() => {});
    const went = await navigation;
    if (went && went !== current) {
      targets.push(went);
      await page.goto(address, { waitUntil: 'load', timeout: 30000 });
      await page.waitForFunction(() => window.finjouer === true && window.__pending.size === 0, null, { timeout: 60000 })
        .catch(() => {});
      await page.evaluate(markClickable);
      current = page.url();
    }
  }
  targets.push(...await page.evaluate(() => window.__opened).catch(() => []));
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
}

async function main() {
  const [mode, folder, manifestFile] = process.argv.slice(2);
  if (!['--serve', '--files'].includes(mode) || !folder || !manifestFile)
    throw new Error('usage: site-check.js --serve|--files <folder> <manifest.json>');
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

  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stelvane-site-check-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    viewport: { width: 1024, height: 768 },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=no-user-gesture-required'],
  });
  // Nothing leaves the machine: a request to another host is recorded by checkPage and
  // answered here with a refusal.
  await context.route(/^https?:\/\//, (route) => {
    const url = route.request().url();
    if (site.origin && url.startsWith(site.origin + '/')) return route.continue();
    return route.abort('blockedbyclient');
  });
  const problems = [];
  try {
    for (const entry of manifest.pages) await checkPage(context, site, manifest, entry, problems);
  } finally {
    await context.close();
    if (server) server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const seen = new Set();
  const unique = problems.filter((p) => {
    const key = JSON.stringify(p);
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
  process.stdout.write(JSON.stringify({ problems: unique }) + '\n');
}

main().catch((e) => {
  process.stderr.write(String(e && e.stack || e) + '\n');
  process.exit(1);
});
