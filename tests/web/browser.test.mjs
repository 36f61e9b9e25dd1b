// The web build in Debian's chromium, played with touch at a phone and a tablet viewport.
// Run by tests/web/run.sh (GAME_URL, SHIPPED_URL, BARE_URL, OUT_DIR and GAME_LOG come from there):
// GAME_URL serves the test build, whose page has the probe the test reads the game through;
// SHIPPED_URL the site as it ships; GAME_LOG is the test build's server log, one request a line.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync, renameSync, rmSync, statSync, symlinkSync, writeFileSync } from 'node:fs';
import { chromium } from 'playwright-core';

const GAME_URL = process.env.GAME_URL;
const BARE_URL = process.env.BARE_URL;
const SHIPPED_URL = process.env.SHIPPED_URL;
const GAME_LOG = process.env.GAME_LOG;
const OUT = process.env.OUT_DIR;
// The update test's server serves the site the link UPDATE_SITE points at: UPDATE_FIRST, or
// UPDATE_NEXT, the same site but for a changed game script (another hash, another worker version).
const { UPDATE_URL, UPDATE_SITE, UPDATE_FIRST, UPDATE_NEXT } = process.env;

// Device pixels 1080 x 1920 at scale 3, and a 1536 x 2048 tablet at scale 2.
const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const TABLET = { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// Held sideways: a 19.5:9 phone and an 11-inch tablet; and the phone upright, 390 wide.
const PHONE_SIDEWAYS = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const TABLET_UPRIGHT = { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const PHONE_390 = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

let browser;
const measured = {};

before(async () => {
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    // WebGL through SwiftShader (no GPU here); root needs --no-sandbox.
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
});

after(async () => {
  await browser?.close();
  writeFileSync(`${OUT}/measurements.json`, JSON.stringify(measured, null, 2) + '\n');
  console.log('measurements:', JSON.stringify(measured));
});

// The one error line a normal run logs on the web: there is no advertising SDK in a browser.
const KNOWN_ERRORS = /^3:\[ERROR\] Chartboost does not work$/;

async function open(device, url = GAME_URL) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  const errors = [], warnings = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error' && !KNOWN_ERRORS.test(m.text())) errors.push(m.text());
    if (m.type() === 'warning') warnings.push(m.text());
  });
  await page.goto(url);
  return { context, page, errors, warnings };
}

// The requests the test build's server has answered from line `from` of its log on, by path.
const serverLog = () => readFileSync(GAME_LOG, 'utf8').split('\n').filter((l) => /"GET /.test(l));
function requestsSince(from) {
  const counts = {};
  for (const l of serverLog().slice(from)) {
    const path = l.match(/"GET (\S+)/)[1];
    counts[path] = (counts[path] || 0) + 1;
  }
  return counts;
}

const probe = (page, query) =>
  page.evaluate((q) => (window.Module && Module.calledRun ? Module.ccall('tavlora_probe', 'string', ['string'], [q]) : ''), query);

async function waitFor(what, fn, timeoutMs = 30000, stepMs = 50) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    last = await fn();
    if (last) return last;
    await new Promise((r) => setTimeout(r, stepMs));
  }
  throw new Error(`timed out waiting for ${what} (last: ${JSON.stringify(last)})`);
}

async function waitScreen(page, name, timeoutMs = 30000) {
  await waitFor(`screen ${name}`, async () => (await probe(page, 'screen')).split(' ')[0] === name, timeoutMs);
}

// Waits until the game has run N turns from now: by then it has handled all input that came
// before (a turn begins with the input), and a screen just shown is active.
async function gameTurns(page, n = 2) {
  for (let i = 0; i < n; i++) {
    const mark = Number(await probe(page, 'turn'));
    await waitFor('a turn of the game', async () => Number(await probe(page, 'turns')) >= mark, 10000);
  }
}

// Waits until nothing moves: a whole turn of the game in which nothing shown changed (a slide or
// a tween changes the display tree on every frame it runs).
const standingStill = (page, what = 'the game to stand still') => waitFor(what, async () => {
  const before = await probe(page, 'revision');
  await gameTurns(page, 1);
  return (await probe(page, 'revision')) === before;
}, 10000, 0);

// Waits until no shield against a double tap covers the spot of the last release (it stands for
// a double tap's time after a screen change).
const noDoubleTapShield = (page) =>
  waitFor('the double-tap shield to go', async () => !(await dump(page)).some((n) => n.name === 'doubletapshield'), 5000);

const firstFrame = (page) => waitFor('the first frame', () => page.evaluate(() => window.Module?.firstFrameTime).catch(() => null));

// The CSS pixel of the canvas at the centre of the top-most node NAME that a tap reaches.
async function locate(page, name) {
  const at = await probe(page, `find ${name}`);
  if (!at) return null;
  const [x, y] = at.split(' ').map(Number);
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  return { x: x / ratio, y: y / ratio };
}

async function tap(page, name, timeoutMs = 15000) {
  const p = await waitFor(`a node ${name} to tap`, () => locate(page, name), timeoutMs);
  await page.touchscreen.tap(p.x, p.y);
  return p;
}

