// A session recorded by the native game plays back in the page to the same
// result: the recorded tilt and touches, frame by frame.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { SITE, exitStatus, freshDir, native, openPage, serve, sharedBrowser } from './harness.mjs';

const RACES = ['2:1', '6:2'];

const shared = sharedBrowser();

for (const race of RACES) {
  test(`a native recording of race ${race} replays in the page to the same result`, async () => {
    const dir = freshDir('replay');
    const recording = path.join(dir, 'race.replay');
    const reference = (await native(['--headless', '--race', race, '--autoplay', '--record', recording,
      '--data-dir', path.join(dir, 'data')])).trim();
    assert.match(reference, /^finished /);

    const server = await serve(SITE, { '/race.replay': fs.readFileSync(recording) });
    try {
      const { page, log } = await openPage(shared.browser);
      await page.goto(`${server.url}?replay=race.replay&headless`);
      assert.equal(await exitStatus(page), 0);
      assert.deepEqual(log.lines.filter((line) => /^(finished|lost) /.test(line)), [reference]);
      assert.deepEqual(log.errors, []);
      await page.close();
    } finally {
      await server.close();
    }
  });
}
