// One way to drive each of the three browser engines a visitor may use, so that a check is
// written once and run in any of them:
//
//   chromium  the system's Chromium (/usr/bin/chromium) through playwright-core
//   firefox   Debian's Firefox ESR (/usr/bin/firefox-esr) through puppeteer-core over
//             WebDriver BiDi
//   webkit    WebKitGTK's MiniBrowser on a display of its own (Xvfb), driven through the
//             engine's remote web inspector (WEBKIT_INSPECTOR_SERVER): the inspector runs
//             scripts in the page, reports script errors, requests and their failures, holds
//             or refuses requests and takes pictures of the page; clicks and keys are real
//             input events of the display (xdotool), as a visitor's are.
//
// Each engine runs with its default settings (its own autoplay policy, no test-only flag).
// An engine that cannot start throws with the reason: the check fails, it is never skipped.
//
//   const engine = await launch('firefox');
//   const page = await engine.newPage();
//   page.on('scripterror', (message) => ...);           an uncaught script error
//   page.on('consoleerror', (message) => ...);          an error the console shows (the
//                                                       page's console.error, a failed load)
//   page.on('request', (r) => ...);                     r: { url, navigation, type }
//   page.on('requestfinished' | 'requestfailed', (r) => ...);   requestfailed: r.why, r.byCheck
//   page.on('response', (r) => ...);                    r: { url, status }
//   page.on('dialog', (d) => ...);                      d: { type, message }; dismissed
//   page.on('console', (m) => ...);                     m: { type, text }: every message the
//                                                       page writes to its console (heard
//                                                       without running anything in the page)
//   page.on('committed', (url) => ...);                 the window holds a new document
//   await page.addInitScript(fn, arg);                  before each document's own scripts
//   await page.route((r) => 'continue' | 'block' | 'hold');   block: refused as by a filter;
//                                                       hold: the page stays where it is
//   await page.goto(url);                               returns once the address is committed
//   await page.evaluate(fn, arg); await page.waitForFunction(fn, arg, { timeout, polling });
//   await page.click(x, y); await page.clickElement(selector); await page.press('Enter');
//   await page.move(x, y);                              the pointer over the point, no click
//   Input through click, clickElement and press is a visitor's touch (user activation).
//   So is page.evaluate in Chromium and Firefox, which their drivers run as a user gesture:
//   a check of what a page may do before the visitor's first touch runs no script in it
//   before that touch, and listens to its console instead.
//   await page.screenshot({ x, y, width, height });     PNG bytes
//   await page.pictureErrors();                         pictures that raised an error event:
//                                                       [{ picture, recovered }]
//   await page.close(); await engine.close();
'use strict';

const { spawn, execFile } = require('child_process');
const { EventEmitter } = require('events');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { LOAD_TIMEOUT } = require('./page-waits');

const ENGINES = ['chromium', 'firefox', 'webkit'];
const VIEWPORT = { width: 1024, height: 768 };
const CHROMIUM = '/usr/bin/chromium';
const FIREFOX = '/usr/bin/firefox-esr';
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const WEBKIT_DRIVER = '/usr/bin/WebKitWebDriver';

// Runs in every page before its own scripts, in every engine: notes each picture that
// raises an error event (a broken or empty address), which no engine reports otherwise.
function watchPictures() {
  window.__pictureErrors = [];
  window.addEventListener('error', (e) => {
    const t = e.target;
    if (t && t.tagName === 'IMG') window.__pictureErrors.push({ element: t, src: t.getAttribute('src') });
  }, true);
}

// Runs in the page: each picture that raised an error event, and whether the page made
// good on it (gave it another address that has loaded since, as a page does that offers a
// rendering in place of a format the browser cannot read).
function pictureErrorsOf() {
  return (window.__pictureErrors || []).map(({ element, src }) => ({
    picture: (src === null ? 'no src' : 'src="' + src + '"') + (element.id ? ' (id ' + element.id + ')' : ''),
    recovered: element.getAttribute('src') !== src && element.complete && element.naturalWidth > 0,
  }));
}

function scriptOf(fn, arg) {
  return '(' + fn.toString() + ')(' + (arg === undefined ? '' : JSON.stringify(arg)) + ');';
}

function needFile(file, why) {
  if (!fs.existsSync(file)) throw new Error(file + ' is missing: ' + why + ' (scripts/install-deps.sh --tests)');
}

function needModule(name) {
  try {
    return require(name);
  } catch (e) {
    throw new Error(name + ' is missing: run npm ci in tests/browser (' + e.message + ')');
  }
}

// Waits, on a loaded machine, for a condition the page itself tells; polls the page from
// here (`evaluate`: page.evaluate), with none of the page's own timers. Exported for the
// pages whose timers a check holds, where an engine's waitForFunction would stand still.
async function pollUntil(evaluate, fn, arg, options = {}) {
  const timeout = options.timeout === undefined ? 30000 : options.timeout;
  const polling = options.polling || 100;
  const until = Date.now() + timeout;
  for (;;) {
    let value = null;
    try {
      value = await evaluate(fn, arg);
    } catch (e) {
      // A document that is being replaced answers nothing for a moment.
      if (!/context|destroyed|navigat|detached|injected script/i.test(e.message)) throw e;
    }
    if (value) return value;
    if (Date.now() > until) throw new Error('waiting for ' + (fn.name || 'the condition') + ' timed out after ' + timeout + ' ms');
    await new Promise((resolve) => setTimeout(resolve, polling));
  }
}