// The display tree as the probe dumps it: [{ depth, name, cls, x, y, w, h, visible, text }].
async function dump(page) {
  const nodes = [];
  for (const line of (await probe(page, 'dump')).split('\n')) {
    const m = line.match(/^( *)name="((?:[^"\\]|\\.)*)" class=(\S+) x=(-?\d+) y=(-?\d+) w=(\d+) h=(\d+) visible=(\d)/);
    if (!m) continue;
    const t = line.match(/ text="((?:[^"\\]|\\.)*)"$/);
    nodes.push({ depth: m[1].length / 2, name: m[2], cls: m[3], x: +m[4], y: +m[5], w: +m[6], h: +m[7],
      visible: m[8] === '1', text: t ? t[1] : undefined });
  }
  return nodes;
}
const visibleNamed = (nodes, name) => nodes.filter((n) => n.visible && n.name === name);

// Touches the design-canvas point (x, y).
async function tapCanvas(page, x, y) {
  const [px, py] = (await probe(page, `point ${x} ${y}`)).split(' ').map(Number);
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  await page.touchscreen.tap(px / ratio, py / ratio);
}
const centre = (n) => ({ x: n.x + n.w / 2, y: n.y + n.h / 2 });

// A node's box (design units) in CSS pixels of the viewport.
async function cssBox(page, n) {
  const [x0, y0] = (await probe(page, `point ${n.x} ${n.y}`)).split(' ').map(Number);
  const [x1, y1] = (await probe(page, `point ${n.x + n.w} ${n.y + n.h}`)).split(' ').map(Number);
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  return { x: x0 / ratio, y: y0 / ratio, w: (x1 - x0) / ratio, h: (y1 - y0) / ratio };
}

// Every named control is shown whole inside the viewport (and, given `clear`, inside it less
// those insets in CSS pixels).
async function assertInside(page, names, clear = { top: 0, right: 0, bottom: 0, left: 0 }) {
  const { width, height } = page.viewportSize();
  const nodes = await dump(page);
  for (const name of names) {
    const n = visibleNamed(nodes, name)[0];
    assert.ok(n, `${name} is shown`);
    let b = await cssBox(page, n);
    if (name === 'menubutton') {
      const at = await locate(page, name);
      assert.ok(at, 'the menu button takes a tap');
      b = { x: b.x, y: at.y, w: b.w, h: b.y + b.h - at.y };
    }
    const where = `${name} at ${b.x.toFixed(1)},${b.y.toFixed(1)} ${b.w.toFixed(1)}x${b.h.toFixed(1)} in ${width}x${height}`;
    assert.ok(b.x >= clear.left - 0.5 && b.y >= clear.top - 0.5, `${where}: inside at the top left`);
    assert.ok(b.x + b.w <= width - clear.right + 0.5 && b.y + b.h <= height - clear.bottom + 0.5, `${where}: inside at the bottom right`);
  }
}
const ANSWERS = ['0', '1', '2', '3'];

// A one-finger swipe through the touch events a phone sends (start, moves, end).
async function swipe(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let i = 1; i <= steps; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i / steps) });
    await new Promise((r) => setTimeout(r, 16));
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

async function shot(page, name) {
  const file = `${OUT}/${name}.png`;
  await page.screenshot({ path: file });
  return file;
}

// The colour of one pixel of a screenshot, as [r, g, b] in 0..255.
function pixel(file, x, y) {
  const t = execFileSync('convert', [file, '-format', `%[fx:int(255*p{${x},${y}}.r)] %[fx:int(255*p{${x},${y}}.g)] %[fx:int(255*p{${x},${y}}.b)]`, 'info:']);
  return String(t).trim().split(' ').map(Number);
}
const isSky = ([r, g, b]) => b > 180 && b > r + 60;
const isSand = ([r, g, b]) => r > 200 && g > 190 && b > 140 && r > b;

test('the phone page shows the load screen across the whole canvas', async () => {
  const { context, page, errors } = await open(PHONE);
  await firstFrame(page);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(size, [1080, 1920], 'the canvas draws at the device pixels');
  assert.equal((await probe(page, 'screen')).split(' ')[0], 'LoadScreen');
  const file = await shot(page, 'phone-load');
  assert.ok(isSky(pixel(file, 540, 40)), 'sky at the top of the load screen');
  assert.ok(isSand(pixel(file, 540, 1880)), 'sand at the bottom of the load screen');
  assert.deepEqual(errors, []);
  await context.close();
});

// The pixels (of all of them) two screenshots of one size differ in, beyond what text drawn by two
// rasterisers differs in at its edges.
function differingPixels(a, b) {
  const r = spawnSync('compare', ['-metric', 'AE', '-fuzz', '10%', a, b, 'null:'], { encoding: 'utf8' });
  return Number(r.stderr.trim().split(' ')[0]);
}

