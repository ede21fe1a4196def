// The browser build as a player meets it, in headless Chromium driven over the DevTools protocol
// against ./web.sh serve: the menu looks like the desktop's, Play shows the game and its first
// hint, the shop opens and closes, a scored record survives a reload, sound runs after the first
// click, "w" and the credits link follow the page's full-screen state, the credits link opens a
// new tab, and the console stays free of errors. It also measures the first frame over a
// throttled network, the frame rate and the time display() takes, and prints them (figures, not
// pass marks).
// Usage: node --experimental-websocket tests/web/browser_test.mjs   (after ./web.sh)
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { test, after } from 'node:test';
import assert from 'node:assert/strict';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const W = 1280, H = 720;  // the size of the desktop's menu picture
const artifacts = join(root, 'build-web', 'test');

// ---- pictures: PNG decoding (8-bit RGB or RGBA, not interlaced) and comparison as numbers ----

function decodePng(bytes) {
  assert.equal(bytes.toString('latin1', 1, 4), 'PNG', 'not a PNG');
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < bytes.length) {
    const len = bytes.readUInt32BE(pos), type = bytes.toString('latin1', pos + 4, pos + 8);
    const body = bytes.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'PNG bit depth');
      assert.equal(body[12], 0, 'interlaced PNG');
      channels = { 2: 3, 6: 4 }[body[9]];
      assert.ok(channels, `PNG colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + len;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels, rgb = new Uint8Array(width * height * 3);
  let prev = new Uint8Array(stride), line = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (src[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) rgb[(y * width + x) * 3 + k] = line[x * channels + k];
    }
    [prev, line] = [line, prev];
  }
  return { width, height, rgb };
}

// A rectangle of the screen in layout units (512 x 512, y up), as window pixels.
function layoutRect(cx, cy, hw, hh) {
  return { x0: Math.round((cx - hw) * W / 512), x1: Math.round((cx + hw) * W / 512),
           y0: Math.round((512 - cy - hh) * H / 512), y1: Math.round((512 - cy + hh) * H / 512) };
}
const inRect = (r, x, y) => x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;

// Mean absolute difference per channel (0..255) over the pixels inside `only` (or everywhere) and
// outside every rectangle of `skip`.
function meanDifference(a, b, { only = null, skip = [] } = {}) {
  assert.deepEqual([a.width, a.height], [b.width, b.height], 'pictures of different sizes');
  let sum = 0, n = 0;
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      if ((only && !inRect(only, x, y)) || skip.some((r) => inRect(r, x, y))) continue;
      const i = (y * a.width + x) * 3;
      sum += Math.abs(a.rgb[i] - b.rgb[i]) + Math.abs(a.rgb[i + 1] - b.rgb[i + 1]) + Math.abs(a.rgb[i + 2] - b.rgb[i + 2]);
      n += 3;
    }
  }
  return sum / n;
}

const reference = (name) => decodePng(readFileSync(join(root, 'docs', 'screenshots', `${name}_${W}x${H}.png`)));

// ---- the protocol: one WebSocket to the browser, sessions attached to its pages ----

class Browser {
  constructor(url) {
    this.ws = new WebSocket(url);
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    this.ws.onmessage = (m) => {
      const msg = JSON.parse(m.data);
      if (msg.id && this.pending.has(msg.id)) {
        const { resolve, reject, method } = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        if (msg.error) reject(new Error(`${method}: ${msg.error.message}`));
        else resolve(msg.result);
      } else if (msg.method) {
        for (const l of this.listeners) l(msg);
      }
    };
  }
  open() {
    return new Promise((resolve, reject) => {
      this.ws.onopen = resolve;
      this.ws.onerror = () => reject(new Error('no DevTools connection'));
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.ws.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }
  on(listener) { this.listeners.push(listener); }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(what, poll, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await poll();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(50);
  }
}

// Starts a program and resolves with the first line of its output that matches.
function startAndRead(cmd, args, pattern, what) {
  // A process group of its own, so that its helpers can be stopped with it.
  const child = spawn(cmd, args, { stdio: ['ignore', 'pipe', 'pipe'], detached: true });
  const found = new Promise((resolve, reject) => {
    let seen = '';
    const look = (chunk) => {
      seen += chunk;
      const m = seen.match(pattern);
      if (m) resolve(m[1]);
    };
    child.stdout.on('data', look);
    child.stderr.on('data', look);
    child.on('exit', (code) => reject(new Error(`${what} ended (${code}) before it was ready:\n${seen}`)));
  });
  return { child, found };
}

// ---- the session ----

const children = [];
// The browser is asked to close, and its helpers go with it (its process group); the server is
// stopped. The profile stays in build-web/test/ until the next run starts afresh.
after(async () => {
  if (browser) await Promise.race([browser.send('Browser.close').catch(() => {}), sleep(3000)]);
  await Promise.all(children.map((c) => new Promise((resolve) => {
    if (c.exitCode !== null || c.signalCode !== null) return resolve();
    const timer = setTimeout(() => { try { process.kill(-c.pid, 'SIGKILL'); } catch {} }, 5000);
    c.on('exit', () => { clearTimeout(timer); resolve(); });
    try { process.kill(-c.pid, 'SIGTERM'); } catch { c.kill(); }
  })));
});

let browser, page, address;
const consoleErrors = [];
const figures = {};

async function evaluate(expression) {
  const r = await browser.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, page);
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
  return r.result.value;
}

async function screenshot(name) {
  const { data } = await browser.send('Page.captureScreenshot', { format: 'png' }, page);
  const bytes = Buffer.from(data, 'base64');
  writeFileSync(join(artifacts, `${name}.png`), bytes);
  return decodePng(bytes);
}

// The pointer at a layout point, as a player's mouse would put it there.
const at = (x, y) => ({ x: x * W / 512, y: (512 - y) * H / 512 });
async function move(x, y) {
  await browser.send('Input.dispatchMouseEvent', { type: 'mouseMoved', ...at(x, y) }, page);
}
// A click held for a few frames, so that the game sees the button down.
async function click(x, y) {
  await move(x, y);
  await browser.send('Input.dispatchMouseEvent', { type: 'mousePressed', button: 'left', clickCount: 1, ...at(x, y) }, page);
  await sleep(80);
  await browser.send('Input.dispatchMouseEvent', { type: 'mouseReleased', button: 'left', clickCount: 1, ...at(x, y) }, page);
  await sleep(80);
}

// A key typed, as a player's keyboard sends it.
async function type(k) {
  const key = { key: k, code: `Key${k.toUpperCase()}`, windowsVirtualKeyCode: k.toUpperCase().charCodeAt(0) };
  await browser.send('Input.dispatchKeyEvent', { type: 'keyDown', text: k, ...key }, page);
  await sleep(50);
  await browser.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key }, page);
  await sleep(50);
}
const fullScreen = () => evaluate('!!document.fullscreenElement');
const windowed = async () => !(await fullScreen());

// Navigates (or reloads) and waits for the page's mark of its first frame; returns its time.
async function load() {
  await evaluate('0').catch(() => {});
  await browser.send('Page.navigate', { url: address }, page);
  return waitFor('the first frame', () =>
    evaluate(`(() => { const m = performance.getEntriesByName('tarrowby-first-frame')[0];
                       return m && document.readyState === 'complete' ? m.startTime : 0; })()`), 60);
}

test('the game in a browser', async (t) => {
  mkdirSync(artifacts, { recursive: true });

  const server = startAndRead(join(root, 'web.sh'), ['serve', '0'], /serving .* at (http:\S+)/, './web.sh serve');
  children.push(server.child);
  address = await server.found;

  const profile = join(artifacts, 'profile');  // a new one every run: no record from before
  rmSync(profile, { recursive: true, force: true });
  const chromium = process.env.CHROMIUM || 'chromium';
  const flags = [
    '--headless=new', '--remote-debugging-port=0', `--user-data-dir=${profile}`, `--window-size=${W},${H}`,
    // Software WebGL on a machine without a GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    // No traffic to anywhere but the page's own server.
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--no-first-run', '--no-default-browser-check',
    // The autoplay rule of an ordinary browser: no sound before the player has clicked.
    '--autoplay-policy=document-user-activation-required',
  ];
  // Chromium refuses to start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const chrome = startAndRead(chromium, [...flags, 'about:blank'], /DevTools listening on (ws:\S+)/, chromium);
  children.push(chrome.child);
  browser = new Browser(await chrome.found);
  await browser.open();

  const newTabs = [];
  browser.on((msg) => {
    if (msg.method === 'Target.targetCreated' && msg.params.targetInfo.type === 'page') newTabs.push(msg.params.targetInfo);
    if (msg.sessionId !== page) return;
    if (msg.method === 'Runtime.consoleAPICalled' && ['error', 'assert'].includes(msg.params.type)) {
      consoleErrors.push(msg.params.args.map((a) => a.value ?? a.description).join(' '));
    } else if (msg.method === 'Runtime.exceptionThrown') {
      consoleErrors.push(msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text);
    } else if (msg.method === 'Log.entryAdded' && msg.params.entry.level === 'error') {
      consoleErrors.push(`${msg.params.entry.text} ${msg.params.entry.url ?? ''}`);
    }
  });
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  ({ sessionId: page } = await browser.send('Target.attachToTarget', { targetId, flatten: true }));
  for (const domain of ['Page', 'Runtime', 'Log', 'Network']) await browser.send(`${domain}.enable`, {}, page);
  await browser.send('Emulation.setDeviceMetricsOverride', { width: W, height: H, deviceScaleFactor: 1, mobile: false }, page);

  await t.test('first frame over 100 Mbit/s with 20 ms latency', async () => {
    await browser.send('Network.setCacheDisabled', { cacheDisabled: true }, page);
    await browser.send('Network.emulateNetworkConditions', {
      offline: false, latency: 20, downloadThroughput: 100e6 / 8, uploadThroughput: 100e6 / 8 }, page);
    const encodings = {};
    const seen = (msg) => {
      if (msg.method === 'Network.responseReceived' && msg.sessionId === page) {
        const r = msg.params.response;
        encodings[r.url.split('/').pop() || 'index.html'] = r.headers['Content-Encoding'] || r.headers['content-encoding'] || 'none';
      }
    };
    browser.on(seen);
    figures.firstFrameMs = await load();
    await browser.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 }, page);
    figures.encodings = encodings;
    assert.notEqual(encodings['tarrowby.data'], 'none', 'the data file came uncompressed');
  });

  await t.test('the menu looks like the desktop menu; no quit button; no sound before a click', async () => {
    assert.equal(await evaluate('AL.currentCtx.audioCtx.state'), 'suspended');
    await move(300, 230);  // where the desktop picture has the pointer
    await sleep(900);
    const shot = await screenshot('menu');
    const ref = reference('menu');
    const quit = layoutRect(256, 108, 56, 20);
    figures.menuDifference = meanDifference(shot, ref, { skip: [quit] });
    figures.quitDifference = meanDifference(shot, ref, { only: quit });
    assert.ok(figures.menuDifference < 2, `menu differs from the desktop's by ${figures.menuDifference.toFixed(2)}`);
    assert.ok(figures.quitDifference > 20, `the quit button is still drawn (${figures.quitDifference.toFixed(2)})`);
  });

  let gameShot;
  await t.test('Play shows the game, sound runs, and the first hint comes and goes', async () => {
    await click(256, 216);
    assert.equal(await evaluate('AL.currentCtx.audioCtx.state'), 'running');
    await move(470, 300);  // where the desktop picture of a new game has the pointer
    await sleep(400);
    gameShot = await screenshot('game');
    const ref = reference('game_start');
    const menuRef = reference('menu');
    // The field is planted at random: the still parts (sky, meadow, tray) carry the likeness.
    const still = { skip: [layoutRect(256, 214, 256, 30), layoutRect(256, 100, 256, 50)] };
    figures.gameDifference = meanDifference(gameShot, ref, still);
    assert.ok(figures.gameDifference < 3, `the game differs from the desktop's by ${figures.gameDifference.toFixed(2)}`);
    assert.ok(meanDifference(gameShot, menuRef, still) > 10, 'still the menu');
    const hint = layoutRect(256, 346, 102.4, 102.4);
    await sleep(1800);  // the hint shows after the first second and is opaque until two
    const withHint = await screenshot('hint');
    figures.hintDifference = meanDifference(withHint, gameShot, { only: hint });
    assert.ok(figures.hintDifference > 25, `no hint (${figures.hintDifference.toFixed(2)})`);
    assert.ok(meanDifference(withHint, gameShot, { skip: [hint, ...still.skip] }) < 3, 'more than the hint changed');
  });

  await t.test('frame rate and display() time', async () => {
    await evaluate(`(() => {
      window.frameTimes = [];
      let start = 0;
      Module.preMainLoop = () => { start = performance.now(); };
      Module.postMainLoop = () => { window.frameTimes.push([start, performance.now()]); };
    })()`);
    await sleep(3000);
    const times = await evaluate('(() => { Module.preMainLoop = Module.postMainLoop = null; return window.frameTimes; })()');
    const spans = times.map(([a, b]) => b - a).sort((a, b) => a - b);
    figures.fps = (times.length - 1) / ((times[times.length - 1][0] - times[0][0]) / 1000);
    figures.displayMeanMs = spans.reduce((s, v) => s + v, 0) / spans.length;
    figures.displayP95Ms = spans[Math.floor(spans.length * 0.95)];
    assert.ok(times.length > 30, `only ${times.length} frames in 3 s`);
  });

  await t.test('the shop opens and closes', async () => {
    await click(446, 24);
    await move(206, 316);  // where the desktop picture of the shop has the pointer
    await sleep(300);
    const shop = await screenshot('shop');
    figures.shopDifference = meanDifference(shop, reference('shop'));
    assert.ok(figures.shopDifference < 3, `the shop differs from the desktop's by ${figures.shopDifference.toFixed(2)}`);
    await click(478, 474);
    await sleep(300);
    const back = await screenshot('shop_closed');
    const still = { skip: [layoutRect(256, 214, 256, 30), layoutRect(256, 100, 256, 50), layoutRect(256, 346, 102.4, 102.4)] };
    assert.ok(meanDifference(back, gameShot, still) < 6, 'not back in the game');
    assert.ok(meanDifference(back, shop) > 20, 'the shop is still open');
  });

  let record = 0;
  await t.test('a scored record survives a reload', async () => {
    assert.equal(await evaluate(`FS.analyzePath('/record/dat.bin').exists`), false, 'a record before any score');
    // The carrots stand at random along the row: a click every 14 units meets each of them.
    for (let x = 14; x < 500 && !(await evaluate(`FS.analyzePath('/record/dat.bin').exists`)); x += 14) {
      await click(x, 214);
    }
    await waitFor('a record written and stored', () =>
      evaluate(`FS.analyzePath('/record/dat.bin').exists && !TarrowbyStore.copying`), 30);
    const bytes = await evaluate(`Array.from(FS.readFile('/record/dat.bin'))`);
    assert.equal(bytes.length, 4);
    record = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
    assert.ok(record >= 1, `record ${record}`);
    await sleep(500);  // let a copy started by a later point finish too
    await waitFor('the store to settle', () => evaluate('!TarrowbyStore.copying'), 10);
    record = await evaluate(`(() => { const b = FS.readFile('/record/dat.bin'); return b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24; })()`);
    await load();
    const again = await evaluate(`(() => { const b = FS.readFile('/record/dat.bin'); return b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24; })()`);
    assert.equal(again, record, 'the record after the reload');
  });

  await t.test('"w" switches full screen from the state the page is in', async () => {
    await type('w');
    await waitFor('full screen', fullScreen, 5);
    // The browser leaves full screen by itself (Esc does that) without the game being told: the
    // next "w" still asks for full screen, not for the window it is already in.
    await evaluate('document.exitFullscreen()');
    await waitFor('the window', windowed, 5);
    await type('w');
    await waitFor('full screen at the first press', fullScreen, 5);
    await type('w');
    await waitFor('the window again', windowed, 5);
  });

  await t.test('the credits link leaves full screen and opens the page in a new tab', async () => {
    await browser.send('Target.setDiscoverTargets', { discover: true });
    newTabs.length = 0;
    await click(256, 160);  // credits
    await sleep(200);
    await type('w');
    await waitFor('full screen', fullScreen, 5);
    await click(256, 120);  // the web address line
    await waitFor('the window', windowed, 5);
    const tab = await waitFor('a new tab', () => newTabs.find((tg) => tg.targetId !== targetId), 10);
    // The build's setting, from the header the page's build wrote.
    const settings = join(root, 'build-web', 'obj', 'settings', 'tarrowby_settings.h');
    const address = readFileSync(settings, 'utf8').match(/#define TARROWBY_HOMEPAGE "(.*)"/)[1];
    await waitFor('the address in the new tab', async () => {
      const { targetInfos } = await browser.send('Target.getTargets');
      return targetInfos.find((tg) => tg.targetId === tab.targetId && tg.url.startsWith(address));
    }, 10);
    assert.equal(tab.canAccessOpener, false, 'the new tab can reach back into the game');
    await browser.send('Target.closeTarget', { targetId: tab.targetId });
  });

  await t.test('no errors in the console', async () => {
    assert.deepEqual(consoleErrors, []);
  });

  const f = figures;
  console.log(`first frame at 100 Mbit/s + 20 ms: ${f.firstFrameMs?.toFixed(0)} ms (goal 1500); ` +
    `encodings ${JSON.stringify(f.encodings)}`);
  console.log(`frames per second: ${f.fps?.toFixed(1)} (goal 60); display(): mean ${f.displayMeanMs?.toFixed(2)} ms, ` +
    `95th percentile ${f.displayP95Ms?.toFixed(2)} ms (goal 2)`);
  console.log(`picture differences (0-255 per channel): menu ${f.menuDifference?.toFixed(2)}, quit area ` +
    `${f.quitDifference?.toFixed(2)}, game ${f.gameDifference?.toFixed(2)}, hint area ${f.hintDifference?.toFixed(2)}, ` +
    `shop ${f.shopDifference?.toFixed(2)}`);
});
