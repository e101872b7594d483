// Every autoplay race, played in the page, ends with the native game's
// result line: same physics, same steering, same clock, to the hundredth.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { exitStatus, freshDir, native, openPage, siteAndBrowser } from './harness.mjs';

const RACES = [];
for (let course = 0; course < 8; course += 1) {
  for (let difficulty = 0; difficulty < 3; difficulty += 1) {
    RACES.push(`${course}:${difficulty}`, `${course}:${difficulty}:kids`);
  }
}
const TABS = 4;

const shared = siteAndBrowser();

async function inPage(race) {
  const { page, log } = await openPage(shared.browser);
  await page.goto(`${shared.server.url}?race=${race}&autoplay&headless`);
  const status = await exitStatus(page);
  await page.close();
  assert.deepEqual(log.errors, [], `${race}: errors in the page`);
  return { status, line: log.lines.filter((line) => /^(finished|lost) /.test(line)).join('\n') };
}

async function natively(race) {
  const out = await native(['--headless', '--race', race, '--autoplay', '--data-dir', freshDir('native')]);
  return out.trim();
}

test('48 autoplay races end in the page as they end natively', async () => {
  const pending = [...RACES];
  const differ = [];
  const work = async () => {
    while (pending.length > 0) {
      const race = pending.shift();
      const [page, reference] = await Promise.all([inPage(race), natively(race)]);
      assert.match(reference, /^(finished|lost) /, `${race}: the native result line`);
      if (page.line !== reference) differ.push(`${race}: page "${page.line}" native "${reference}"`);
    }
  };
  await Promise.all(Array.from({ length: TABS }, work));
  assert.deepEqual(differ, []);
});