test("the game takes over from the page's splash and loading text with nothing moving", async () => {
  for (const [device, name] of [[PHONE, 'phone'], [PHONE_390, 'phone-390'], [TABLET, 'tablet']]) {
    const context = await browser.newContext(device);
    const page = await context.newPage();
    // The game script waits until the page alone is photographed; the screens' files never come,
    // so the game's own text stays "Loading..", as at its start.
    let release;
    const gate = new Promise((r) => (release = r));
    await page.route(/\/tavlora\.js\?/, async (route) => { await gate; await route.continue(); });
    await page.route(/\/assets\/(?!embedded\/splash|fonts\/)/, () => {});
    await page.goto(GAME_URL);
    await waitFor("the page's loading text in its font", () => page.evaluate(() =>
      document.fonts.status === 'loaded' && getComputedStyle(document.getElementById('status')).visibility === 'visible'));
    const pageOnly = await shot(page, `${name}-handoff-page`);
    release();
    await waitFor("the game's whole start-up picture", () => page.evaluate(() => window.Module?.startUpPictureTime));
    assert.equal(await page.evaluate(() => document.getElementById('picture')), null, "the page's placeholder is gone");
    const game = await shot(page, `${name}-handoff-game`);
    const { width, height } = page.viewportSize();
    const all = width * height * device.deviceScaleFactor ** 2;
    const differ = differingPixels(pageOnly, game);
    assert.ok(differ < all / 200, `${name}: ${differ} of ${all} pixels changed at the hand-off (${pageOnly}, ${game})`);
    await context.close();
  }
});

// When the page had painted its splash (it notes the time as it starts the game after it).
const splashShown = (page) => waitFor('the splash', () => page.evaluate(() => window.Module?.splashTime), 60000);

// A mobile link: 1.6 Mbit/s both ways, 150 ms latency.
async function throttle(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8,
  });
}

test('start-up against a bare SDL2 program built the same way, on this machine and on a slow link', async () => {
  const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
  for (const link of ['loopback', 'throttled']) {
    const runs = { bare: [], game: [], splash: [] };
    for (let i = 0; i < 5; i++) {
      for (const which of ['bare', 'game']) {
        const context = await browser.newContext(PHONE);
        const page = await context.newPage();
        if (link === 'throttled') await throttle(page);
        await page.goto(which === 'bare' ? BARE_URL : SHIPPED_URL);
        if (which === 'game') runs.splash.push(await splashShown(page));
        runs[which].push(await waitFor('the first frame', () => page.evaluate(() => window.Module?.firstFrameTime), 60000));
        await context.close();
      }
    }
    const m = { bare: median(runs.bare), game: median(runs.game), splash: median(runs.splash) };
    measured[link] = { ...m, firstFrameRatio: +(m.game / m.bare).toFixed(2), splashRatio: +(m.splash / m.bare).toFixed(2), runs };
    // Reported, not asserted: timings belong to measurements, not to pass or fail.
    console.log(`${link}: bare SDL2 first frame ${m.bare.toFixed(0)} ms; game splash ${m.splash.toFixed(0)} ms, first frame ${m.game.toFixed(0)} ms`);
  }
});

// From the menu: swipe the carousel to the multipicture mode, open it and pick LANG at the easy
// level; ends on the game screen.
async function startMultipicture(page, lang) {
  await waitScreen(page, 'MenuScreen');
  await gameTurns(page);
  await standingStill(page, 'the carousel to settle');
  const before = visibleNamed(await dump(page), 'gamemode multipicture')[0];
  // The carousel's right-hand neighbour of the centre is the multipicture mode; a swipe to the
  // left brings it to the centre.
  const from = await probe(page, 'point 900 960'), to = await probe(page, 'point 300 960');
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.clientWidth);
  const [fx, fy] = from.split(' ').map((v) => v / ratio), [tx, ty] = to.split(' ').map((v) => v / ratio);
  await swipe(page, { x: fx, y: fy }, { x: tx, y: ty });
  const slid = await waitFor('the carousel to settle on the multipicture mode', async () => {
    const n = visibleNamed(await dump(page), 'gamemode multipicture')[0];
    return n && Math.abs(centre(n).x - 540) < 5 ? n : null;
  }, 5000);
  assert.ok(before.x > slid.x + 500, `the swipe slid the carousel (x ${before.x} -> ${slid.x})`);
  // The menu ignores a tap while the cards still slide: the tap comes once the slide has ended.
  await standingStill(page, 'the slide to end');
  await tapCanvas(page, 540, centre(slid).y);
  await waitScreen(page, 'LanguageSelectScreen', 10000);
  // The screen active, its buttons in place, and no double-tap shield left from the tap that
  // opened it over them.
  await gameTurns(page);
  await standingStill(page, 'the language selection to settle');
  await noDoubleTapShield(page);
  const nodes = await dump(page);
  const flag = visibleNamed(nodes, `flag_${lang}`)[0];
  assert.ok(flag, `flag_${lang} is shown`);
  const easy = visibleNamed(nodes, 'easy').find((n) => Math.abs(centre(n).y - centre(flag).y) < n.h / 2);
  assert.ok(easy, `an easy level button beside flag_${lang}`);
  await tapCanvas(page, centre(easy).x, centre(easy).y);
  await waitScreen(page, 'MultiPictureGameScreen', 10000);
}

const roundText = async (page) => visibleNamed(await dump(page), 'rounddisplay')[0]?.text;