// ---------------------------------------------------------------------------------------
// Chromium: playwright-core over the system's Chromium, as the checks always ran.

class ChromiumPage extends EventEmitter {
  constructor(page) {
    super();
    this.page = page;
    this.byCheck = new WeakSet();
    page.on('pageerror', (e) => this.emit('scripterror', String(e.message)));
    page.on('console', (m) => {
      if (m.type() === 'error') this.emit('consoleerror', m.text());
      this.emit('console', { type: m.type(), text: m.text() });
    });
    page.on('framenavigated', (f) => { if (f === page.mainFrame()) this.emit('committed', f.url()); });
    page.on('dialog', (d) => {
      this.emit('dialog', { type: d.type(), message: d.message() });
      d.dismiss().catch(() => {});
    });
    const describe = (r) => ({ url: r.url(), type: r.resourceType(), navigation: this.isNavigation(r) });
    page.on('request', (r) => this.emit('request', { ...describe(r), handle: r }));
    page.on('requestfinished', (r) => this.emit('requestfinished', { ...describe(r), handle: r }));
    page.on('requestfailed', (r) => this.emit('requestfailed', {
      ...describe(r), handle: r, why: r.failure() ? r.failure().errorText : '', byCheck: this.byCheck.has(r),
      // Loads cut short by a navigation are no missing files; one not answered is.
      cutShort: /ERR_ABORTED|ERR_HTTP_RESPONSE_CODE_FAILURE/.test(r.failure() ? r.failure().errorText : ''),
    }));
    page.on('response', (r) => this.emit('response', { url: r.url(), status: r.status() }));
  }

  isNavigation(r) {
    return r.isNavigationRequest() && r.frame() === this.page.mainFrame();
  }

  addInitScript(fn, arg) { return this.page.addInitScript(fn, arg); }
  route(decide) {
    return this.page.route(() => true, async (route) => {
      const r = route.request();
      const what = decide({ url: r.url(), type: r.resourceType(), navigation: this.isNavigation(r) });
      if (what === 'continue') return route.fallback();
      this.byCheck.add(r);
      return route.abort(what === 'hold' ? 'aborted' : 'blockedbyclient');
    });
  }
  async goto(url) {
    const response = await this.page.goto(url, { waitUntil: 'commit', timeout: LOAD_TIMEOUT });
    return { status: response ? response.status() : 0 };
  }
  url() { return this.page.url(); }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  waitForFunction(fn, arg, options = {}) {
    return this.page.waitForFunction(fn, arg, { polling: options.polling || 100, timeout: options.timeout });
  }
  click(x, y) { return this.page.mouse.click(x, y); }
  move(x, y) { return this.page.mouse.move(x, y); }
  clickElement(selector) { return this.page.click(selector); }
  press(key) { return this.page.keyboard.press(key); }
  screenshot(clip) { return this.page.screenshot(clip ? { clip } : {}); }
  pictureErrors() { return this.page.evaluate(pictureErrorsOf); }
  close() { return this.page.close(); }
}

async function launchChromium() {
  needFile(CHROMIUM, 'the system Chromium');
  const { chromium } = needModule('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stelvane-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    viewport: VIEWPORT,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  return {
    name: 'chromium',
    async newPage() {
      const page = new ChromiumPage(await context.newPage());
      await page.addInitScript(watchPictures);
      return page;
    },
    async close() {
      await context.close().catch(() => {});
      removeFolder(profile);
    },
  };
}

// ---------------------------------------------------------------------------------------
// Firefox: puppeteer-core over WebDriver BiDi. BiDi tells of the requests to web
// addresses only: a page opened by its file address has its file loads neither reported
// nor held.

class FirefoxPage extends EventEmitter {
  constructor(page) {
    super();
    this.page = page;
    this.byCheck = new WeakSet();
    this.deciders = [];
    page.on('pageerror', (e) => this.emit('scripterror', String(e && e.message || e)));
    page.on('console', (m) => {
      if (m.type() === 'error') this.emit('consoleerror', m.text());
      this.emit('console', { type: m.type(), text: m.text() });
    });
    page.on('framenavigated', (f) => { if (f === page.mainFrame()) this.emit('committed', f.url()); });
    page.on('dialog', (d) => {
      this.emit('dialog', { type: d.type(), message: d.message() });
      d.dismiss().catch(() => {});
    });
    // BiDi tells no resource type: a navigation's is its document.
    const describe = (r) => {
      const navigation = this.isNavigation(r);
      return { url: r.url(), type: navigation ? 'document' : 'other', navigation };
    };
    page.on('request', (r) => {
      this.emit('request', { ...describe(r), handle: r });
      if (!this.deciders.length) return;
      const what = this.deciders.map((d) => d(describe(r))).find((w) => w !== 'continue') || 'continue';
      if (what === 'continue') return r.continue().catch(() => {});
      this.byCheck.add(r);
      // A navigation answered "no content" leaves the page where it is.
      if (what === 'hold') return r.respond({ status: 204, body: '' }).catch(() => {});
      return r.abort('blockedbyclient').catch(() => {});
    });
    page.on('requestfinished', (r) => this.emit('requestfinished', { ...describe(r), handle: r }));
    page.on('requestfailed', (r) => {
      const why = r.failure() ? r.failure().errorText : '';
      this.emit('requestfailed', { ...describe(r), handle: r, why, byCheck: this.byCheck.has(r),
                                   cutShort: /NS_BINDING_ABORTED|NS_ERROR_ABORT/.test(why) });
    });
    page.on('response', (r) => this.emit('response', { url: r.url(), status: r.status() }));
  }

