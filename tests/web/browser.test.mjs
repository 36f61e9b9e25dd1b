// The web build in Debian's chromium, played with touch at a phone and a tablet viewport.
// Run by tests/web/run.sh (GAME_URL, BARE_URL and OUT_DIR come from there).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { chromium } from 'playwright-core';

const GAME_URL = process.env.GAME_URL;
const BARE_URL = process.env.BARE_URL;
const OUT = process.env.OUT_DIR;

// Device pixels 1080 x 1920 at scale 3, and a 1536 x 2048 tablet at scale 2.
const PHONE = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const TABLET = { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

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

async function open(device, url = GAME_URL) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(url);
  return { context, page, errors };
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

const firstFrame = (page) => waitFor('the first frame', () => page.evaluate(() => window.Module?.firstFrameTime));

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

test('start-up against a bare SDL2 program built the same way', async () => {
  const runs = { bare: [], game: [] };
  for (let i = 0; i < 3; i++) {
    for (const which of ['bare', 'game']) {
      const { context, page } = await open(PHONE, which === 'bare' ? BARE_URL : GAME_URL);
      runs[which].push(await firstFrame(page));
      await context.close();
    }
  }
  const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
  measured.firstFrameMs = { bare: median(runs.bare), game: median(runs.game), runs };
  measured.firstFrameRatio = +(median(runs.game) / median(runs.bare)).toFixed(2);
  // Reported, not asserted: timings belong to measurements, not to pass or fail.
  console.log(`first frame: game ${median(runs.game).toFixed(0)} ms, bare SDL2 ${median(runs.bare).toFixed(0)} ms`);
});