// Answers the current question with the top-left picture; true when that was the right one. A
// question takes no answer until its pictures are in (they may still be on their way): the tap
// is repeated until the marks show that it counted (the right picture's mark, and the wrong
// mark on the tapped one when it was not).
async function answer(page) {
  const end = Date.now() + 15000;
  while (Date.now() < end) {
    await tap(page, '0');
    await gameTurns(page);
    const d = await dump(page);
    if (visibleNamed(d, 'rightmark').length) return visibleNamed(d, 'wrongmark').length === 0;
  }
  throw new Error('the answer never counted');
}

// The result the finished chart shows, in percent: its right share's label, or, when no answer
// was right, only the wrong share's label at 100 %. Null until the chart has finished.
async function chartResult(page) {
  const d = await dump(page);
  const label = (name) => {
    const t = visibleNamed(d, name)[0]?.text;
    return t && /^\d+%$/.test(t) ? Number(t.slice(0, -1)) : null;
  };
  const right = label('percenttext'), wrong = label('badpercenttext');
  if (right !== null) {
    assert.ok(wrong === null ? right === 100 : right + wrong === 100, `the chart's labels ${right} % and ${wrong} %`);
    return right;
  }
  return wrong === 100 ? 0 : null;
}

// Answers the questions from the current one to the last with the top-left picture; returns the
// percentage the game-over screen shows, checked against the answers the game marked right.
async function playToGameOver(page, eachQuestion = async () => {}) {
  let right = 0;
  const from = Number((await waitFor('a question', () => roundText(page), 15000)).split('/')[0]);
  for (let round = from; round <= 20; round++) {
    await waitFor(`question ${round}`, async () => (await roundText(page)) === `${round}/20` && (await locate(page, '0')), 15000);
    await eachQuestion(round);
    if (await answer(page)) right++;
    if (round < 20) await waitFor(`the answer to question ${round}`, async () => (await roundText(page)) !== `${round}/20`, 15000);
  }
  await waitScreen(page, 'GameOverScreen', 15000);
  const percent = await waitFor('the result on the pie chart', () => chartResult(page).then((p) => p ?? false), 10000);
  if (from === 1) assert.equal(percent, right * 5, `${right} of 20 answers marked right`);
  return percent;
}

// Closes the first game's help overlay with one tap over the top-left answer, and checks that the
// tap closed the overlay and did nothing else (the touch is not counted twice).
async function closeHelpWithOneTap(page) {
  const nodes = await waitFor('the help overlay', async () => {
    const d = await dump(page);
    return visibleNamed(d, 'overlay').length ? d : null;
  }, 10000);
  const first = visibleNamed(nodes, '0')[0];
  // A tap that comes too soon after the one that opened the screen, near where it was, is taken
  // as the second half of a double tap and dropped: the tap comes once that time is over.
  await noDoubleTapShield(page);
  await tapCanvas(page, centre(first).x, centre(first).y);
  // Two turns later the game has handled every part of the touch.
  await gameTurns(page);
  const after = await dump(page);
  assert.equal(visibleNamed(after, 'overlay').length, 0, 'the help overlay closed');
  assert.equal(visibleNamed(after, 'rounddisplay')[0]?.text, '1/20', 'still the first question');
  for (const frame of ['goodframe', 'wrongframe'])
    assert.equal(visibleNamed(after, frame).length, 0, `no answer was given (${frame})`);
}

// Requests and bytes of a first visit, from the server's log and the files it sent (compressed
// where it had a compressed copy, as it sends them to a browser).
function firstVisit(got) {
  const size = (f) => { try { return statSync(f).size; } catch { return 0; } };
  // Start-up: the page and what it names with a hash (fetched before the first frame); on
  // demand: the other assets, fetched as a screen needs them or behind the menu; pictures: the
  // word pictures, fetched as they are first shown or behind the menu.
  const kind = (path) => (path.includes('/clueimages/') ? 'picture' : path.startsWith('/assets/') && !path.includes('?v=') ? 'onDemand' : 'startUp');
  const out = { startUpRequests: 0, startUpBytes: 0, onDemandRequests: 0, onDemandBytes: 0, pictureRequests: 0, pictureBytes: 0 };
  for (const path of Object.keys(got)) {
    const file = `${process.env.GAME_DIR}${path.split('?')[0] === '/' ? '/index.html' : path.split('?')[0]}`;
    const k = kind(path);
    out[`${k}Requests`]++;
    out[`${k}Bytes`] += size(`${file}.gz`) || size(file);
  }
  return out;
}

const persisted = (page) => waitFor('the saves to reach IndexedDB', () =>
  page.evaluate(() => Module.tavloraPersist && !Module.tavloraPersist.pending && Module.tavloraPersist.saves > 0), 10000);