  isNavigation(r) {
    return r.isNavigationRequest() && r.frame() === this.page.mainFrame();
  }

  addInitScript(fn, arg) { return this.page.evaluateOnNewDocument(fn, arg); }
  async route(decide) {
    if (!this.deciders.length) await this.page.setRequestInterception(true);
    this.deciders.push(decide);
  }
  async goto(url) {
    // Committed: the address answered and the new document begun, its loads may go on.
    const response = await this.page.goto(url, { waitUntil: [], timeout: LOAD_TIMEOUT }).catch((e) => {
      if (/ERR_ABORTED|NS_BINDING_ABORTED/.test(e.message)) return null;
      throw e;
    });
    return { status: response ? response.status() : 0 };
  }
  url() { return this.page.url(); }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  waitForFunction(fn, arg, options = {}) {
    return this.page.waitForFunction(fn, { polling: options.polling || 100, timeout: options.timeout }, arg);
  }
  click(x, y) { return this.page.mouse.click(x, y); }
  move(x, y) { return this.page.mouse.move(x, y); }
  clickElement(selector) { return this.page.click(selector); }
  press(key) { return this.page.keyboard.press(key); }
  // Of the window as it shows (puppeteer's default takes the document, which a page of
  // placed boxes alone makes no higher than nothing).
  async screenshot(clip) {
    return Buffer.from(await this.page.screenshot({ captureBeyondViewport: false, ...(clip ? { clip } : {}) }));
  }
  pictureErrors() { return this.page.evaluate(pictureErrorsOf); }
  close() { return this.page.close(); }
}

async function launchFirefox() {
  needFile(FIREFOX, 'Firefox ESR');
  const puppeteer = needModule('puppeteer-core');
  // puppeteer makes the profile and removes it.
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: true,
    defaultViewport: VIEWPORT,
    protocolTimeout: LOAD_TIMEOUT * 2,
    timeout: LOAD_TIMEOUT,
  });
  return {
    name: 'firefox',
    async newPage() {
      const page = new FirefoxPage(await browser.newPage());
      await page.addInitScript(watchPictures);
      return page;
    },
    async close() {
      await browser.close().catch(() => {});
    },
  };
}

// ---------------------------------------------------------------------------------------
// WebKit: MiniBrowser under Xvfb, through the remote inspector.
//
// The inspector server speaks frames of [u32 big-endian size][u8 flags][message name, NUL]
// [GVariant parameters]. A client says SetupInspectorClient, is sent SetTargetList, picks
// the web page and says Setup, then wraps the inspector's own JSON messages in
// SendMessageToBackend; the answers come as SendMessageToFrontend. The page's messages
// go through the Target domain (Target.sendMessageToTarget / dispatchMessageFromTarget).
//
// WebKitWebDriver drives MiniBrowser through the same server, but the pages an automation
// session opens are not offered to an inspector client; the engine's own classic WebDriver
// reports no script error nor failed request. So the inspector drives the page, and the
// display gives the real input.

function u64(n) {
  const b = Buffer.alloc(8);
  b.writeBigUInt64LE(BigInt(n));
  return b;
}

function inspectorFrame(name, body) {
  const payload = Buffer.concat([Buffer.from(name + '\0'), body]);
  const head = Buffer.alloc(5);
  head.writeUInt32BE(payload.length, 0);
  head[4] = 1; // the parameters are little-endian
  return Buffer.concat([head, payload]);
}

// SetTargetList's (ta(tsssb)): the connection and its targets (id, type, name, url).
function parseTargetList(data) {
  const offsetSize = (n) => (n < 256 ? 1 : n < 65536 ? 2 : 4);
  const read = (buf, at, z) => (z === 1 ? buf[at] : z === 2 ? buf.readUInt16LE(at) : buf.readUInt32LE(at));
  const connection = data.readBigUInt64LE(0);
  const array = data.subarray(8);
  const targets = [];
  if (array.length) {
    const z = offsetSize(array.length);
    const offsetsAt = read(array, array.length - z, z);
    const count = (array.length - offsetsAt) / z;
    let start = 0;
    for (let i = 0; i < count; ++i) {
      const end = read(array, offsetsAt + i * z, z);
      const e = array.subarray(start, end);
      const ez = offsetSize(e.length);
      const [o1, o2, o3] = [1, 2, 3].map((k) => read(e, e.length - k * ez, ez));
      targets.push({ id: e.readBigUInt64LE(0), type: e.subarray(8, o1 - 1).toString(),
                     url: e.subarray(o2, o3 - 1).toString() });
      start = (end + 7) & ~7;
    }
  }
  return { connection, targets };
}

