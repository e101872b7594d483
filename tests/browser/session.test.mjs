// A player's session in the page, by touch and tilt only (player.mjs): the
// record is there after a reload, and after the browser was killed the
// moment the popup closed.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { SITE, freshDir, launch, requireSettings, serve, sleep } from './harness.mjs';
import { raceToRecord, start, storeText, typeName } from './player.mjs';


let server;
before(async () => {
  requireSettings();
  server = await serve(SITE);
});
after(async () => {
  await server?.close();
});

// The folder is read back from IndexedDB before the game starts. The tab
// is closed after: a game open in two tabs says so over the canvas.
async function storeAfterStart(browser) {
  const { page, log } = await start(browser, server.url);
  const text = await storeText(page);
  assert.deepEqual(log.errors, []);
  await page.close();
  return text;
}

test('a race won by tilt, a name typed by touch: the record survives a reload and a killed browser', async (t) => {
  const profile = freshDir('session');
  let { browser } = await launch({ userDataDir: profile });
  try {
    await t.test('the first record, then a reload', async () => {
      const opened = await start(browser, server.url);
      await raceToRecord(opened, browser);
      await typeName(opened, 'QUIZ');
      await sleep(1000);
      assert.deepEqual(opened.log.errors, []);
      await opened.page.close();
      assert.ok((await storeAfterStart(browser)).includes('quiz'), 'QUIZ is in the store after a reload');
    });

    await t.test('a second record, the browser killed as its popup closes', async () => {
      const opened = await start(browser, server.url);
      await raceToRecord(opened, browser);
      await typeName(opened, 'JAM');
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