test('a whole multipicture game with touch on a phone; each file comes once; the statistics keep it across a reload; offline it plays', async () => {
  const logFrom = serverLog().length;
  const { context, page, errors, warnings } = await open(PHONE);
  await firstFrame(page);
  await waitScreen(page, 'MenuScreen', 20000);
  measured.phoneMenuMs = Math.round(await page.evaluate(() => performance.now()));
  const menuShot = await shot(page, 'phone-menu');
  assert.notDeepEqual(pixel(menuShot, 540, 1100), pixel(`${OUT}/phone-load.png`, 540, 1100), 'the menu replaced the load screen');
  // Sound stays locked until the first touch.
  assert.equal(await page.evaluate(() => !!window.Module.SDL2?.audioContext), false, 'no audio before the first tap');

  await startMultipicture(page, 'EN');
  await waitFor('sound to start with the first tap', () =>
    page.evaluate(() => window.Module.SDL2?.audioContext?.state === 'running'), 5000);
  await closeHelpWithOneTap(page);
  await shot(page, 'phone-game');
  const percent = await playToGameOver(page);
  await shot(page, 'phone-gameover');
  await persisted(page);

  // A first visit fetches each file once, the page and the offline copy together: the worker's
  // copy of the start-up files comes from what the page fetched.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const got = requestsSince(logFrom);
  const startUp = Object.keys(got).filter((p) => !p.includes('/clueimages/'));
  for (const f of ['/', '/sw.js', '/manifest.webmanifest', '/icons/icon-192.png', '/icons/icon-512.png', '/icons/icon-maskable-512.png']) {
    assert.equal(got[f], 1, `${f} requested once (${JSON.stringify(got)})`);
  }
  for (const f of ['tavlora.js', 'tavlora.wasm', 'tavlora.data', 'assets/embedded/splash.png', 'assets/fonts/Baloo2-ExtraBold.ttf']) {
    const asked = startUp.filter((p) => p.startsWith(`/${f}?v=`));
    assert.equal(asked.length, 1, `${f} under one name`);
    assert.equal(got[asked[0]], 1, `${f} requested once`);
  }
  for (const [path, n] of Object.entries(got)) assert.equal(n, 1, `${path} requested once`);
  measured.firstVisit = firstVisit(got);

  // A reload starts afresh from what IndexedDB kept: the statistics show the game.
  await page.reload();
  await waitScreen(page, 'MenuScreen', 20000);
  await tap(page, 'btn_menu_stats');
  await waitScreen(page, 'StatsScreen', 10000);
  await tap(page, 'flag_EN');
  const dot = await waitFor('a point on the graph', async () => visibleNamed(await dump(page), 'dot')[0], 10000)
    .catch(async (e) => {
      const files = await page.evaluate(() => FS.readdir('/persistent').map((f) => {
        try { return f + ': ' + FS.readFile('/persistent/' + f, { encoding: 'utf8' }).replace(/\r?\n/g, ' | '); } catch { return f; }
      }));
      throw new Error(`${e.message}; the private folder holds: ${files.join('; ')}`);
    });
  const graph = visibleNamed(await dump(page), 'graphbg')[0];
  const shown = Math.round(100 * (graph.y + graph.h - centre(dot).y) / graph.h);
  assert.ok(Math.abs(shown - percent) <= 3, `the graph shows ${shown} %, the game gave ${percent} %`);
  await shot(page, 'phone-stats');

  // The network gone, the page still reloads (from the service worker's copy) and plays.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await firstFrame(page);
  await waitScreen(page, 'MenuScreen', 20000);
  await startMultipicture(page, 'DE');
  await waitFor('the first question offline', async () => (await roundText(page)) === '1/20' && (await locate(page, '0')), 15000)
    .catch(async (e) => { await shot(page, 'phone-offline-failed'); throw e; });
  await answer(page);
  await waitFor('the answer offline', async () => (await roundText(page)) === '2/20', 15000);
  await shot(page, 'phone-offline-game');
  assert.deepEqual(errors.filter((e) => !/net::ERR_INTERNET_DISCONNECTED/.test(e)), []);
  // (The browser's own notice that SDL's sound output uses an old kind of audio node is not the game's.)
  assert.deepEqual(warnings.filter((w) => !/ScriptProcessorNode is deprecated/.test(w)), [], 'the game warns of nothing in a normal run');
  await context.close();
});

test('a second tab says the game is open elsewhere, stores nothing, and starts once the first is closed', async () => {
  const first = await open(PHONE);
  await waitScreen(first.page, 'MenuScreen', 20000);
  const second = await first.context.newPage();
  await second.goto(GAME_URL);
  await second.waitForSelector('#tavlora-open-elsewhere', { state: 'visible', timeout: 20000 });
  assert.match(await second.textContent('#tavlora-open-elsewhere'), /already open in another tab/);
  // The waiting tab neither read nor wrote the saved games: its program has not started.
  assert.equal(await second.evaluate(() => !!(window.Module && Module.calledRun)), false);
  assert.equal(await second.evaluate(() => FS.readdir('/persistent').filter((f) => f !== '.' && f !== '..').length), 0);
  await shot(second, 'phone-second-tab');
  await first.page.close();
  await waitScreen(second, 'MenuScreen', 30000);
  assert.equal(await second.$('#tavlora-open-elsewhere'), null);
  assert.deepEqual(first.errors, []);
  await first.context.close();
});

