// The page as a visitor meets it: the game's first frame, no error in the
// console, and a second visit that starts with the network gone (the
// service worker's copy).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, siteAndBrowser } from './harness.mjs';

const shared = siteAndBrowser();

const firstFrame = (page) =>
  page.waitForFunction(() => window.tolvoPage.firstFrameAt !== null, { timeout: 30000 })
    .then(() => page.evaluate(() => window.tolvoPage.firstFrameAt));

test('the first visit draws, keeps an offline copy, and a second visit starts with no network', async () => {
  const { page, log } = await openPage(shared.browser);
  await page.goto(shared.server.url);
  const drawnAt = await firstFrame(page);
  console.log(`first drawn frame ${drawnAt.toFixed(0)} ms after navigation`);
  await page.waitForFunction(() => window.tolvoPage.offlineReady === true, { timeout: 30000 });
  assert.equal(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), true,
    'the service worker controls the page');
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  assert.equal(manifest.display, 'fullscreen');
  assert.ok(manifest.icons.some((icon) => icon.sizes === '256x256'), 'an icon for the home screen');

  await shared.server.close();
  log.offline = true;
  const served = shared.server.requests.length;
  await page.reload();
  const again = await firstFrame(page);
  console.log(`second visit, no network: first drawn frame ${again.toFixed(0)} ms`);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  assert.equal(shared.server.requests.length, served, 'nothing reached the server');
  assert.equal(await page.evaluate(() => window.Module.tolvoExitStatus), undefined, 'the game runs');
  assert.deepEqual(log.errors, []);
  assert.deepEqual(await page.evaluate(() => window.tolvoPage.errors), []);
});