// A port for the browser's inspector, free now, below the range the system takes ports for
// outgoing connections from (32768 up): the tests' many connections would otherwise now and
// then take it between this check and the browser's own listen.
function freePort() {
  const tryPort = (port) => new Promise((resolve) => {
    const server = net.createServer();
    server.once('error', () => resolve(false));
    server.listen(port, '127.0.0.1', () => server.close(() => resolve(true)));
  });
  return (async () => {
    for (;;) {
      const port = 20000 + Math.floor(Math.random() * 12000);
      if (await tryPort(port)) return port;
    }
  })();
}

function run(program, args, env) {
  return new Promise((resolve, reject) => {
    execFile(program, args, { env, timeout: LOAD_TIMEOUT }, (e, stdout, stderr) =>
      (e ? reject(new Error(program + ' ' + args.join(' ') + ': ' + (stderr || e.message))) : resolve(stdout)));
  });
}

// A display of its own for one engine: Xvfb, kept for the whole run (-noreset), told
// ready by the display number it writes.
function startDisplay() {
  return new Promise((resolve, reject) => {
    const xvfb = track(spawn('Xvfb', ['-displayfd', '1', '-screen', '0', VIEWPORT.width + 'x' + VIEWPORT.height + 'x24',
                                      '-nolisten', 'tcp', '-noreset'], { stdio: ['ignore', 'pipe', 'pipe'] }));
    let out = '';
    let err = '';
    const timer = setTimeout(() => { xvfb.kill(); reject(new Error('Xvfb gave no display in time: ' + err)); }, LOAD_TIMEOUT);
    xvfb.once('error', (e) => { clearTimeout(timer); reject(new Error('Xvfb cannot start (scripts/install-deps.sh --tests): ' + e.message)); });
    xvfb.once('exit', (code) => { clearTimeout(timer); reject(new Error('Xvfb ended (' + code + '): ' + err)); });
    xvfb.stderr.on('data', (d) => { err += d; });
    xvfb.stdout.on('data', (d) => {
      out += d;
      if (!out.includes('\n')) return;
      clearTimeout(timer);
      xvfb.removeAllListeners('exit');
      resolve({ process: xvfb, display: ':' + out.trim() });
    });
  });
}

// How many of the inspector's last messages a message that had no answer tells of.
const TRACE_LENGTH = 40;

class Inspector extends EventEmitter {
  constructor(socket) {
    super();
    this.socket = socket;
    this.buffer = Buffer.alloc(0);
    this.nextId = 1;
    // Each message waiting for its answer by its id; `relayed` maps the id of the browser's
    // message that carries one to a page to that message's id, so that a refusal to relay
    // it (the page gone meanwhile) is its answer.
    this.waiting = new Map();
    this.relayed = new Map();
    this.pageTarget = null;
    this.trace = [];
    socket.on('data', (d) => this.receive(d));
    socket.on('close', () => {
      for (const id of [...this.waiting.keys()]) this.fail(id, 'the web inspector closed');
      this.emit('closed');
    });
  }

  note(line) {
    this.trace.push(new Date().toISOString().substring(11, 23) + ' ' + line);
    if (this.trace.length > TRACE_LENGTH) this.trace.shift();
  }

  receive(data) {
    this.buffer = Buffer.concat([this.buffer, data]);
    while (this.buffer.length >= 5 && this.buffer.length >= 5 + this.buffer.readUInt32BE(0)) {
      const size = this.buffer.readUInt32BE(0);
      const body = this.buffer.subarray(5, 5 + size);
      this.buffer = this.buffer.subarray(5 + size);
      const nul = body.indexOf(0);
      const name = body.subarray(0, nul).toString();
      const params = body.subarray(nul + 1);
      if (name === 'SetTargetList') this.targetList(parseTargetList(params));
      else if (name === 'SendMessageToFrontend') this.message(JSON.parse(params.subarray(16, params.length - 1).toString()));
    }
  }

  targetList(list) {
    if (this.target !== undefined) return;
    const page = list.targets.find((t) => t.type === 'WebPage');
    if (!page) return;
    this.connection = list.connection;
    this.target = page.id;
    this.socket.write(inspectorFrame('Setup', Buffer.concat([u64(this.connection), u64(this.target)])));
  }

  message(m) {
    if (m.method) this.note('<- ' + m.method + (m.params && m.params.targetId ? ' ' + m.params.targetId : '') +
                            (m.params && m.params.targetInfo ? ' ' + JSON.stringify(m.params.targetInfo) : '') +
                            (m.method === 'Target.didCommitProvisionalTarget' ? ' ' + JSON.stringify(m.params) : ''));
    if (m.method === 'Target.targetCreated' && m.params.targetInfo.type === 'page') {
      const info = m.params.targetInfo;
      if (this.pageTarget === null) {
        this.pageTarget = info.targetId;
        this.emit('page');
      } else {
        // A navigation to another process: the new page is set up as the old one was
        // before it runs.
        this.emit('provisional', info);
      }
    } else if (m.method === 'Target.didCommitProvisionalTarget') {
      this.pageTarget = m.params.newTargetId;
    } else if (m.method === 'Target.targetDestroyed') {
      // What a page that is gone was asked will never be answered.
      for (const [id, w] of [...this.waiting]) {
        if (w.targetId === m.params.targetId) this.fail(id, 'its page was destroyed before it answered');
      }
    } else if (m.id !== undefined && this.relayed.has(m.id)) {
      const id = this.relayed.get(m.id);
      this.relayed.delete(m.id);
      if (m.error) this.fail(id, 'its page was destroyed before it was sent (' + m.error.message + ')');
    } else if (m.id !== undefined && this.waiting.has(m.id)) {
      this.answer(m);
    } else if (m.method === 'Target.dispatchMessageFromTarget') {
      const inner = JSON.parse(m.params.message);
      if (inner.id !== undefined && this.waiting.has(inner.id)) this.answer(inner);
      else if (inner.method) this.emit(inner.method, inner.params, m.params.targetId);
    }
  }