// Points the update test's server at the site in DIR, at once: a request gets one or the other.
function serveSite(dir) {
  const link = `${UPDATE_SITE}.next`;
  rmSync(link, { force: true });
  symlinkSync(dir, link);
  renameSync(link, UPDATE_SITE);
}
// The name of the game script a site's page loads (it holds the script's hash), and the one the
// page in the browser has loaded; null while the page is between two documents.
const scriptOf = (dir) => readFileSync(`${dir}/index.html`, 'utf8').match(/tavlora\.js\?v=[0-9a-f]+/)[0];
const scriptShown = (page) => page.evaluate(() => document.querySelector('script[src*="tavlora.js"]')?.getAttribute('src') ?? null)
  .catch(() => null);
const offlineCopies = (page) => page.evaluate(() => caches.keys()).then((k) => k.filter((n) => n.startsWith('tavlora-')).sort());

test('a new version that arrives during a game waits for the next start: the game goes on, the next start runs it', async () => {
  assert.notEqual(scriptOf(UPDATE_FIRST), scriptOf(UPDATE_NEXT), 'the two versions load different game scripts');
  serveSite(UPDATE_FIRST);
  const { context, page, errors } = await open(PHONE, UPDATE_URL);
  await firstFrame(page);
  await waitScreen(page, 'MenuScreen', 20000);
  await waitFor('the offline copy to serve the page', () => page.evaluate(() => !!navigator.serviceWorker.controller), 20000);
  assert.equal(await scriptShown(page), scriptOf(UPDATE_FIRST));
  const [firstCopy] = await offlineCopies(page);
  await startMultipicture(page, 'EN');
  await closeHelpWithOneTap(page);
  await answer(page);
  await waitFor('the second question', async () => (await roundText(page)) === '2/20' && (await locate(page, '0')), 15000);
  const asked = await question(page);
  let reloaded = false, workerChanged = false;
  page.on('framenavigated', (f) => { if (f === page.mainFrame()) reloaded = true; });
  await page.exposeFunction('__workerChanged', () => { workerChanged = true; });
  await page.evaluate(() => navigator.serviceWorker.addEventListener('controllerchange', () => window.__workerChanged()));

  // The next version is put up; the browser looks for an update (as it does at a navigation and
  // from time to time) and installs the new worker, which waits.
  serveSite(UPDATE_NEXT);
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await waitFor('the next version to be kept and waiting', () =>
    page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r?.waiting?.state === 'installed')), 30000);
  assert.equal((await offlineCopies(page)).length, 2, 'the next version is kept beside the running one');
  // A second page opened now finds the game running here: it starts on the running version and
  // says that the game is open elsewhere; the new version goes on waiting.
  const second = await context.newPage();
  await second.goto(UPDATE_URL);
  await second.waitForSelector('#tavlora-open-elsewhere', { state: 'visible', timeout: 20000 });
  assert.equal(await scriptShown(second), scriptOf(UPDATE_FIRST));
  // Closed once its program is in (not while the worker still hands it its start-up files: a
  // worker with a closed page's answers still on their way was seen to hold the take-over up).
  await second.waitForFunction(() => !!(window.Module && Module.asm), null, { timeout: 20000 });
  await second.close();

  // The game goes on as it was: the same question in the same page under the same worker, and
  // the next question comes with its pictures.
  assert.equal(await question(page), asked);
  await answer(page);
  await waitFor('the third question', async () => (await roundText(page)) === '3/20' && (await locate(page, '0')), 15000);
  await gameTurns(page);
  assert.equal(reloaded, false, 'the page was not reloaded');
  assert.equal(workerChanged, false, 'the page kept its worker');
  assert.equal(await scriptShown(page), scriptOf(UPDATE_FIRST));
  assert.ok((await offlineCopies(page)).includes(firstCopy), 'the running version\'s copy is kept while it runs');
  assert.deepEqual(errors, []);

  // The next start (the game closed and opened again) takes the next version and runs it; only
  // its copy is kept.
  await page.close();
  const next = await context.newPage();
  next.on('pageerror', (e) => errors.push(e.message));
  await next.goto(UPDATE_URL);
  await waitFor('the next version to start', async () => (await scriptShown(next)) === scriptOf(UPDATE_NEXT), 30000);
  await firstFrame(next);
  await waitScreen(next, 'MenuScreen', 20000);
  const copies = await offlineCopies(next);
  assert.equal(copies.length, 1, `one copy kept (${copies})`);
  assert.notEqual(copies[0], firstCopy);
  assert.equal(await next.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !r.waiting && !!r.active)), true);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the tablet shows the menu and a game screen across its whole canvas', async () => {
  const { context, page, errors } = await open(TABLET);
  await firstFrame(page);
  assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [1536, 2048]);
  await waitScreen(page, 'MenuScreen', 20000);
  await shot(page, 'tablet-menu');
  await startMultipicture(page, 'FR');
  await shot(page, 'tablet-game');
  assert.deepEqual(errors, []);
  await context.close();
});

// The controls of a question: the four answers and the menu button. (The menu button's picture
// stands a little above its bar, past the top edge; what is checked of it is where it is tapped.
// Of the bar, its round counter is checked, for the same reason.)
const QUESTION_CONTROLS = [...ANSWERS, 'menubutton'];

