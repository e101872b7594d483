// The game open in two tabs of one browser: each keeps its own copy of the
// record store and writes it back over the other's, so both tabs tell the
// player plainly, in the page's message box.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, siteAndBrowser, sleep } from './harness.mjs';

const shared = siteAndBrowser();

async function started(browser, url) {
  const opened = await openPage(browser);
  await opened.page.goto(url);
  await opened.page.waitForFunction(() => window.tolvoPage.startAt !== null, { timeout: 30000 });
  return opened;
}

const messageBox = (page) =>
  page.evaluate(() => {
    const box = document.getElementById('message');
    return { text: box.textContent, shown: getComputedStyle(box).display !== 'none' };
  });

test('a second tab of the game: both tabs say so in their message box', async () => {
  const first = await started(shared.browser, shared.server.url);
  await sleep(500);
  assert.deepEqual(await messageBox(first.page), { text: '', shown: false }, 'one tab alone says nothing');

  const second = await started(shared.browser, shared.server.url);
  for (const { page, log } of [first, second]) {
    await page.waitForFunction(() => window.Module.tolvoOtherTab === true, { timeout: 10000 });
    const box = await messageBox(page);
    assert.equal(box.shown, true);
    assert.match(box.text, /open in another tab/);
    assert.match(box.text, /records .* lost/);
    assert.deepEqual(log.errors, []);
  }
});
