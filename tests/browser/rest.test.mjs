// A picture that stands still costs the browser no frames: once the game's
// picture has not changed for a while the page asks for no animation frames
// (the game's updates go on from a timer), and an input brings them back.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { comparePictures, openPage, siteAndBrowser, sleep } from './harness.mjs';

const shared = siteAndBrowser();

// Animation frames the page asks for over a second.
async function framesAskedInASecond(page) {
  const before = await page.evaluate(() => window.framesAsked);
  await sleep(1000);
  return (await page.evaluate(() => window.framesAsked)) - before;
}

test('a paused race asks for no animation frames; continuing it brings them back', async () => {
  const { page, log } = await openPage(shared.browser);
  await page.evaluateOnNewDocument(() => {
    window.framesAsked = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.framesAsked += 1;
      return ask(callback);
    };
  });
  await page.goto(`${shared.server.url}?race=0:0`);
  await page.waitForFunction(() => window.tolvoPage.firstFrameAt !== null, { timeout: 30000 });
  await sleep(1500);
  assert.ok(await framesAskedInASecond(page) > 20, 'a running race is drawn at animation frames');

  await page.keyboard.press('KeyP');
  await sleep(1500);
  const paused = await page.screenshot({ type: 'png' });
  assert.equal(await framesAskedInASecond(page), 0, 'the paused race stands still: no frames asked');

  await page.keyboard.press('KeyP');
  assert.ok(await framesAskedInASecond(page) > 20, 'continuing asks for animation frames again');
  const goesOn = await comparePictures(shared.browser, paused, await page.screenshot({ type: 'png' }));
  assert.ok(goesOn.mean > 1, 'the race moves again after continuing');
  assert.deepEqual(log.errors, []);
});
