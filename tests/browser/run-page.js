// Loads one generated page in a browser engine (engines.js) and prints what happened as
// one JSON object: script errors, failed requests, dialogs, pictures that raised an error
// event, the stage table's box, the loading state and the column timers that ran.
//
//   node run-page.js --serve <folder> <page?query>   serve the folder on a loopback port
//   node run-page.js --url <address>                 open the address (a file URL)
//   --engine=chromium|firefox|webkit                 the engine (Chromium if not given)
'use strict';

const { engineArgument, launch } = require('./engines');
const { PLAY_TIMEOUT, openPage, waitOnPageClock } = require('./page-waits');
const { serve } = require('./site-server');

// Runs in the page before its own scripts: records every script error, even those the
// page's own window.onerror swallows, and every timer given as script text (the column
// chain and the end actions), noting when it runs.
function instrument() {
  window.__errors = [];
  window.__timersSet = [];
  window.__timersRan = [];
  window.addEventListener('error', (e) => {
    if (e instanceof ErrorEvent) window.__errors.push(String(e.message) + ' at ' + e.filename + ':' + e.lineno);
  }, true);
  const original = window.setTimeout;
  window.setTimeout = function (handler, ms, ...rest) {
    if (typeof handler !== 'string') return original.call(window, handler, ms, ...rest);
    const code = handler;
    window.__timersSet.push(code);
    return original.call(window, () => {
      window.__timersRan.push(code);
      (0, eval)(code);
    }, ms);
  };
}

async function main() {
  const { engine: engineName, args } = engineArgument(process.argv.slice(2));
  let server = null;
  let url;
  if (args[0] === '--serve' && args.length === 3) {
    server = await serve(args[1]);
    url = 'http://127.0.0.1:' + server.address().port + '/' + args[2];
  } else if (args[0] === '--url' && args.length === 2) {
    url = args[1];
  } else {
    throw new Error('usage: run-page.js --serve <folder> <page> | --url <address> [--engine=chromium|firefox|webkit]');
  }

  const result = { url, engine: engineName, pageErrors: [], consoleErrors: [], failedRequests: [], dialogs: [] };
  let engine;
  try {
    engine = await launch(engineName);
  } catch (e) {
    if (server) server.close();
    throw e;
  }
  try {
    const page = await engine.newPage();
    page.on('scripterror', (message) => result.pageErrors.push(message));
    page.on('consoleerror', (message) => result.consoleErrors.push(message));
    page.on('requestfailed', (r) => result.failedRequests.push(r.url));
    page.on('response', (r) => { if (r.status >= 400) result.failedRequests.push(r.status + ' ' + r.url); });
    page.on('dialog', (d) => result.dialogs.push({ type: d.type, message: d.message }));
    await page.addInitScript(instrument);
    await openPage(page, url, 'load');
    result.finished = await page
      .waitForFunction(() => window.chargementfait === '1' && window.finjouer === true, null, { timeout: PLAY_TIMEOUT })
      .then(() => true, () => false);
    // Timers of the last column may still be due; let them run before reading the state.
    await waitOnPageClock(page, 200);
    Object.assign(result, await page.evaluate(() => {
      const stage = document.getElementById('tab0');
      const box = stage ? stage.getBoundingClientRect() : null;
      const loading = document.getElementById('ocharge');
      return {
        scriptErrors: window.__errors,
        timersSet: window.__timersSet,
        timersRan: window.__timersRan,
        chargementfait: window.chargementfait,
        finjouer: window.finjouer,
        sharedScriptLoaded: typeof window.chargement === 'function' && typeof window.testnavig === 'function',
        coldepart: String(window.coldepart),
        window: { width: window.innerWidth, height: window.innerHeight },
        stage: box ? { left: box.left, top: box.top, width: box.width, height: box.height } : null,
        loadingHidden: loading ? getComputedStyle(loading).visibility === 'hidden' : null,
        stageBackground: stage ? getComputedStyle(stage).backgroundImage : null,
      };
    }));
    result.pictureErrors = (await page.pictureErrors()).filter((p) => !p.recovered).map((p) => p.picture);
  } finally {
    await engine.close();
    if (server) server.close();
  }
  process.stdout.write(JSON.stringify(result) + '\n');
}

main().catch((e) => {
  process.stderr.write(String(e && e.stack || e) + '\n');
  process.exit(1);
});
