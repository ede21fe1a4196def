// The browser build as a player meets it, in headless Chromium driven over the DevTools protocol
// against ./web.sh serve: the menu looks like the desktop's, Play shows the game and its first
// hint, the shop opens and closes, a scored record survives a reload, a game in progress is kept
// through a reload and through its tab closed and the page opened again, sound runs after the first
// click, "w" and the credits link follow the page's full-screen state, the credits link opens a
// new tab, a game-screen frame asks WebGL for no state, the build plays a seeded game as the
// desktop's does, the page's sound and full-screen buttons work, the mute is kept through a reload,
// the manifest's icons are there at their sizes, the pack's bytes are given back after start-up,
// the music is made by the page after the first frame (the desktop's file to the byte, from the
// offline copy too), a phone plays it by touch alone in landscape (a tap 20 CSS px beside a target
// takes it, one between two the nearer) and asks to be turned in portrait (where the game waits on
// its menu, taps reach nothing and its clock stands still), a hidden page and a lost focus open the
// menu, a failed download offers a Retry that works, a host that sends files as they are sends only
// the gzip copies, a browser without WebGL is told so, an offline reload starts from the service
// worker's copy, and the console stays free of errors and GL warnings.
// It also measures the first frame over a throttled network, the frame rate beside the page's own
// animation-frame rate, the time display() takes and the tab's memory, and prints them (figures,
// not pass marks).
// Usage: node --experimental-websocket tests/web/browser_test.mjs   (after ./web.sh)
// With TARROWBY_WEB_FIGURES=1 it also loads the page three times over each of three throttled
// links with the cache off, and once more from the service worker's copy, and prints the times
// (each throttled visit with its steps: each file's last byte and the page's marks).
import { spawn, spawnSync } from 'node:child_process';
import { request } from 'node:http';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createHash } from 'node:crypto';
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

// The same comparison for a picture of the canvas at any size against a reference of another:
// each pixel of `a` is compared with the reference pixel at the same place in the picture.
// `skip` holds rectangles in layout units, as layoutRect takes them.
function scaledDifference(a, ref, skip = []) {
  let sum = 0, n = 0;
  for (let y = 0; y < a.height; ++y) {
    const v = 512 - (y + 0.5) * 512 / a.height;
    const ry = Math.min(ref.height - 1, Math.floor((y + 0.5) * ref.height / a.height));
    for (let x = 0; x < a.width; ++x) {
      const u = (x + 0.5) * 512 / a.width;
      if (skip.some(([cx, cy, hw, hh]) => Math.abs(u - cx) < hw && Math.abs(v - cy) < hh)) continue;
      const rx = Math.min(ref.width - 1, Math.floor((x + 0.5) * ref.width / a.width));
      const i = (y * a.width + x) * 3, j = (ry * ref.width + rx) * 3;
      sum += Math.abs(a.rgb[i] - ref.rgb[j]) + Math.abs(a.rgb[i + 1] - ref.rgb[j + 1]) + Math.abs(a.rgb[i + 2] - ref.rgb[j + 2]);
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

// One request to the page's server as it is sent, nothing decoded: status, headers, body length.
function rawGet(path, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request(new URL(path, address), { headers }, (res) => {
      let length = 0;
      res.on('data', (chunk) => { length += chunk.length; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, length }));
    });
    req.on('error', reject);
    req.end();
  });
}

// A site of its own (another port, so another service worker) holding a copy of the build's files
// is visited, given a new build (a service worker of another version, as ./web.sh writes one) and
// visited again. Resolves with the offline copies there once the old one has gone (or after two
// minutes), and whether the new one holds the data.
async function serveANewBuild() {
  const site = join(artifacts, 'site'), built = join(root, 'build-web');
  rmSync(site, { recursive: true, force: true });
  mkdirSync(join(site, 'icons'), { recursive: true });
  for (const name of readdirSync(built)) {
    if (/^(index\.html|tarrowby\.|music\.wasm|music_worker|service_worker|manifest)/.test(name)) copyFileSync(join(built, name), join(site, name));
  }
  for (const name of readdirSync(join(built, 'icons'))) copyFileSync(join(built, 'icons', name), join(site, 'icons', name));
  const server = startAndRead('python3', [join(root, 'scripts', 'web_server.py'), site, '0'], /serving .* at (http:\S+)/, 'the second server');
  children.push(server.child);
  const siteAddress = await server.found;
  // In the background: its page is hidden, so the game there draws no frames and takes no time
  // from the tab in front; loading, the service worker and its caches go on all the same.
  const tab = await openTab({ width: W, height: H, deviceScaleFactor: 1, mobile: false }, { background: true });
  const ask = async (expression) => {
    const r = await browser.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, tab.sessionId);
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
    return r.result.value;
  };
  const visitSite = async () => {
    await ask('0').catch(() => {});
    await browser.send('Page.navigate', { url: siteAddress }, tab.sessionId);
    await waitFor('the site loaded', () => ask(`document.readyState === 'complete' && !!document.getElementById('canvas')`), 60);
  };
  const copies = () => ask(`caches.keys().then((names) => names.filter((n) => n.startsWith('tarrowby-')))`);
  try {
    await visitSite();
    await waitFor('the service worker in charge', () => ask('!!navigator.serviceWorker.controller'), 30);
    const [old] = await copies();
    const worker = join(site, 'service_worker.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(`'${old.slice('tarrowby-'.length)}'`, `'${old.slice('tarrowby-'.length)}next'`));
    await visitSite();
    const end = Date.now() + 120000;
    let now = await copies();
    while (Date.now() < end && JSON.stringify(now) !== JSON.stringify([`${old}next`])) {
      await sleep(500);
      now = await copies();
    }
    const newCopyHasData = await ask(`caches.open('${old}next').then((c) => c.match('tarrowby.data.gz')).then((r) => !!r)`);
    return { old, copies: now, newCopyHasData };
  } finally {
    await browser.send('Target.closeTarget', { targetId: tab.targetId });
  }
}

// A new tab, watched for console errors unless told otherwise, with the given screen.
const watched = new Set();
// A tab opened in the background leaves the one in front visible (and its frames running).
async function openTab(metrics, { touch = false, watch = true, bypassWorker = false, init = null, background = false } = {}) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', background });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  if (watch) watched.add(sessionId);
  for (const domain of ['Page', 'Runtime', 'Log', 'Network']) await browser.send(`${domain}.enable`, {}, sessionId);
  await browser.send('Emulation.setDeviceMetricsOverride', metrics, sessionId);
  if (touch) await browser.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 }, sessionId);
  if (bypassWorker) await browser.send('Network.setBypassServiceWorker', { bypass: true }, sessionId);
  if (init) await browser.send('Page.addScriptToEvaluateOnNewDocument', { source: init }, sessionId);
  return { targetId, sessionId };
}

