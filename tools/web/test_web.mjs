// Drives the browser build in Debian's headless Chromium (through playwright-core, with the
// system's browser): the title demo, the route map, a scripted game at Takao to its result, the
// store across a reload, and the figures of the run. Pictures and the replay go to OUT for
// scripts/test-web to compare with the desktop build.
//
// Usage: node test_web.mjs PLAYWRIGHT_DIR CHROMIUM URL OUT
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [playwrightDir, chromium, url, out] = process.argv.slice(2);
const { chromium: browserType } = createRequire(path.join(playwrightDir, 'x.js'))('playwright-core');

const kDesign = { width: 640, height: 1136 };
const failures = [];
const figures = {};
function fail(what) {
  failures.push(what);
  console.log('FAIL ' + what);
}

// Every rAF call is counted, and the first one after the program's main began is the first frame.
const initScript = () => {
  window.__frames = 0;
  window.__firstFrame = -1;
  const original = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => original((time) => {
    window.__frames++;
    if (window.__firstFrame < 0 && window.Module && window.Module.calledRun) window.__firstFrame = performance.now();
    callback(time);
  });
};

const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'ekimae-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
const asRoot = process.getuid && process.getuid() === 0;
const context = await browserType.launchPersistentContext(userData, {
  executablePath: chromium, headless: true, args, chromiumSandbox: !asRoot,
  viewport: kDesign, deviceScaleFactor: 1,
});
const page = context.pages()[0] || await context.newPage();
await page.addInitScript(initScript);
const consoleErrors = [];
page.on('console', (message) => {
  if (message.type() === 'error') consoleErrors.push(message.text());
  if (process.env.EKIMAE_WEB_VERBOSE) console.log('page: ' + message.text());
});
page.on('pageerror', (error) => consoleErrors.push(String(error)));

async function open(query) {
  await page.goto(url + query, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__firstFrame >= 0, null, { timeout: 60000 });
}
async function rate(seconds) {
  const before = await page.evaluate(() => window.__frames);
  await page.waitForTimeout(seconds * 1000);
  return ((await page.evaluate(() => window.__frames)) - before) / seconds;
}
// Design points have their origin at the bottom left; the page's at the top left.
async function tap(x, y) {
  await page.mouse.click(x, kDesign.height - y);
}
async function readData(file) {
  return page.evaluate((f) => { try { return window.FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return null; } }, file);
}
async function replays() {
  return page.evaluate(() => { try { return window.FS.readdir('/data/replays').filter((n) => n.endsWith('.replay')); } catch (e) { return []; } });
}

try {
  // The title: load time, a picture after about a second, the demo's rate.
  await open('?lang=en&seed=1');
  figures.firstTitleFrameMs = Math.round(await page.evaluate(() => window.__firstFrame));
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(out, 'web_title.png') });
  figures.titleFps = await rate(5);

  // The route map's first explanation page, after the start button.
  await tap(320, 520);
  await page.waitForTimeout(1200);
  await page.screenshot({ path: path.join(out, 'web_map.png') });

  // A scripted first game at Takao, to the result.
  await open('?lang=en&seed=1&stage=1&script=takao_web.txt');
  // The tutorial answered, the game at three times the speed, the slider being dragged.
  await page.waitForFunction(() => window.__frames > 480, null, { timeout: 120000, polling: 200 });
  await page.screenshot({ path: path.join(out, 'web_takao.png') });
  figures.takaoFps = await rate(3);
  await page.waitForFunction(() => {
    try { return window.FS.readdir('/data/replays').some((n) => n.endsWith('.replay')); } catch (e) { return false; }
  }, null, { timeout: 180000, polling: 500 });
  await page.waitForTimeout(2500);
  await page.screenshot({ path: path.join(out, 'web_result.png') });
  figures.resultFps = await rate(3);
  const names = await replays();
  const replay = await readData('/data/replays/' + names[0]);
  fs.writeFileSync(path.join(out, 'web_game.replay'), replay);
  const store = await readData('/data/store.txt');
  if (store === null) fail('the game wrote no store');
  // The store and the replay are in the browser's storage: they survive a reload.
  await page.waitForTimeout(1000);
  await open('?lang=en&seed=1');
  if (!(await replays()).includes(names[0])) fail('the replay did not survive a reload');
  if ((await readData('/data/store.txt')) !== store) fail('the store did not survive a reload');

  // The same game's rate with SDL's software renderer, and a Shibuya game in both.
  await open('?lang=en&seed=1&renderer=software');
  await page.waitForTimeout(1000);
  figures.titleFpsSoftware = await rate(5);
  for (const [renderer, key] of [['', 'shibuyaFps'], ['&renderer=software', 'shibuyaFpsSoftware']]) {
    await open('?lang=en&seed=1&stage=37' + renderer);
    await page.waitForTimeout(4000);
    figures[key] = await rate(5);
  }
} catch (error) {
  fail(String(error));
}
for (const error of consoleErrors) fail('console error: ' + error);
fs.writeFileSync(path.join(out, 'web_figures.json'), JSON.stringify(figures, null, 1) + '\n');
console.log('figures: ' + JSON.stringify(figures));
await context.close();
fs.rmSync(userData, { recursive: true, force: true });
process.exit(failures.length ? 1 : 0);