test('held sideways, a whole game on a phone with every control in reach', async () => {
  const { context, page, errors } = await open(PHONE_SIDEWAYS);
  await firstFrame(page);
  await waitScreen(page, 'MenuScreen', 20000);
  await assertInside(page, ['btn_menu_stats', 'btn_menu_settings']);
  await shot(page, 'phone-sideways-menu');
  await startMultipicture(page, 'EN');
  await closeHelpWithOneTap(page);
  await shot(page, 'phone-sideways-game');
  await playToGameOver(page, () => assertInside(page, QUESTION_CONTROLS));
  await shot(page, 'phone-sideways-gameover');
  assert.deepEqual(errors, []);
  await context.close();
});

// The question shown: its round and its word.
const question = async (page) => {
  const d = await dump(page);
  return `${visibleNamed(d, 'rounddisplay')[0]?.text} ${visibleNamed(d, 'worddisplay')[0]?.text ?? ''}`;
};

test('a tablet turned during a game keeps its question and every control in reach', async () => {
  const { context, page, errors } = await open(TABLET_UPRIGHT);
  await firstFrame(page);
  await waitScreen(page, 'MenuScreen', 20000);
  await startMultipicture(page, 'FR');
  await closeHelpWithOneTap(page).catch(async (e) => { await shot(page, 'tablet-help-failed'); throw e; });
  await waitFor('the first question', async () => (await roundText(page)) === '1/20' && (await locate(page, '0')), 15000);
  const asked = await question(page);
  for (const [w, h, name] of [[1180, 820, 'tablet-sideways-game'], [820, 1180, 'tablet-upright-again'], [1180, 820, null]]) {
    await page.setViewportSize({ width: w, height: h });
    await waitFor('the canvas to follow the turn', () =>
      page.evaluate(([cw, ch]) => Module.canvas.width === cw && Module.canvas.height === ch, [w * 2, h * 2]), 5000);
    await gameTurns(page);   // the game has taken the new size and placed its screen anew
    assert.equal((await probe(page, 'screen')).split(' ')[0], 'MultiPictureGameScreen');
    assert.equal(await question(page), asked, `the same question at ${w}x${h}`);
    await assertInside(page, QUESTION_CONTROLS);
    if (name) await shot(page, name);
  }
  // Sideways, it still plays: the answer counts and the next question comes.
  await answer(page);
  await waitFor('the second question', async () => (await roundText(page)) === '2/20', 15000);
  assert.deepEqual(errors, []);
  await context.close();
});

// The safe-area insets of a phone with a notch, as the browser reports them to the page.
async function emulateInsets(page, insets) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
}

test('safe-area insets move the menu bar and the corner buttons clear of the notch and the home bar', async () => {
  const insets = { top: 47, right: 0, bottom: 34, left: 0 };
  const { context, page, errors } = await open(PHONE_390);
  await emulateInsets(page, insets);
  await firstFrame(page);
  await waitScreen(page, 'MenuScreen', 20000);
  await waitFor('the corner buttons to clear the home bar', () =>
    assertInside(page, ['btn_menu_stats', 'btn_menu_settings'], insets).then(() => true, () => false), 5000);
  await shot(page, 'phone-insets-menu');
  await startMultipicture(page, 'EN');
  await closeHelpWithOneTap(page);
  await assertInside(page, ['rounddisplay', ...QUESTION_CONTROLS], insets);
  await shot(page, 'phone-insets-game');
  // Sideways the notch is at a side: the bars beside the fitted canvas already clear it.
  await emulateInsets(page, { top: 0, right: 47, bottom: 21, left: 47 });
  await page.setViewportSize({ width: 844, height: 390 });
  await waitFor('the canvas to follow the turn', () => page.evaluate(() => Module.canvas.width === 844 * 3), 5000);
  await gameTurns(page);
  await assertInside(page, ['rounddisplay', ...QUESTION_CONTROLS], { top: 0, right: 47, bottom: 21, left: 47 });
  await shot(page, 'phone-insets-sideways');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a hidden page suspends its sound and resumes it when shown', async () => {
  const { context, page, errors } = await open(PHONE);
  await firstFrame(page);
  await waitScreen(page, 'MenuScreen', 20000);
  await tap(page, 'btn_menu_settings');  // the first touch opens the sound device
  const state = () => page.evaluate(() => window.Module.SDL2?.audioContext?.state);
  await waitFor('sound to run', async () => (await state()) === 'running', 5000);
  // Headless chromium never hides a page of its own: the page is told it is hidden as a browser
  // tells it (document.hidden, then a "visibilitychange" event), and shown again the same way.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await waitFor('the sound to be suspended', async () => (await state()) === 'suspended', 5000);
  await setHidden(false);
  await waitFor('the sound to run again', async () => (await state()) === 'running', 5000);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the shipped page has no probe', async () => {
  const { context, page, errors } = await open(PHONE, SHIPPED_URL);
  await firstFrame(page);
  assert.equal(await page.evaluate(() => typeof Module._tavlora_probe), 'undefined');
  await assert.rejects(page.evaluate(() => Module.ccall('tavlora_probe', 'string', ['string'], ['screen'])));
  const script = await page.evaluate(() => fetch(document.querySelector('script[src*="tavlora.js"]').src).then((r) => r.text()));
  assert.ok(!script.includes('tavlora_probe'), 'the shipped script names no probe');
  assert.deepEqual(errors, []);
  await context.close();
});