// The canvas on the page (CSS px) and its backing store (bw x bh).
const canvasBox = () => evaluate(`(() => {
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
  return { x: r.left, y: r.top, w: r.width, h: r.height, bw: c.width, bh: c.height };
})()`);
const centreOf = (selector) => evaluate(`(() => {
  const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
})()`);
const inBox = (box, x, y) => ({ x: box.x + x * box.w / 512, y: box.y + (512 - y) * box.h / 512 });

async function mouseClick({ x, y }) {
  await browser.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y }, page);
  await browser.send('Input.dispatchMouseEvent', { type: 'mousePressed', button: 'left', clickCount: 1, x, y }, page);
  await sleep(80);
  await browser.send('Input.dispatchMouseEvent', { type: 'mouseReleased', button: 'left', clickCount: 1, x, y }, page);
  await sleep(80);
}

// A finger's tap at a point of the page, held for a few frames; `cancel` has the system take the
// touch back instead of the finger lifting.
async function tapAtPoint({ x, y }, { cancel = false } = {}) {
  await browser.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] }, page);
  await sleep(80);
  await browser.send('Input.dispatchTouchEvent', { type: cancel ? 'touchCancel' : 'touchEnd', touchPoints: [] }, page);
  await sleep(80);
}
const tapAt = (box, x, y, options) => tapAtPoint(inBox(box, x, y), options);

// Two fingers on the picture moving apart.
async function pinch(box) {
  const c = inBox(box, 256, 300);
  const points = (d) => [{ x: c.x - d, y: c.y, id: 1 }, { x: c.x + d, y: c.y, id: 2 }];
  await browser.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(20) }, page);
  for (let d = 30; d <= 150; d += 10) {
    await browser.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(d) }, page);
    await sleep(16);
  }
  await browser.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }, page);
  await sleep(300);
}

// The canvas alone, at about its CSS size.
async function canvasShot(box, name = null) {
  const ratio = await evaluate('devicePixelRatio');
  const { data } = await browser.send('Page.captureScreenshot', { format: 'png',
    clip: { x: box.x, y: box.y, width: box.w, height: box.h, scale: 1 / ratio } }, page);
  const bytes = Buffer.from(data, 'base64');
  if (name) writeFileSync(join(artifacts, `${name}.png`), bytes);
  return decodePng(bytes);
}

// The mean difference of two pictures of one size inside the given layout rectangles.
function regionDifference(a, b, rects) {
  let sum = 0, n = 0;
  for (let y = 0; y < a.height; ++y) {
    const v = 512 - (y + 0.5) * 512 / a.height;
    for (let x = 0; x < a.width; ++x) {
      const u = (x + 0.5) * 512 / a.width;
      if (!rects.some(([cx, cy, hw, hh]) => Math.abs(u - cx) < hw && Math.abs(v - cy) < hh)) continue;
      const i = (y * a.width + x) * 3;
      sum += Math.abs(a.rgb[i] - b.rgb[i]) + Math.abs(a.rgb[i + 1] - b.rgb[i + 1]) + Math.abs(a.rgb[i + 2] - b.rgb[i + 2]);
      n += 3;
    }
  }
  return sum / n;
}

// The tab's memory: its renderer's resident size, the JavaScript heap and the array buffers
// beside it (the data file's download among them), and the game's own memory.
async function tabMemory() {
  await browser.send('HeapProfiler.collectGarbage', {}, page);
  const heap = await browser.send('Runtime.getHeapUsage', {}, page);
  const wasm = await evaluate('HEAP8.buffer.byteLength');
  const mb = (v) => v === undefined ? undefined : +(v / 1048576).toFixed(1);
  return { jsHeapMB: mb(heap.usedSize), arrayBuffersMB: mb(heap.backingStorageSize), wasmMemoryMB: mb(wasm),
           rendererRssMB: mb(await rendererRss()) };
}
// The resident size of the renderer process that runs the page, where the system tells it.
async function rendererRss() {
  try {
    const { processInfo } = await browser.send('SystemInfo.getProcessInfo');
    let most = 0;
    for (const id of processInfo.filter((p) => p.type === 'renderer').map((p) => p.id)) {
      const status = readFileSync(`/proc/${id}/status`, 'utf8').match(/VmRSS:\s+(\d+) kB/);
      if (status) most = Math.max(most, Number(status[1]) * 1024);
    }
    return most || undefined;
  } catch {
    return undefined;
  }
}

// The page's "music.wav" against the one the desktop build synthesised (build/data, which ./web.sh
// brings up to date): the same bytes, by their hash; where they differ, how many samples do.
async function sameMusicAsTheDesktop(what) {
  const desktop = readFileSync(join(root, 'build', 'data', 'music.wav'));
  const made = await evaluate(`crypto.subtle.digest('SHA-256', FS.readFile('/music.wav')).then((d) =>
    Array.from(new Uint8Array(d), (b) => b.toString(16).padStart(2, '0')).join(''))`);
  if (made === createHash('sha256').update(desktop).digest('hex')) return;
  // As base64 text: an array of a million and a half numbers is too much for one protocol message.
  const bytes = Buffer.from(await evaluate(`(() => {
    const file = FS.readFile('/music.wav');
    let text = '';
    for (let i = 0; i < file.length; i += 0x8000) text += String.fromCharCode.apply(null, file.subarray(i, i + 0x8000));
    return btoa(text);
  })()`), 'base64');
  let differ = 0;
  for (let i = 44; i + 1 < Math.min(bytes.length, desktop.length); i += 2) differ += bytes.readInt16LE(i) !== desktop.readInt16LE(i);
  assert.fail(`${what} is not the desktop's music.wav: ${bytes.length} bytes against ${desktop.length}, ` +
    `${differ} of its samples differ, the header ${bytes.subarray(0, 44).equals(desktop.subarray(0, 44)) ? 'alike' : 'not alike'}`);
}

