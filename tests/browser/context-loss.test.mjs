// The WebGL context lost in the middle of a race (as a phone's browser does
// to a page in the background) and given back: the paused race looks the
// same after, and goes on when continued.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { comparePictures, openPage, siteAndBrowser, sleep } from './harness.mjs';


const shared = siteAndBrowser();

test('a lost and restored WebGL context mid-race: the same picture, the race goes on', async () => {
  const { page, log } = await openPage(shared.browser);
  await page.goto(`${shared.server.url}?race=0:0`);
  await page.waitForFunction(() => window.tolvoPage.firstFrameAt !== null, { timeout: 30000 });
  await sleep(1500);
  await page.keyboard.press('KeyP');
  await sleep(500);
  const picture = () => page.screenshot({ type: 'png' });
  const paused = await picture();

  await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl');
    window.lostContext = gl.getExtension('WEBGL_lose_context');
    window.lostContext.loseContext();
  });
  await sleep(500);
  const lost = await page.evaluate(() => document.getElementById('canvas').getContext('webgl').isContextLost());
  assert.equal(lost, true, 'the context was lost');
  await page.evaluate(() => window.lostContext.restoreContext());
  await sleep(1000);
  const restored = await comparePictures(shared.browser, paused, await picture());
  console.log(`the paused race before the loss and after the restore: mean difference ${restored.mean.toFixed(3)}`);
  assert.ok(restored.mean < 0.5, `mean difference ${restored.mean}`);

  await page.keyboard.press('KeyP');
  await sleep(1000);
  const goesOn = await comparePictures(shared.browser, paused, await picture());
  assert.ok(goesOn.mean > 1, 'the race moves again after continuing');
  assert.equal(await page.evaluate(() => window.Module.tolvoExitStatus), undefined, 'the game still runs');
  assert.deepEqual(log.errors, []);
});
