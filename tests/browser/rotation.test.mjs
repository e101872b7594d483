// A phone started upright: the game takes the sideways size it is played
// at, and once the phone is turned the picture is fitted to the new canvas,
// as sharp as the screen, while the game goes on: it then shows what a
// start held sideways shows.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { comparePictures, exitStatus, openPage, readGameFile, siteAndBrowser, sleep } from './harness.mjs';

const PHONE = { deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const SIDEWAYS = { width: 800, height: 400, ...PHONE };
const UPRIGHT = { width: 400, height: 800, ...PHONE };

const shared = siteAndBrowser();

const bufferSize = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width, canvas.height];
  });

// The main menu at its 400th update, as the game saved it; the phone held
// as the first viewport says, and turned to the second one during the intro.
async function menu(viewports) {
  const { page, log } = await openPage(shared.browser);
  try {
    await page.setViewport(viewports[0]);
    await page.goto(`${shared.server.url}?frames=400&screenshot=/shot.png`);
    await page.waitForFunction(() => window.tolvoPage.startAt !== null, { timeout: 30000 });
    const buffers = [await bufferSize(page)];
    if (viewports.length > 1) {
      await sleep(1000);
      await page.setViewport(viewports[1]);
      await sleep(500);
      buffers.push(await bufferSize(page));
    }
    assert.equal(await exitStatus(page), 0);
    assert.deepEqual(log.errors, []);
    return { picture: await readGameFile(page, '/shot.png'), buffers };
  } finally {
    await page.close();
  }
}

test('a phone started upright and turned sideways shows what a sideways start shows', async () => {
  const sideways = await menu([SIDEWAYS]);
  assert.deepEqual(sideways.buffers, [[1600, 800]], 'two buffer pixels per CSS pixel');
  const turned = await menu([UPRIGHT, SIDEWAYS]);
  assert.deepEqual(turned.buffers, [[800, 1600], [1600, 800]], 'the buffer follows the canvas');
  const difference = await comparePictures(shared.browser, turned.picture, sideways.picture);
  console.log(`turned against sideways: mean difference ${difference.mean.toFixed(3)}`);
  assert.deepEqual(difference.size, [1600, 800]);
  assert.ok(difference.mean < 0.5, `mean difference ${difference.mean}`);
  assert.ok(difference.differing < 0.001, `pixels off: ${difference.differing}`);
});

test('turned sideways, a tap on the menu\'s Play button opens the course selection', async () => {
  const { page, log } = await openPage(shared.browser);
  try {
    await page.setViewport(UPRIGHT);
    await page.goto(shared.server.url);
    await page.waitForFunction(() => window.tolvoPage.startAt !== null, { timeout: 30000 });
    await sleep(1000);
    await page.setViewport(SIDEWAYS);
    await sleep(6500); // the intro gives way to the menu
    const menuShown = await page.screenshot({ type: 'png' });
    // Play, at seven tenths of the width and of the height from the bottom.
    await page.touchscreen.tap(0.7 * SIDEWAYS.width, 0.3 * SIDEWAYS.height);
    await sleep(1500);
    const after = await comparePictures(shared.browser, menuShown, await page.screenshot({ type: 'png' }));
    assert.ok(after.mean > 10, `the selection follows the menu (mean difference ${after.mean})`);
    assert.deepEqual(log.errors, []);
  } finally {
    await page.close();
  }
});