// A visit in a tab of its own over a throttled link: the first frame, when the bar first moved
// after the first paint, and the bytes that came over the network. A first visit has the cache and
// the service worker out of the way; a later one is answered by the service worker that earlier
// tabs installed.
async function visit(mbit, latency, { first }) {
  const tab = await openTab({ width: W, height: H, deviceScaleFactor: 1, mobile: false }, { bypassWorker: first });
  const before = page;
  page = tab.sessionId;
  let downloaded = 0;
  const count = (msg) => {
    if (msg.method === 'Network.loadingFinished' && msg.sessionId === tab.sessionId) downloaded += msg.params.encodedDataLength;
  };
  browser.on(count);
  try {
    await browser.send('Network.setCacheDisabled', { cacheDisabled: first }, page);
    await browser.send('Network.emulateNetworkConditions', {
      offline: false, latency, downloadThroughput: mbit * 1e6 / 8, uploadThroughput: mbit * 1e6 / 8 }, page);
    const firstFrameMs = await load();
    const progressAfterPaintMs = await evaluate(`(() => {
      const paint = performance.getEntriesByName('first-paint')[0], bar = performance.getEntriesByName('tarrowby-progress')[0];
      return bar && paint ? bar.startTime - paint.startTime : NaN;
    })()`);
    // Where the time went: the last byte of each file and the page's marks of the runtime's steps.
    const steps = await evaluate(`(() => {
      const at = (mark) => performance.getEntriesByName(mark)[0]?.startTime;
      const end = (file) => performance.getEntriesByType('resource').filter((e) => e.name.split('/').pop().startsWith(file))
        .map((e) => e.responseEnd).pop();
      return { html: performance.getEntriesByType('navigation')[0].responseEnd, runtime: end('tarrowby.js'),
               game: end('tarrowby.wasm'), compiled: at('tarrowby-game-compiled'), data: end('tarrowby.data'),
               main: at('tarrowby-main'), startupDone: at('tarrowby-startup-done') };
    })()`);
    return { firstFrameMs, progressAfterPaintMs, downloaded, steps };
  } finally {
    browser.listeners.splice(browser.listeners.indexOf(count), 1);
    page = before;
    await browser.send('Target.closeTarget', { targetId: tab.targetId });
  }
}

