// A player's session in the page, by touch and tilt only: the intro, the
// menu, the course selection, a race steered by the motion sensor alone
// (DevTools' sensor override) and won, the name typed on the record popup's
// keyboard by touches. The record is there after a reload, and after the
// browser was killed just after the popup closed.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { SITE, comparePictures, freshDir, launch, openPage, requireSettings, serve } from './harness.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const G = 9.80665;

// Where the buttons are on a 1024x768 page (CSS pixels, y down).
const MENU_PLAY = [715, 225];
const SELECTION_PLAY = [511, 579];
const ACCEPT_NAME = [911, 607];
const KEYS = {
  Q: [107, 242], U: [647, 242], I: [737, 242],
  A: [107, 332], J: [647, 332],
  Z: [197, 422], M: [737, 422],
};

// A lean that wins the first course on Easy without the push buttons: the
// game's tilt from the race's first update (frame, lean to the right in g).
// It wins with every start from 6 frames early to 6 late.
const LEANS = [
  [0, 0.03], [30, -0.22], [60, -0.08], [90, -0.21], [120, 0.09], [150, -0.12], [180, 0.06],
  [210, -0.17], [240, 0.15], [270, 0.41], [300, 0.14], [330, 0.24], [360, 0.05], [390, 0.06],
  [420, 0.3], [450, 0.06], [480, -0.14], [510, -0.44], [540, -0.7],
];
const RACE_SECONDS = 16;

let server;
before(async () => {
  requireSettings();
  server = await serve(SITE);
});
after(async () => {
  await server?.close();
});

// A phone lying in landscape with its right edge lowered by `lean` g: the
// accelerometer reads the case's push against gravity.
function leanReading(lean) {
  const x = -lean * G;
  return { type: 'accelerometer', reading: { xyz: { x, y: 0, z: Math.sqrt(G * G - x * x) } } };
}

async function start(browser) {
  const opened = await openPage(browser, { sensors: true });
  await opened.cdp.send('Emulation.setSensorOverrideReadings', leanReading(0));
  await opened.page.goto(server.url);
  await opened.page.waitForFunction(() => window.tolvoPage.firstFrameAt !== null, { timeout: 30000 });
  return opened;
}

const tap = (page, [x, y]) => page.touchscreen.tap(x, y);

// A picture of the page now, to tell the screens apart.
const shot = (page) => page.screenshot({ type: 'png' });

// From the intro to a won race on the record popup.
async function raceToRecord({ page, cdp }, browser) {
  const intro = await shot(page);
  await sleep(6500); // the intro gives way to the menu
  const menu = await shot(page);
  assert.ok((await comparePictures(browser, intro, menu)).mean > 10, 'the menu follows the intro');
  await tap(page, MENU_PLAY);
  await sleep(1500);
  const selection = await shot(page);
  assert.ok((await comparePictures(browser, menu, selection)).mean > 10, 'the selection follows the menu');
  await tap(page, SELECTION_PLAY);
  const startedAt = Date.now();
  let step = -1;
  while (Date.now() - startedAt < RACE_SECONDS * 1000) {
    const frame = ((Date.now() - startedAt) * 60) / 1000;
    let now = 0;
    while (now + 1 < LEANS.length && LEANS[now + 1][0] <= frame) now += 1;
    if (now !== step) {
      step = now;
      await cdp.send('Emulation.setSensorOverrideReadings', leanReading(LEANS[now][1]));
    }
    await sleep(4);
  }
  await cdp.send('Emulation.setSensorOverrideReadings', leanReading(0));
}

async function typeName({ page }, name) {
  for (const letter of name) {
    await tap(page, KEYS[letter]);
    await sleep(150);
  }
  await tap(page, ACCEPT_NAME);
}

// Every file of the record store's folder, as one lower-case text.
async function storeText(page) {
  const bytes = await page.evaluate(() => {
    const FS = window.Module.FS;
    const all = [];
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        if (FS.isDir(FS.stat(path).mode)) walk(path);
        else all.push(...FS.readFile(path));
      }
    };
    walk('/data');
    return all;
  });
  return Buffer.from(bytes).toString('latin1').toLowerCase();
}

// The folder is read back from IndexedDB before the game starts.
async function storeAfterStart(browser) {
  const { page, log } = await start(browser);
  const text = await storeText(page);
  assert.deepEqual(log.errors, []);
  return text;
}

test('a race won by tilt, a name typed by touch: the record survives a reload and a killed browser', async (t) => {
  const profile = freshDir('session');
  let { browser } = await launch({ userDataDir: profile });
  try {
    await t.test('the first record, then a reload', async () => {
      const opened = await start(browser);
      await raceToRecord(opened, browser);
      await typeName(opened, 'QUIZ');
      await sleep(1000);
      assert.deepEqual(opened.log.errors, []);
      await opened.page.close();
      assert.ok((await storeAfterStart(browser)).includes('quiz'), 'QUIZ is in the store after a reload');
    });

    await t.test('a second record, the browser killed as its popup closes', async () => {
      const opened = await start(browser);
      await raceToRecord(opened, browser);
      await typeName(opened, 'JAM');
      await sleep(100);
      const gone = new Promise((resolve) => browser.process().once('exit', resolve));
      browser.process().kill('SIGKILL');
      await gone;
      assert.deepEqual(opened.log.errors, []);
      ({ browser } = await launch({ userDataDir: profile }));
      const text = await storeAfterStart(browser);
      assert.ok(text.includes('quiz'), 'QUIZ is in the store after the kill');
      assert.ok(text.includes('jam'), 'JAM, whose popup had just closed, is in the store');
    });
  } finally {
    await browser.close().catch(() => {});
  }
});
