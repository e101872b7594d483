// A player in the page, by touch and tilt only: from the intro through the
// menu and the course selection to a race steered by the motion sensor
// alone (DevTools' sensor override) and won, and the name typed on the
// record popup's keyboard.
import assert from 'node:assert/strict';
import { comparePictures, openPage, sleep } from './harness.mjs';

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
const G = 9.80665;

// A phone lying in landscape with its right edge lowered by `lean` g: the
// accelerometer reads the case's push against gravity.
function leanReading(lean) {
  const x = -lean * G;
  return { type: 'accelerometer', reading: { xyz: { x, y: 0, z: Math.sqrt(G * G - x * x) } } };
}

export async function start(browser, url) {
  const opened = await openPage(browser, { sensors: true });
  await opened.cdp.send('Emulation.setSensorOverrideReadings', leanReading(0));
  await opened.page.goto(url);
  await opened.page.waitForFunction(() => window.tolvoPage.firstFrameAt !== null, { timeout: 30000 });
  return opened;
}

const tap = (page, [x, y]) => page.touchscreen.tap(x, y);

// A picture of the page now, to tell the screens apart.
export const shot = (page) => page.screenshot({ type: 'png' });

// From the intro through the menu and the selection to the first course's
// Play button pressed.
export async function toRace({ page }, browser) {
  const intro = await shot(page);
  await sleep(6500); // the intro gives way to the menu
  const menu = await shot(page);
  assert.ok((await comparePictures(browser, intro, menu)).mean > 10, 'the menu follows the intro');
  await tap(page, MENU_PLAY);
  await sleep(1500);
  const selection = await shot(page);
  assert.ok((await comparePictures(browser, menu, selection)).mean > 10, 'the selection follows the menu');
  await tap(page, SELECTION_PLAY);
}

// From the intro to a won race on the record popup.
export async function raceToRecord(opened, browser) {
  const { cdp } = opened;
  await toRace(opened, browser);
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

export async function typeName({ page }, name) {
  for (const letter of name) {
    await tap(page, KEYS[letter]);
    await sleep(150);
  }
  await tap(page, ACCEPT_NAME);
}

// Every file of the record store's folder, as one lower-case text.
export async function storeText(page) {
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