// The browser build's C library (musl, in WebAssembly) against the desktop's: the same seed must
// plant the same field and draw the same numbers (tests/game/world_test.cpp checks the desktop
// side against the same file).
test('the browser build plays the seeded game as the desktop build does', () => {
  const program = join(root, 'build-web', 'obj', 'seeded_game.js');
  const printed = spawnSync(process.execPath, [program], { encoding: 'utf8' });
  assert.equal(printed.status, 0, `${program}: ${printed.stderr}`);
  assert.equal(printed.stdout, readFileSync(join(root, 'tests', 'web', 'seeded_game.txt'), 'utf8'));
});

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
  // Errors, and any warning of the browser's GL, from every tab the test watches.
  const glWarning = /WebGL|GL_INVALID|GL ERROR/;
  browser.on((msg) => {
    if (msg.method === 'Target.targetCreated' && msg.params.targetInfo.type === 'page') newTabs.push(msg.params.targetInfo);
    if (!watched.has(msg.sessionId)) return;
    if (msg.method === 'Runtime.consoleAPICalled') {
      const text = msg.params.args.map((a) => a.value ?? a.description).join(' ');
      if (['error', 'assert'].includes(msg.params.type) || glWarning.test(text)) consoleErrors.push(text);
    } else if (msg.method === 'Runtime.exceptionThrown') {
      consoleErrors.push(msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text);
    } else if (msg.method === 'Log.entryAdded' && (msg.params.entry.level === 'error' || glWarning.test(msg.params.entry.text))) {
      consoleErrors.push(`${msg.params.entry.text} ${msg.params.entry.url ?? ''}`);
    }
  });
  await t.test('the server sends validators, honours q=0 and serves only the page\'s files', async () => {
    const file = (name) => statSync(join(root, 'build-web', name)).size;
    const br = await rawGet('tarrowby.wasm', { 'Accept-Encoding': 'gzip, br' });
    assert.equal(br.status, 200);
    assert.equal(br.headers['content-encoding'], 'br');
    assert.equal(br.length, file('tarrowby.wasm.br'));
    assert.ok(br.headers.etag && br.headers['last-modified'], 'no validators');
    const again = await rawGet('tarrowby.wasm', { 'Accept-Encoding': 'gzip, br', 'If-None-Match': br.headers.etag });
    assert.deepEqual([again.status, again.length], [304, 0], 'a revalidation sent the file again');
    const since = await rawGet('tarrowby.wasm', { 'Accept-Encoding': 'gzip, br', 'If-Modified-Since': br.headers['last-modified'] });
    assert.equal(since.status, 304);
    // Each refusal by q=0, as the header lists it, and the copy that is sent instead.
    for (const [accept, encoding, name] of [['br;q=0, gzip', 'gzip', 'tarrowby.wasm.gz'],
      ['gzip;q=0.5, br;q=0', 'gzip', 'tarrowby.wasm.gz'], ['br;q=0, gzip;q=0', undefined, 'tarrowby.wasm'],
      ['*;q=0', undefined, 'tarrowby.wasm'], ['*', 'br', 'tarrowby.wasm.br'], ['', undefined, 'tarrowby.wasm']]) {
      const r = await rawGet('tarrowby.wasm', { 'Accept-Encoding': accept });
      assert.deepEqual([r.headers['content-encoding'], r.length], [encoding, file(name)], `Accept-Encoding: ${accept}`);
    }
    const changed = await rawGet('tarrowby.wasm', { 'Accept-Encoding': 'gzip', 'If-None-Match': br.headers.etag });
    assert.equal(changed.status, 200, 'the br copy\'s tag answered a request for the gzip copy');
    for (const path of ['tarrowby.data.br', 'obj/CMakeCache.txt', '../README.md', '%2e%2e/README.md', 'test/menu.png']) {
      assert.equal((await rawGet(path)).status, 404, `${path} was served`);
    }
  });

  const desktop = await openTab({ width: W, height: H, deviceScaleFactor: 1, mobile: false });
  const targetId = desktop.targetId;
  page = desktop.sessionId;

  await t.test('first frame over 100 Mbit/s with 20 ms latency', async () => {
    await browser.send('Network.setCacheDisabled', { cacheDisabled: true }, page);
    await browser.send('Network.emulateNetworkConditions', {
      offline: false, latency: 20, downloadThroughput: 100e6 / 8, uploadThroughput: 100e6 / 8 }, page);
    const encodings = {};
    const seen = (msg) => {
      if (msg.method === 'Network.responseReceived' && msg.sessionId === page && msg.params.response.url.startsWith('http')) {
        const r = msg.params.response;
        encodings[r.url.split('/').pop() || 'index.html'] = r.headers['Content-Encoding'] || r.headers['content-encoding'] || 'none';
      }
    };
    browser.on(seen);
    figures.firstFrameMs = await load();
    // The music is made after the first frame, which did not wait for it, from the music module
    // fetched after it; it lands in the game as the very file the desktop build synthesised.
    await waitFor('the music', () => evaluate('TarrowbyMusic.arrived'), 30);
    const music = await evaluate(`(() => {
      const frame = performance.getEntriesByName('tarrowby-first-frame')[0].startTime;
      const made = performance.getEntriesByName('tarrowby-music')[0].startTime;
      const asked = performance.getEntriesByType('resource').filter((e) => e.name.includes('music'));
      return { frame, made, asked: asked.map((e) => [e.name.split('/').pop(), e.startTime]) };
    })()`);
    figures.musicAfterFirstFrameMs = music.made - music.frame;
    assert.ok(music.asked.some(([name]) => name.startsWith('music.wasm')), `the music module was not fetched: ${JSON.stringify(music.asked)}`);
    assert.ok(music.asked.every(([name, at]) => !name.startsWith('music.wav') && at >= music.frame),
      `the music was asked for as ${JSON.stringify(music.asked)} (ms), the first frame came at ${music.frame} ms`);
    assert.ok(!Object.keys(encodings).some((name) => name.startsWith('music.wav')), `the page downloaded the music: ${JSON.stringify(encodings)}`);
    await sameMusicAsTheDesktop('the music made by the page');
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
    // The page's own animation frames are counted in the same tab over the same time: the rate
    // the game would have if its frames cost nothing.
    await evaluate(`(() => {
      window.frameTimes = [];
      window.animationFrames = [];
      let start = 0;
      Module.preMainLoop = () => { start = performance.now(); };
      Module.postMainLoop = () => { window.frameTimes.push([start, performance.now()]); };
      const count = (now) => { if (window.animationFrames) { window.animationFrames.push(now); requestAnimationFrame(count); } };
      requestAnimationFrame(count);
    })()`);
    await sleep(3000);
    const [times, frames] = await evaluate(`(() => {
      Module.preMainLoop = Module.postMainLoop = null;
      const frames = window.animationFrames;
      window.animationFrames = null;
      return [window.frameTimes, frames];
    })()`);
    const spans = times.map(([a, b]) => b - a).sort((a, b) => a - b);
    figures.fps = (times.length - 1) / ((times[times.length - 1][0] - times[0][0]) / 1000);
    figures.pageFps = (frames.length - 1) / ((frames[frames.length - 1] - frames[0]) / 1000);
    figures.displayMeanMs = spans.reduce((s, v) => s + v, 0) / spans.length;
    figures.displayP95Ms = spans[Math.floor(spans.length * 0.95)];
    assert.ok(times.length > 30, `only ${times.length} frames in 3 s`);
  });

  await t.test('a game-screen frame asks WebGL for no state', async () => {
    // Every call of the WebGL context that reads state back (a round trip to the GPU process) is
    // counted from the start to the end of each game frame.
    const counts = await evaluate(`new Promise((resolve) => {
      const readers = ['getParameter', 'isEnabled', 'getError', 'getTexParameter', 'getVertexAttrib',
        'getVertexAttribOffset', 'getBufferParameter', 'getFramebufferAttachmentParameter',
        'getRenderbufferParameter', 'getProgramParameter', 'getShaderParameter', 'getShaderInfoLog',
        'getProgramInfoLog', 'getShaderSource', 'getUniform', 'getUniformLocation', 'getAttribLocation',
        'getActiveAttrib', 'getActiveUniform', 'getAttachedShaders', 'getContextAttributes',
        'getShaderPrecisionFormat', 'getSupportedExtensions', 'getExtension', 'isContextLost', 'isBuffer',
        'isTexture', 'isProgram', 'isShader', 'isFramebuffer', 'isRenderbuffer', 'checkFramebufferStatus',
        'readPixels'];
      const gl = Module.ctx, frames = [];
      let frame = null;
      const originals = {};
      for (const name of readers) {
        if (typeof gl[name] !== 'function') continue;
        originals[name] = gl[name];
        gl[name] = function() {
          if (frame) frame[name] = (frame[name] || 0) + 1;
          return originals[name].apply(gl, arguments);
        };
      }
      Module.preMainLoop = () => { frame = {}; };
      Module.postMainLoop = () => {
        frames.push(frame);
        frame = null;
        if (frames.length < 20) return;
        Module.preMainLoop = Module.postMainLoop = null;
        for (const name in originals) gl[name] = originals[name];
        resolve(frames);
      };
    })`);
    const total = {};
    for (const frame of counts) for (const [name, n] of Object.entries(frame)) total[name] = (total[name] || 0) + n;
    const perFrame = counts.map((frame) => Object.values(frame).reduce((a, b) => a + b, 0));
    figures.glQueries = { frames: counts.length, max: Math.max(...perFrame),
      mean: perFrame.reduce((a, b) => a + b, 0) / counts.length,
      byCall: Object.fromEntries(Object.entries(total).map(([k, v]) => [k, +(v / counts.length).toFixed(1)])) };
    assert.equal(figures.glQueries.max, 0,
      `a game frame reads GL state back: up to ${figures.glQueries.max} calls a frame, per frame ${JSON.stringify(figures.glQueries.byCall)}`);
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

  await t.test('a game in progress is kept through a reload and a closed tab', async () => {
    const saved = () =>
      evaluate(`FS.analyzePath('/record/game.bin').exists ? Array.from(FS.readFile('/record/game.bin')) : null`);
    const settled = () => waitFor('the store to settle', () => evaluate('!TarrowbyStore.copying'), 10);
    // What the page saves when it is hidden, asked for at the menu: the game behind the menu.
    const savedNow = async () => {
      await evaluate('Module._tarrowby_page_hidden()');
      await settled();
      return saved();
    };
    await click(256, 216);  // play
    await type('g');        // the build tool: the tool is part of the game
    await sleep(1500);
    await click(22, 24);    // back: the menu opens, and the game is saved
    await waitFor('the game saved', async () => (await saved()) !== null, 10);
    await settled();
    const kept = await saved();
    assert.deepEqual(await savedNow(), kept, 'the menu changed the paused game');

    await load();
    assert.deepEqual(await saved(), kept, 'the save after a reload');
    assert.deepEqual(await savedNow(), kept, 'the reloaded page holds another game');

    // Another tab plays on and is hidden, then closed; the page opened again holds the game that
    // tab saved when it was hidden. This tab stays open at the menu meanwhile: it stands for no
    // player, and what it would save when hidden behind the other is kept from the store.
    await evaluate('Module._tarrowby_page_hidden = null');
    const desktopPage = page;
    const other = await openTab({ width: W, height: H, deviceScaleFactor: 1, mobile: false });
    let hidden = null;
    try {
      page = other.sessionId;
      await load();
      assert.deepEqual(await saved(), kept, 'the other tab did not find the save');
      await click(256, 216);  // play there: the same game goes on
      await sleep(1500);
      // The tab is hidden: it gets no more animation frames (its game stands still until it is
      // closed; a frame asked for already is let through), and the page is told.
      await evaluate('window.requestAnimationFrame = () => 0');
      await sleep(300);
      await evaluate(`(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
      })()`);
      await settled();
      hidden = await saved();
      assert.ok(hidden && hidden.length > 16, 'the hidden tab saved nothing');
      assert.notDeepEqual(hidden, kept, 'the hidden tab saved the game it found, unplayed');
    } finally {
      page = desktopPage;
      await browser.send('Target.closeTarget', { targetId: other.targetId });
      await browser.send('Page.bringToFront', {}, page);
    }
    await load();
    assert.deepEqual(await savedNow(), hidden, 'the page opened again holds another game than the closed tab saved');

    // The checks that follow start from a new game, as they did before a game was kept: the save
    // goes, and this page, which would save its game as it is left, is reloaded without saving it.
    await evaluate(`(() => {
      Module._tarrowby_page_hidden = null;
      FS.unlink('/record/game.bin');
      TarrowbyStore.copy();
    })()`);
    await settled();
    await load();
    assert.equal(await saved(), null, 'the save is still in the store');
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

  // A browser asks for a new service worker only about a minute after a visit: this runs beside
  // the checks that follow (after those that time the game or wait on its frames), and one near
  // the end looks at its outcome.
  const replaced = serveANewBuild();
  replaced.catch(() => {});

  await t.test('the sound and full-screen buttons work with the mouse', async () => {
    const sound = await centreOf('button[aria-label="Sound on/off"]');
    const full = await centreOf('button[aria-label="Full screen"]');
    await mouseClick(sound);
    await waitFor('the sound off', async () => (await evaluate('AL.currentCtx.gain.gain.value')) === 0, 5);
    assert.equal(await evaluate(`document.getElementById('sound').getAttribute('aria-pressed')`), 'false');
    await mouseClick(sound);
    await waitFor('the sound on', async () => (await evaluate('AL.currentCtx.gain.gain.value')) === 1, 5);
    await mouseClick(full);
    await waitFor('full screen', fullScreen, 5);
    await mouseClick(full);
    await waitFor('the window', windowed, 5);
  });

  await t.test('the mute is kept through a reload', async () => {
    const kept = () => evaluate(`FS.analyzePath('/record/settings.bin').exists ? Array.from(FS.readFile('/record/settings.bin')) : null`);
    const settled = () => waitFor('the store to settle', () => evaluate('!TarrowbyStore.copying'), 10);
    const gain = () => evaluate('AL.currentCtx.gain.gain.value');
    await mouseClick(await centreOf('button[aria-label="Sound on/off"]'));
    await waitFor('the sound off', async () => (await gain()) === 0, 5);
    await settled();
    assert.deepEqual(await kept(), [1, 0, 0, 0]);
    await load();
    await waitFor('the sound context', () => evaluate('!!AL.currentCtx'), 10);
    assert.equal(await gain(), 0, 'the page came back with its sound on');
    await mouseClick(await centreOf('button[aria-label="Sound on/off"]'));
    await waitFor('the sound on', async () => (await gain()) === 1, 5);
    await settled();
    assert.deepEqual(await kept(), [0, 0, 0, 0]);
  });

  await t.test('the manifest names icons that exist at their sizes', async () => {
    const { errors, data } = await browser.send('Page.getAppManifest', {}, page);
    assert.deepEqual(errors, [], 'the browser finds fault with the manifest');
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Tarrowby');
    assert.equal(manifest.orientation, 'landscape');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/i);
    const sizes = manifest.icons.map((icon) => icon.sizes);
    for (const needed of ['192x192', '512x512']) assert.ok(sizes.includes(needed), `no ${needed} icon`);
    for (const icon of manifest.icons) {
      const bytes = Buffer.from(await evaluate(`fetch(${JSON.stringify(icon.src)}).then(async (r) => {
        if (!r.ok) throw new Error(r.status);
        return Array.from(new Uint8Array(await r.arrayBuffer()));
      })`));
      const png = decodePng(bytes);
      assert.equal(`${png.width}x${png.height}`, icon.sizes, `${icon.src} is not the size the manifest names`);
    }
  });

  await t.test('the pack is given back after start-up; the sounds stay', async () => {
    assert.equal(await evaluate(`FS.analyzePath('/textures_pack.db').exists`), false, 'the pack is still in the page');
    // The page reloaded just before makes its music again, half a second after its first frame.
    await waitFor('the music', () => evaluate('TarrowbyMusic.arrived'), 30);
    assert.ok(await evaluate(`FS.readFile('/music.wav').length > 1000`), 'the music is gone');
    assert.ok(await evaluate(`FS.readFile('/click.wav').length > 100`), 'the sounds are gone');
    figures.memory = await tabMemory();
  });

  await t.test('a reload with the network offline starts from the service worker and shows the menu', async () => {
    await waitFor('the service worker in charge', () => evaluate('!!navigator.serviceWorker.controller'), 30);
    await browser.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 }, page);
    try {
      figures.offlineFirstFrameMs = await load();
      await waitFor('the music made offline', () => evaluate('TarrowbyMusic.arrived'), 30);
      await sameMusicAsTheDesktop('the music made offline');
      await move(300, 230);
      await sleep(900);
      const shot = await screenshot('menu_offline');
      const difference = meanDifference(shot, reference('menu'), { skip: [layoutRect(256, 108, 56, 20)] });
      assert.ok(difference < 2, `the offline page differs from the menu by ${difference.toFixed(2)}`);
    } finally {
      await browser.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 }, page);
    }
  });

  await t.test('a phone plays it by touch alone, in landscape', async () => {
    const phone = await openTab({ width: 844, height: 390, deviceScaleFactor: 3, mobile: true,
                                  screenOrientation: { type: 'landscapePrimary', angle: 90 } }, { touch: true });
    page = phone.sessionId;
    try {
      await load();
      // The phone starts a game of its own, whose first hint is still due: the game the tabs
      // before it kept in the store is set aside, and the page opened again starts fresh.
      await evaluate(`FS.analyzePath('/record/game.bin').exists && FS.unlink('/record/game.bin'); TarrowbyStore.copy()`);
      await waitFor('the store to settle', () => evaluate('!TarrowbyStore.copying'), 10);
      await load();
      assert.equal(await evaluate(`FS.analyzePath('/record/game.bin').exists`), false, 'the phone found a saved game');
      const box = await canvasBox();
      figures.phoneLandscape = box;
      assert.ok(Math.abs(box.w / box.h / (16 / 9) - 1) < 0.03, `the picture is ${box.w} x ${box.h}, not 16:9`);
      assert.ok(box.x >= -0.5 && box.y >= -0.5 && box.x + box.w <= 844.5 && box.y + box.h <= 390.5, 'the picture is not all on screen');
      assert.ok(box.bw >= 2 * box.w && box.bh >= 2 * box.h, `the backing store is ${box.bw} x ${box.bh} for ${box.w} x ${box.h}`);
      assert.equal(await evaluate(`document.getElementById('turn').hidden`), true, 'a turn request in landscape');
      assert.equal(await evaluate('AL.currentCtx.audioCtx.state'), 'suspended');

      const still = [[256, 214, 256, 30], [256, 100, 256, 50], [40, 490, 40, 22]];
      // The game the player stops watching goes to the menu, where it waits: the menu's own
      // picture (with its "New game" plaque, shown while a game is in progress), and Play goes on.
      const newGame = [108, 168, 56, 20];
      // Upright, the picture is looked at from under the request, which is lifted for the moment.
      const underRequest = async (where) => {
        await evaluate(`document.getElementById('turn').style.visibility = 'hidden'`);
        try {
          return await canvasShot(where);
        } finally {
          await evaluate(`document.getElementById('turn').style.visibility = ''`);
        }
      };
      const onMenu = async (what, where = box) => {
        const shot = where === box ? await canvasShot(box) : await underRequest(where);
        const d = scaledDifference(shot, reference('menu'), [...still, newGame]);
        assert.ok(d < 8, `${what}: the menu is not shown (${d.toFixed(1)} from it)`);
      };
      await tapAt(box, 256, 216);  // Play
      await waitFor('sound after the first tap', async () => (await evaluate('AL.currentCtx.audioCtx.state')) === 'running', 5);

      // Upright at once, long before the first hint (due a second into the game): the picture
      // keeps its shape across the width, the page asks to be turned, the game waits on its menu
      // behind the request, and a tap reaches nothing behind it.
      await browser.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true,
                                                                 screenOrientation: { type: 'portraitPrimary', angle: 0 } }, page);
      await sleep(500);
      const upright = await canvasBox();
      figures.phonePortrait = upright;
      assert.ok(Math.abs(upright.w / upright.h / (16 / 9) - 1) < 0.03, `the picture is ${upright.w} x ${upright.h} upright, not 16:9`);
      assert.ok(upright.bw >= 2 * upright.w, `the backing store is ${upright.bw} wide for ${upright.w}`);
      assert.equal(await evaluate(`document.getElementById('turn').hidden`), false, 'no request to turn the phone');
      await screenshot('phone_portrait');
      await onMenu('upright', upright);
      const behind = await underRequest(upright);
      await tapAt(upright, 256, 216);  // where Play is
      await sleep(1250);
      const afterTap = await underRequest(upright);
      const tapped = scaledDifference(afterTap, behind, [[404, 190, 24, 36]]);  // the rabbit may blink
      assert.ok(tapped < 1, `a tap on the request reached the game behind it (${tapped.toFixed(2)})`);
      await onMenu('upright, after a tap', upright);

      // Turned back: the menu as it was, and Play goes on with the game where it stood. Its clock
      // stood still for the seconds upright: the game is as it starts, without the first hint,
      // which comes a second later.
      await browser.send('Emulation.setDeviceMetricsOverride', { width: 844, height: 390, deviceScaleFactor: 3, mobile: true,
                                                                 screenOrientation: { type: 'landscapePrimary', angle: 90 } }, page);
      await sleep(500);
      assert.deepEqual(await canvasBox(), box, 'the picture turned back is not where it was');
      await onMenu('turned back');
      await tapAt(box, 256, 216);
      const game = await canvasShot(box, 'phone_game');
      const asGame = scaledDifference(game, reference('game_start'), still);
      const asMenu = scaledDifference(game, reference('menu'), still);
      assert.ok(asGame + 5 < asMenu, `the tap on Play did not start the game (${asGame.toFixed(1)} from the game, ${asMenu.toFixed(1)} from the menu)`);
      const hint = [[256, 346, 102.4, 102.4]];
      await sleep(1500);
      const withHint = regionDifference(game, await canvasShot(box, 'phone_hint'), hint);
      figures.clockWhileUpright = { asGameStart: +asGame.toFixed(2), hintASecondLater: +withHint.toFixed(2) };
      assert.ok(withHint > 25, `the game ran on while upright: its first hint came and went (the hint area ` +
        `changed by ${withHint.toFixed(2)} in the second and a half after the return)`);

      // The sacrifice tool chosen from the tray: its button lights, the move tool's goes out, and a
      // tap in the field sends a rabbit out of the burrow as bait.
      await sleep(1500);  // past the first hint
      const tools = [[219, 26, 45, 14]];
      const burrow = [[256, 90, 40, 28]];
      const before = await canvasShot(box);
      await tapAt(box, 234, 26);
      await sleep(300);
      const chosen = await canvasShot(box, 'phone_tool');
      assert.ok(regionDifference(before, chosen, tools) > 8, 'tapping the sacrifice tool changed nothing in the tray');
      await tapAt(box, 120, 214);
      await sleep(1500);
      const after = await canvasShot(box, 'phone_bait');
      assert.ok(regionDifference(chosen, after, burrow) > 3, 'the tap in the field sent no rabbit out');

      // A touch the system takes back leaves no button held: the next tap opens the shop.
      await tapAt(box, 234, 26, { cancel: true });
      await tapAt(box, 446, 24);
      await sleep(300);
      const shop = await canvasShot(box, 'phone_shop');
      const asShop = scaledDifference(shop, reference('shop'), [[40, 490, 40, 22]]);
      assert.ok(asShop < 8, `the tap after a cancelled touch did not open the shop (${asShop.toFixed(1)} from it)`);
      await tapAt(box, 478, 474);
      await sleep(300);

      // Two fingers spread apart: the page does not zoom, and the picture stays where it was.
      await pinch(box);
      assert.equal(await evaluate('visualViewport.scale'), 1, 'the page zoomed');
      assert.deepEqual(await canvasBox(), box, 'the picture moved');

      // The page's buttons, tapped.
      await tapAtPoint(await centreOf('button[aria-label="Sound on/off"]'));
      await waitFor('the sound off', async () => (await evaluate('AL.currentCtx.gain.gain.value')) === 0, 5);
      await tapAtPoint(await centreOf('button[aria-label="Sound on/off"]'));
      await waitFor('the sound on', async () => (await evaluate('AL.currentCtx.gain.gain.value')) === 1, 5);
      await tapAtPoint(await centreOf('button[aria-label="Full screen"]'));
      await waitFor('full screen', fullScreen, 5);
      await tapAtPoint(await centreOf('button[aria-label="Full screen"]'));
      await waitFor('the window', windowed, 5);

      // Hidden, the sound is held; shown again, it runs, and the game is on its menu. (A headless
      // tab is never hidden, so the page is told it is, as a browser tells it.)
      await evaluate(`(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
      })()`);
      await waitFor('the sound held while hidden', async () => (await evaluate('AL.currentCtx.audioCtx.state')) === 'suspended', 5);
      await evaluate(`(() => {
        delete document.hidden;
        document.dispatchEvent(new Event('visibilitychange'));
      })()`);
      await waitFor('the sound back when shown', async () => (await evaluate('AL.currentCtx.audioCtx.state')) === 'running', 5);
      await sleep(300);
      await onMenu('a hidden page');
      await tapAt(box, 256, 216);  // play: the same game goes on
      await sleep(300);
      // The window losing the focus: the menu too.
      await evaluate(`window.dispatchEvent(new Event('blur'))`);
      await sleep(300);
      await onMenu('a lost focus');

      // A finger's reach: a tap 20 CSS px beside a target's edge takes it, and a tap between two
      // takes the nearer; 22 px is the reach on every screen. Play, from 20 px left of its edge:
      const px = (css) => css * 512 / box.w, py = (css) => css * 512 / box.h;  // CSS px in layout units
      await tapAt(box, 256 - 70 - px(20), 216);
      await sleep(300);
      const resumedByReach = scaledDifference(await canvasShot(box), reference('menu'), [...still, newGame]);
      assert.ok(resumedByReach > 12, `a tap 20 px left of Play did not play (${resumedByReach.toFixed(1)} from the menu)`);
      // The tools: move at x 194 to 214, sacrifice at 224 to 244, both 12 to 40 up.
      const tray = [[219, 26, 45, 14]];
      const toolShot = async () => { await sleep(500); return canvasShot(box); };  // past the click effect
      await tapAt(box, 234, 26);  // sacrifice, squarely
      const sacrificeChosen = await toolShot();
      await tapAt(box, 194 - px(20), 26);  // 20 px left of the move tool
      const moveChosen = await toolShot();
      assert.ok(regionDifference(sacrificeChosen, moveChosen, tray) > 8, 'a tap 20 px left of the move tool did not choose it');
      await tapAt(box, 224 - px(4), 26);  // between the two, 4 px from the sacrifice tool and 9 from the move tool
      const nearerSacrifice = await toolShot();
      assert.ok(regionDifference(moveChosen, nearerSacrifice, tray) > 8, 'a tap nearer the sacrifice tool did not choose it');
      assert.ok(regionDifference(sacrificeChosen, nearerSacrifice, tray) < 2, 'the tray is not as when the sacrifice tool was chosen');
      await tapAt(box, 214 + px(4), 26);  // between them, nearer the move tool
      const nearerMove = await toolShot();
      assert.ok(regionDifference(moveChosen, nearerMove, tray) < 2, 'a tap nearer the move tool did not choose it');
      await tapAt(box, 194 - px(24), 40 + py(24));  // 24 px off a corner: out of reach
      const outOfReach = await toolShot();
      assert.ok(regionDifference(nearerMove, outOfReach, tray) < 2, 'a tap out of reach chose a tool');

    } finally {
      page = desktop.sessionId;
      await browser.send('Target.closeTarget', { targetId: phone.targetId });
    }
  });

  await t.test('a failed download says what failed, and Retry loads the game', async () => {
    // Network errors are logged by the browser itself: this tab's console is not watched.
    const tab = await openTab({ width: W, height: H, deviceScaleFactor: 1, mobile: false }, { watch: false, bypassWorker: true });
    page = tab.sessionId;
    try {
      await browser.send('Fetch.enable', { patterns: [{ urlPattern: '*tarrowby.data*' }] }, page);
      const refuse = (msg) => {
        if (msg.method === 'Fetch.requestPaused' && msg.sessionId === tab.sessionId) {
          browser.send('Fetch.failRequest', { requestId: msg.params.requestId, errorReason: 'ConnectionRefused' }, tab.sessionId).catch(() => {});
        }
      };
      browser.on(refuse);
      await evaluate('0').catch(() => {});
      await browser.send('Page.navigate', { url: address }, page);
      const text = await waitFor('the failure shown', () => evaluate(`(() => {
        const problem = document.getElementById('problem');
        return problem && !problem.hidden && !document.getElementById('retry').hidden && document.getElementById('problemText').textContent;
      })()`), 30);
      assert.match(text, /tarrowby\.data/, `the message does not name the file: ${text}`);
      browser.listeners.splice(browser.listeners.indexOf(refuse), 1);
      await browser.send('Fetch.disable', {}, page);
      await mouseClick(await centreOf('#retry'));
      await waitFor('the first frame after Retry', () =>
        evaluate(`performance.getEntriesByName('tarrowby-first-frame').length > 0`), 60);
    } finally {
      page = desktop.sessionId;
      await browser.send('Target.closeTarget', { targetId: tab.targetId });
    }
  });

  await t.test('a host that sends files as they are still sends only the gzip copies', async () => {
    const plain = startAndRead('python3', [join(root, 'scripts', 'web_server.py'), join(root, 'build-web'), '0', '--plain'],
      /serving .* at (http:\S+)/, 'the plain server');
    children.push(plain.child);
    const plainAddress = await plain.found;
    // No offline copy here: its own downloads would be counted with the page's.
    const tab = await openTab({ width: W, height: H, deviceScaleFactor: 1, mobile: false }, {
      bypassWorker: true, init: 'delete Navigator.prototype.serviceWorker;' });
    page = tab.sessionId;
    let wire = 0;
    const encodings = {};
    const count = (msg) => {
      if (msg.sessionId !== tab.sessionId) return;
      if (msg.method === 'Network.loadingFinished') wire += msg.params.encodedDataLength;
      if (msg.method === 'Network.responseReceived') {
        const h = msg.params.response.headers;
        encodings[msg.params.response.url.split('/').pop() || 'index.html'] = h['Content-Encoding'] || h['content-encoding'] || 'none';
      }
    };
    browser.on(count);
    try {
      await browser.send('Network.setCacheDisabled', { cacheDisabled: true }, page);
      await evaluate('0').catch(() => {});
      await browser.send('Page.navigate', { url: plainAddress }, page);
      await waitFor('the first frame from the plain host', () =>
        evaluate(`performance.getEntriesByName('tarrowby-first-frame').length > 0`), 60);
      await waitFor('the music from the plain host', () => evaluate(`typeof TarrowbyMusic != 'undefined' && TarrowbyMusic.arrived`), 60);
      await sleep(500);  // the last requests' ends reported
      figures.plainHost = { wireMB: +(wire / 1e6).toFixed(2), encodings };
      assert.ok(Object.values(encodings).every((e) => e === 'none'), `the plain host sent an encoding: ${JSON.stringify(encodings)}`);
      for (const name of ['tarrowby.js.gz', 'tarrowby.wasm.gz', 'tarrowby.data.gz', 'music.wasm.gz']) {
        assert.ok(name in encodings, `${name} was not fetched: ${JSON.stringify(encodings)}`);
      }
      const copies = ['tarrowby.js.gz', 'tarrowby.wasm.gz', 'tarrowby.data.gz', 'music.wasm.gz']
        .reduce((sum, name) => sum + statSync(join(root, 'build-web', name)).size, 0);
      assert.ok(wire < copies + 200e3, `the plain host sent ${wire} bytes for ${copies} bytes of copies`);
    } finally {
      browser.listeners.splice(browser.listeners.indexOf(count), 1);
      page = desktop.sessionId;
      await browser.send('Target.closeTarget', { targetId: tab.targetId });
    }
  });

  await t.test('without WebGL the page says the browser cannot draw the game', async () => {
    const tab = await openTab({ width: W, height: H, deviceScaleFactor: 1, mobile: false }, {
      init: `HTMLCanvasElement.prototype.getContext = function() { return null; };` });
    page = tab.sessionId;
    try {
      await evaluate('0').catch(() => {});
      await browser.send('Page.navigate', { url: address }, page);
      const text = await waitFor('the message', () => evaluate(`(() => {
        const problem = document.getElementById('problem');
        return problem && !problem.hidden && document.getElementById('problemText').textContent;
      })()`), 30);
      assert.match(text, /can.t draw the game/);
      assert.equal(await evaluate(`document.getElementById('loading').hidden`), true);
    } finally {
      page = desktop.sessionId;
      await browser.send('Target.closeTarget', { targetId: tab.targetId });
    }
  });

  await t.test('a new build served replaces the offline copy', async () => {
    const { old, copies, newCopyHasData } = await replaced;
    assert.ok(old, 'no offline copy');
    assert.deepEqual(copies, [`${old}next`], 'the offline copies after the new build was served');
    assert.ok(newCopyHasData, 'the new copy lacks the data');
  });

  if (process.env.TARROWBY_WEB_FIGURES) {
    await t.test('figures: first frame over throttled links, and a visit from the service worker', async () => {
      figures.throttled = {};
      for (const [label, mbit, latency] of [['100 Mbit/s, 20 ms', 100, 20], ['10 Mbit/s, 40 ms', 10, 40], ['1.6 Mbit/s, 150 ms', 1.6, 150]]) {
        figures.throttled[label] = [];
        for (let run = 0; run < 3; ++run) figures.throttled[label].push(await visit(mbit, latency, { first: true }));
      }
      figures.secondVisit = [];
      // The 10 Mbit/s link again, to show that nothing goes over it.
      for (let run = 0; run < 3; ++run) figures.secondVisit.push(await visit(10, 40, { first: false }));
    });
  }

  await t.test('no errors in the console', async () => {
    assert.deepEqual(consoleErrors, []);
  });

  const f = figures;
  console.log(`first frame at 100 Mbit/s + 20 ms: ${f.firstFrameMs?.toFixed(0)} ms (goal 1500); ` +
    `encodings ${JSON.stringify(f.encodings)}`);
  console.log(`frames per second: ${f.fps?.toFixed(1)} (goal 60); display(): mean ${f.displayMeanMs?.toFixed(2)} ms, ` +
    `95th percentile ${f.displayP95Ms?.toFixed(2)} ms (goal 2); the page's own animation frames in the same tab: ` +
    `${f.pageFps?.toFixed(1)} a second`);
  console.log(`GL state queries in a game frame: ${JSON.stringify(f.glQueries)} (goal 0)`);
  console.log(`tab memory after start-up: ${JSON.stringify(f.memory)}`);
  console.log(`offline reload, first frame from the service worker: ${f.offlineFirstFrameMs?.toFixed(0)} ms`);
  console.log(`the music made and handed to the game ${f.musicAfterFirstFrameMs?.toFixed(0)} ms after the first frame`);
  console.log(`a host that sends files as they are: ${f.plainHost?.wireMB} MB on the wire, ` +
    `encodings ${JSON.stringify(f.plainHost?.encodings)}`);
  console.log(`the game's clock while the phone is upright (hint area difference): ${JSON.stringify(f.clockWhileUpright)}`);
  console.log(`phone picture (CSS px, backing store px): landscape ${JSON.stringify(f.phoneLandscape)}, ` +
    `portrait ${JSON.stringify(f.phonePortrait)}`);
  if (f.throttled) {
    for (const [label, runs] of Object.entries(f.throttled)) {
      console.log(`first visit over ${label}, cache off: ` + runs.map((r) =>
        `first frame ${r.firstFrameMs.toFixed(0)} ms (progress ${r.progressAfterPaintMs.toFixed(0)} ms after first paint, ` +
        `${(r.downloaded / 1e6).toFixed(2)} MB; ${Object.entries(r.steps).map(([k, v]) => `${k} ${v?.toFixed(0)}`).join(', ')})`)
        .join('; '));
    }
    console.log('second visit from the service worker: ' + f.secondVisit.map((r) =>
      `first frame ${r.firstFrameMs.toFixed(0)} ms, ${r.downloaded} bytes over the network`).join('; '));
  }
  console.log(`picture differences (0-255 per channel): menu ${f.menuDifference?.toFixed(2)}, quit area ` +
    `${f.quitDifference?.toFixed(2)}, game ${f.gameDifference?.toFixed(2)}, hint area ${f.hintDifference?.toFixed(2)}, ` +
    `shop ${f.shopDifference?.toFixed(2)}`);
});