// A speechSynthesis of the test's own, installed before the page's scripts: it records what the
// game says, and its voice list stays empty until the test delivers one (as phones list theirs
// late). The voices: Dutch and German offline, English offline as en-US and online as en-GB,
// no Danish.
function installSpeechStub() {
  const voices = [];
  const listeners = [];
  const record = { spoken: [], cancels: 0, beforeTap: 0, tapped: false };
  window.__speech = record;
  window.addEventListener('pointerdown', (e) => { if (e.isTrusted) record.tapped = true; }, true);
  window.addEventListener('touchstart', (e) => { if (e.isTrusted) record.tapped = true; }, true);
  class Utterance { constructor(text) { this.text = text; this.lang = ''; this.voice = null; } }
  const synth = {
    getVoices: () => voices.slice(),
    speak: (u) => {
      if (!record.tapped) record.beforeTap++;
      record.spoken.push({ lang: u.lang, text: u.text, voice: u.voice ? u.voice.name : null });
    },
    cancel: () => { record.cancels++; },
    pause() {}, resume() {}, speaking: false, pending: false, paused: false,
    addEventListener: (type, fn) => { if (type === 'voiceschanged') listeners.push(fn); },
  };
  Object.defineProperty(window, 'speechSynthesis', { value: synth, configurable: true });
  window.SpeechSynthesisUtterance = Utterance;
  record.deliver = () => {
    voices.push({ name: 'nl offline', lang: 'nl-NL', localService: true },
      { name: 'de offline', lang: 'de-DE', localService: true },
      { name: 'en-GB online', lang: 'en-GB', localService: false },
      { name: 'en-US offline', lang: 'en-US', localService: true });
    for (const fn of listeners) fn(new Event('voiceschanged'));
  };
}

const speechRecord = (page) => page.evaluate(() => ({ ...window.__speech, deliver: undefined }));
const speakerShown = async (page) => visibleNamed(await dump(page), 'speakerbutton').length > 0;

test('the words of a game are spoken with the best voice once it is listed, never before the first tap', async () => {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(installSpeechStub);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(GAME_URL);
  await firstFrame(page);
  await waitScreen(page, 'MenuScreen', 20000);
  // While the voice list is still awaited, the menu at rest asks for no frames: the list is
  // looked for at each of the browser's frames without a turn of the game.
  await waitFor('the resting menu to ask for no frames', async () => (await probe(page, 'wants-frames')) === '0', 10000);

  // No voices listed yet: the game screen has no speaker.
  await startMultipicture(page, 'EN');
  await closeHelpWithOneTap(page);
  assert.equal(await speakerShown(page), false, 'a speaker without any voice');
  // The list arrives: the speaker appears on the question already shown.
  await page.evaluate(() => window.__speech.deliver());
  await waitFor('the speaker to appear', () => speakerShown(page), 5000);
  await tap(page, 'speakerbutton');
  await waitFor('the tapped word', async () => (await speechRecord(page)).spoken.length === 1, 5000);
  const first = visibleNamed(await dump(page), 'worddisplay')[0].text;
  await shot(page, 'phone-speaker');

  // The rest of the game: each question's word as it appears and as its feedback begins.
  await playToGameOver(page);
  const record = await speechRecord(page);
  writeFileSync(`${OUT}/speech-utterances.json`, JSON.stringify(record.spoken, null, 1) + '\n');
  assert.equal(record.beforeTap, 0, 'something was spoken before the first tap');
  assert.equal(record.spoken[0].text.toUpperCase(), first, 'the speaker says the word shown');
  assert.notEqual(record.spoken[0].text, first, 'the word is spoken as written, not in capitals');
  // The speaker's word, the first question's feedback, then two for each later question.
  assert.equal(record.spoken.length, 1 + 1 + 19 * 2);
  for (const u of record.spoken) {
    assert.equal(u.lang, 'en-GB');
    assert.equal(u.voice, 'en-US offline', 'an offline voice before a closer online one');
  }
  for (let q = 0; q < 19; q++)
    assert.equal(record.spoken[2 + 2 * q].text, record.spoken[3 + 2 * q].text, `question ${q + 2} and its feedback`);
  assert.ok(record.cancels >= 20, 'each new question silences the last word');

  // Danish has no voice here: no speaker, nothing spoken (a fresh start, the voices listed early).
  await page.reload();
  await firstFrame(page);
  await page.evaluate(() => window.__speech.deliver());
  await waitScreen(page, 'MenuScreen', 20000);
  await startMultipicture(page, 'DA');
  await waitFor('the first Danish question', async () => (await roundText(page)) === '1/20' && (await locate(page, '0')), 15000);
  await answer(page);
  // The feedback's word would have been asked for with the answer, the next question's as it shows.
  await waitFor('the second Danish question', async () => (await roundText(page)) === '2/20' && (await locate(page, '0')), 15000);
  await gameTurns(page);
  assert.equal(await speakerShown(page), false, 'a speaker for a language without a voice');
  assert.equal((await speechRecord(page)).spoken.length, 0, 'Danish words were spoken');
  assert.deepEqual(errors, []);
  await context.close();
});