  answer(m) {
    const w = this.take(m.id);
    this.note('<- answer ' + m.id + ' ' + w.method + (m.error ? ' error ' + m.error.message : ''));
    if (m.error) w.reject(new Error(w.method + ': ' + m.error.message));
    else w.resolve(m.result);
  }

  fail(id, why) {
    if (!this.waiting.has(id)) return;
    const w = this.take(id);
    this.note('-- ' + id + ' ' + w.method + ': ' + why);
    w.reject(new Error(w.method + (w.targetId === null ? '' : ' (page ' + w.targetId + ')') + ': ' + why));
  }

  take(id) {
    const w = this.waiting.get(id);
    this.waiting.delete(id);
    clearTimeout(w.timer);
    return w;
  }

  // Every message has an answer within the load timeout: one that has none (a page
  // that never runs, a message lost) fails with what the inspector heard last.
  send(method, params = {}, targetId = this.pageTarget) {
    return new Promise((resolve, reject) => {
      const id = this.nextId++;
      const timer = setTimeout(() => {
        process.stderr.write('the web inspector\'s last messages:\n  ' + this.trace.join('\n  ') + '\n');
        this.fail(id, 'no answer within ' + LOAD_TIMEOUT + ' ms');
      }, LOAD_TIMEOUT);
      this.waiting.set(id, { resolve, reject, method, targetId, timer });
      this.note('-> ' + id + ' ' + method + (targetId === null ? '' : ' ' + targetId));
      // null: a command of the browser's own target, not of a page.
      const inner = JSON.stringify({ id, method, params });
      let outer = inner;
      if (targetId !== null) {
        const relay = this.nextId++;
        this.relayed.set(relay, id);
        outer = JSON.stringify({ id: relay, method: 'Target.sendMessageToTarget', params: { targetId, message: inner } });
      }
      this.socket.write(inspectorFrame('SendMessageToBackend', Buffer.concat([u64(this.connection), u64(this.target), Buffer.from(outer + '\0')])));
    });
  }
}

// What MiniBrowser says when another program took its inspector's port first.
const INSPECTOR_PORT_TAKEN = /Failed to start remote inspector server/;
class InspectorPortTaken extends Error {}

// Connects to the browser's inspector server once it listens, and waits for its page. A
// browser that could not listen there is told apart (InspectorPortTaken): what answers
// on its port is another program, maybe another test's browser.
async function connectInspector(port, browser, log) {
  const until = Date.now() + LOAD_TIMEOUT;
  for (;;) {
    if (INSPECTOR_PORT_TAKEN.test(log())) throw new InspectorPortTaken('port ' + port + ' was taken: ' + log());
    if (browser.exitCode !== null) throw new Error('MiniBrowser ended (' + browser.exitCode + '): ' + log());
    const socket = await new Promise((resolve) => {
      const s = net.connect(port, '127.0.0.1');
      s.once('connect', () => resolve(s));
      s.once('error', () => resolve(null));
    });
    if (socket) {
      const inspector = new Inspector(socket);
      const page = new Promise((resolve) => inspector.once('page', resolve));
      socket.write(inspectorFrame('SetupInspectorClient', Buffer.from([0])));
      // The wait for the page ends with it: a timer left running would hold the check's
      // process for the rest of the load timeout after its work is done. The browser may
      // tell meanwhile that what answers is not its inspector.
      let late = null, watch = null;
      const found = await Promise.race([page.then(() => true),
                                        new Promise((resolve) => { late = setTimeout(() => resolve(false), Math.max(1, until - Date.now())); }),
                                        new Promise((resolve) => { watch = setInterval(() => { if (INSPECTOR_PORT_TAKEN.test(log())) resolve(false); }, 200); })]);
      clearTimeout(late);
      clearInterval(watch);
      if (INSPECTOR_PORT_TAKEN.test(log())) {
        socket.destroy();
        throw new InspectorPortTaken('port ' + port + ' was taken: ' + log());
      }
      if (found) {
        // A page that moves to another process starts paused, to be set up as the old one
        // was before it runs (WebKitPage.open).
        await inspector.send('Target.setPauseOnStart', { pauseOnStart: true }, null);
        return inspector;
      }
      socket.destroy();
      throw new Error('the web inspector of MiniBrowser offered no page: ' + log());
    }
    if (Date.now() > until) throw new Error('the web inspector of MiniBrowser did not listen on port ' + port + ': ' + log());
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

// Runs in the page before its own scripts: a dialog would stop the page in a window of its
// own; it is recorded and dismissed, as the other engines' dialogs are, and told to the
// check through the console.
function dismissDialogs(marker) {
  const tell = (type, message) => console.debug(marker + JSON.stringify({ type, message: String(message === undefined ? '' : message) }));
  window.alert = (m) => { tell('alert', m); };
  window.confirm = (m) => { tell('confirm', m); return false; };
  window.prompt = (m) => { tell('prompt', m); return null; };
}

const DIALOG_MARKER = '\u0001stelvane-dialog ';

class WebKitPage extends EventEmitter {
  constructor(engine) {
    super();
    this.engine = engine;
    this.inspector = engine.inspector;
    this.initScripts = [scriptOf(dismissDialogs, DIALOG_MARKER), scriptOf(watchPictures)];
    this.deciders = [];
    this.requests = new Map();
    this.mainFrame = null;
    this.currentUrl = 'about:blank';
    this.listeners = [];
    const on = (event, handler) => {
      this.inspector.on(event, handler);
      this.listeners.push([event, handler]);
    };
    on('Console.messageAdded', ({ message }) => {
      if (message.source === 'javascript' && message.level === 'error') this.emit('scripterror', message.text);
      else if (message.level === 'error') this.emit('consoleerror', message.text);
      else if (message.source === 'console-api' && message.text.startsWith(DIALOG_MARKER))
        this.emit('dialog', JSON.parse(message.text.substring(DIALOG_MARKER.length)));
      if (message.source === 'console-api' && !message.text.startsWith(DIALOG_MARKER))
        this.emit('console', { type: message.level === 'warning' ? 'warning' : message.level, text: message.text });
    });
    on('Network.requestWillBeSent', (p) => {
      const r = { url: p.request.url, type: (p.type || 'other').toLowerCase(),
                  navigation: p.type === 'Document' && (this.mainFrame === null || p.frameId === this.mainFrame) };
      r.handle = r;
      this.requests.set(p.requestId, r);
      this.emit('request', r);
    });
    on('Network.responseReceived', (p) => {
      const r = this.requests.get(p.requestId);
      if (r) r.status = p.response.status;
      this.emit('response', { url: p.response.url, status: p.response.status });
    });
    on('Network.loadingFinished', (p) => {
      const r = this.requests.get(p.requestId);
      this.requests.delete(p.requestId);
      if (r) this.emit('requestfinished', r);
    });
    on('Network.loadingFailed', (p) => {
      const r = this.requests.get(p.requestId);
      this.requests.delete(p.requestId);
      if (r) this.emit('requestfailed', { ...r, handle: r, why: p.errorText, byCheck: !!r.byCheck, cutShort: !!p.canceled && !r.byCheck });
    });
    // Answered by the page that asked, which may be one that has not yet replaced the last.
    on('Network.requestIntercepted', (p, target) => this.intercepted(p, target));
    on('Page.frameNavigated', ({ frame }) => {
      if (frame.parentId) return;
      this.mainFrame = frame.id;
      this.currentUrl = frame.url;
      this.emit('committed', frame.url);
    });
  }

  decide(r) {
    return this.deciders.map((d) => d(r)).find((w) => w !== 'continue') || 'continue';
  }

  async intercepted(p, target) {
    const r = [...this.requests.values()].reverse().find((x) => x.url === p.request.url) ||
              { url: p.request.url, type: 'other', navigation: false };
    // The page's own opening, told to the deciders already (goto).
    const opening = r.navigation && this.opening === p.request.url;
    if (opening) this.opening = null;
    const what = opening ? 'continue' : this.decide(r);
    if (what !== 'continue') r.byCheck = true;
    // A file address has no "no content" answer, and a refused navigation leaves for a blank
    // page: a held one to a file stays unanswered, the page staying as it is while it waits
    // (the next navigation, or the page's close, ends it).
    if (what === 'hold' && /^file:/.test(r.url)) return;
    const answer = what === 'continue'
      ? this.inspector.send('Network.interceptContinue', { requestId: p.requestId, stage: 'request' }, target)
      // A navigation answered "no content" leaves the page where it is.
      : what === 'hold'
        ? this.inspector.send('Network.interceptRequestWithResponse', { requestId: p.requestId, content: '', base64Encoded: false,
                                                                         mimeType: 'text/plain', status: 204, statusText: 'No Content', headers: {} }, target)
        : this.inspector.send('Network.interceptRequestWithError', { requestId: p.requestId, errorType: 'AccessControl' }, target);
    await answer.catch(() => {});
  }

  async open() {
    await this.setUp(this.inspector.pageTarget);
    // The set-up messages go out before the word to resume, and so reach the page first.
    const provisional = (info) => {
      const setUp = this.setUp(info.targetId, false);
      if (info.isPaused) this.inspector.send('Target.resume', { targetId: info.targetId }, null).catch(() => {});
      // A page given up before it ran (the navigation went elsewhere) is no fault.
      setUp.catch((e) => { if (!/destroyed/.test(e.message)) process.stderr.write('the page that moved to another process: ' + e.message + '\n'); });
    };
    this.inspector.on('provisional', provisional);
    this.listeners.push(['provisional', provisional]);
  }

  // Sends the page's set-up to a target; `inTurn` false sends every message at once (to a
  // paused target, which answers once it runs).
  async setUp(target, inTurn = true) {
    const sent = [];
    const send = async (method, params, unless) => {
      const answer = this.inspector.send(method, params, target).catch((e) => { if (!unless || !unless.test(e.message)) throw e; });
      if (inTurn) await answer;
      sent.push(answer);
    };
    // The domains stay on from the engine's last page.
    for (const domain of ['Page', 'Network', 'Console', 'Runtime']) await send(domain + '.enable', {}, /already enabled/);
    await send('Page.setBootstrapScript', { source: this.initScripts.join('\n') });
    // Every request of the page waits for the check's word; the pattern stays on the
    // target for the engine's next page.
    if (this.deciders.length) {
      await send('Network.setInterceptionEnabled', { enabled: true });
      await send('Network.addInterception', { url: '.*', stage: 'request', isRegex: true }, /already exists/);
    }
    await Promise.all(sent);
  }

  async addInitScript(fn, arg) {
    this.initScripts.push(scriptOf(fn, arg));
    await this.inspector.send('Page.setBootstrapScript', { source: this.initScripts.join('\n') });
  }

  async route(decide) {
    this.deciders.push(decide);
    if (this.deciders.length === 1) await this.setUp(this.inspector.pageTarget);
  }

  // WebKit lets a page go to a file address only from a file address (the engine starts at
  // one); a refusal ends the wait at once with the engine's reason.
  async goto(url) {
    let status = 0;
    let refuse = null;
    const response = (p) => { if (p.type === 'Document' && (!this.mainFrame || p.frameId === this.mainFrame)) status = p.response.status; };
    const refused = ({ message }) => {
      if (message.source === 'security' && message.text.includes(url) && refuse) refuse(new Error('page.goto: ' + message.text));
    };
    this.inspector.on('Network.responseReceived', response);
    this.inspector.on('Console.messageAdded', refused);
    let timer = null;
    try {
      const committed = new Promise((resolve, reject) => {
        refuse = reject;
        timer = setTimeout(() => reject(new Error('page.goto: ' + url + ' not committed within ' + LOAD_TIMEOUT + ' ms')), LOAD_TIMEOUT);
        this.once('committed', resolve);
      });
      // A navigation that moves the page to another process is not offered to the
      // interception: the deciders hear of the check's own opening here, as the other
      // engines' do, and it goes on whatever they say.
      if (this.deciders.length) {
        this.opening = url;
        this.decide({ url, type: 'document', navigation: true });
      }
      await this.inspector.send('Page.navigate', { url });
      await committed;
    } finally {
      clearTimeout(timer);
      this.inspector.off('Network.responseReceived', response);
      this.inspector.off('Console.messageAdded', refused);
    }
    return { status };
  }

  url() { return this.currentUrl; }

  async evaluate(fn, arg) {
    const expression = 'Promise.resolve((' + fn.toString() + ')(' + (arg === undefined ? '' : JSON.stringify(arg)) +
                       ')).then((v) => JSON.stringify(v === undefined ? null : v))';
    const started = await this.inspector.send('Runtime.evaluate', { expression, returnByValue: false });
    if (started.wasThrown) throw new Error('evaluate: ' + (started.result.description || 'a script error'));
    const done = await this.inspector.send('Runtime.awaitPromise', { promiseObjectId: started.result.objectId, returnByValue: true });
    if (done.wasThrown) throw new Error('evaluate: ' + (done.result.description || done.result.value || 'a script error'));
    return JSON.parse(done.result.value);
  }

  waitForFunction(fn, arg, options) { return pollUntil((f, a) => this.evaluate(f, a), fn, arg, options); }

  // The browser fills the display, its page at the display's origin: a point of the page
  // is a point of the screen.
  click(x, y) {
    return run('xdotool', ['mousemove', '--sync', String(Math.round(x)), String(Math.round(y)), 'click', '1'], this.engine.env);
  }

  move(x, y) {
    return run('xdotool', ['mousemove', '--sync', String(Math.round(x)), String(Math.round(y))], this.engine.env);
  }

  async clickElement(selector) {
    const box = await this.evaluate((s) => {
      const el = document.querySelector(s);
      if (!el) return null;
      el.scrollIntoView({ block: 'center', inline: 'center' });
      const b = el.getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
    }, selector);
    if (!box) throw new Error('no element ' + selector);
    return this.click(box.x, box.y);
  }

  press(key) {
    const names = { Enter: 'Return', ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down', ' ': 'space' };
    return run('xdotool', ['key', names[key] || key], this.engine.env);
  }

  async screenshot(clip) {
    const box = clip || { x: 0, y: 0, width: VIEWPORT.width, height: VIEWPORT.height };
    const shot = await this.inspector.send('Page.snapshotRect', { ...box, coordinateSystem: 'Viewport' });
    return Buffer.from(shot.dataURL.substring(shot.dataURL.indexOf(',') + 1), 'base64');
  }

  pictureErrors() { return this.evaluate(pictureErrorsOf); }

  // The one window stays for the next page: this page's handlers and scripts go.
  async close() {
    for (const [event, handler] of this.listeners) this.inspector.off(event, handler);
    this.engine.page = null;
    if (this.deciders.length) await this.inspector.send('Network.setInterceptionEnabled', { enabled: false }).catch(() => {});
    await this.inspector.send('Page.setBootstrapScript', { source: '' }).catch(() => {});
    // Back to the engine's blank page, from which file addresses open; a web page may not
    // go there, and goes to about:blank.
    const blank = this.currentUrl.startsWith('file:') ? this.engine.blank : 'about:blank';
    await this.inspector.send('Page.navigate', { url: blank }).catch(() => {});
  }
}

async function launchWebKit() {
  needFile(MINIBROWSER, 'WebKitGTK\'s MiniBrowser (webkit2gtk-driver)');
  needFile(WEBKIT_DRIVER, 'webkit2gtk-driver');
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'stelvane-webkit-'));
  profiles.add(home);
  const display = await startDisplay();
  let browser = null;
  try {
    const blank = path.join(home, 'blank.html');
    fs.writeFileSync(blank, '<!DOCTYPE html><title>blank</title>');
    // Started again on another port when another program took the inspector's first.
    let inspector = null;
    for (let attempt = 1; !inspector; ++attempt) {
      const port = await freePort();
      const env = { ...process.env, DISPLAY: display.display, WEBKIT_INSPECTOR_SERVER: '127.0.0.1:' + port,
                    HOME: home, XDG_CONFIG_HOME: path.join(home, 'config'), XDG_CACHE_HOME: path.join(home, 'cache'),
                    XDG_DATA_HOME: path.join(home, 'data') };
      let log = '';
      // In a process group of its own, so that its web and network processes end with it.
      browser = track(spawn(MINIBROWSER, ['--full-screen', pathToFileURL(blank).href], { env, detached: true, stdio: ['ignore', 'ignore', 'pipe'] }), true);
      browser.stderr.on('data', (d) => { log = (log + d).slice(-4000); });
      const spawned = new Promise((resolve, reject) => { browser.once('spawn', resolve); browser.once('error', reject); });
      await spawned;
      try {
        inspector = await connectInspector(port, browser, () => log);
      } catch (e) {
        if (!(e instanceof InspectorPortTaken) || attempt === 3) throw e;
        await stopProcess(browser, true);
        browser = null;
      }
    }
    const engine = {
      name: 'webkit',
      inspector,
      blank: pathToFileURL(blank).href,
      env: { ...process.env, DISPLAY: display.display },
      page: null,
      async newPage() {
        if (engine.page) throw new Error('WebKit runs one page at a time: close the last one first');
        engine.page = new WebKitPage(engine);
        await engine.page.open();
        return engine.page;
      },
      async close() {
        inspector.socket.destroy();
        await stopProcess(browser, true);
        await stopProcess(display.process);
        removeFolder(home);
      },
    };
    return engine;
  } catch (e) {
    if (browser) await stopProcess(browser, true);
    await stopProcess(display.process);
    removeFolder(home);
    throw e;
  }
}

// The display and browser processes of the running engines: should this script end
// without closing them (a test that gives up on it, an error), they end with it.
const started = new Set();
const profiles = new Set();
process.on('exit', () => {
  for (const { child, group } of started) {
    try {
      if (group) process.kill(-child.pid, 'SIGKILL');
      else child.kill('SIGKILL');
    } catch (e) { /* ended already */ }
  }
  for (const folder of profiles) {
    try {
      fs.rmSync(folder, { recursive: true, force: true });
    } catch (e) { /* a last writer: the system's temporary folder keeps it */ }
  }
});
for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP']) process.once(signal, () => process.exit(1));

function track(child, group = false) {
  const entry = { child, group };
  started.add(entry);
  child.once('exit', () => { if (!group) started.delete(entry); });
  return child;
}

// Ends a process the engine started (with its process group when it leads one).
function stopProcess(child, group = false) {
  const signal = (name) => {
    try {
      if (group) process.kill(-child.pid, name);
      else child.kill(name);
    } catch (e) { /* ended already */ }
  };
  const ended = child.exitCode !== null || child.signalCode !== null;
  if (ended && !group) return Promise.resolve();
  for (const entry of started) if (entry.child === child) started.delete(entry);
  return new Promise((resolve) => {
    const timer = setTimeout(() => { signal('SIGKILL'); resolve(); }, 10000);
    if (ended) { clearTimeout(timer); signal('SIGTERM'); resolve(); return; }
    child.once('exit', () => { clearTimeout(timer); signal('SIGTERM'); resolve(); });
    signal('SIGTERM');
  });
}

// A profile folder whose last writers may still be ending.
function removeFolder(folder) {
  profiles.delete(folder);
  try {
    fs.rmSync(folder, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch (e) {
    process.stderr.write('left ' + folder + ': ' + e.message + '\n');
  }
}

// ---------------------------------------------------------------------------------------

async function launch(name) {
  const start = { chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit }[name];
  if (!start) throw new Error('no engine "' + name + '": ' + ENGINES.join(', '));
  try {
    return await start();
  } catch (e) {
    throw new Error(name + ' cannot start: ' + (e && e.message || e));
  }
}

// The engine a script is asked for: --engine=NAME among its arguments, Chromium otherwise;
// returns it and the other arguments.
function engineArgument(args) {
  const rest = args.filter((a) => !a.startsWith('--engine='));
  const given = args.find((a) => a.startsWith('--engine='));
  return { engine: given ? given.substring('--engine='.length) : 'chromium', args: rest };
}

module.exports = { ENGINES, VIEWPORT, launch, engineArgument, pollUntil };
