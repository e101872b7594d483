// The page's picture at a given update against the native game's headless
// screenshot of the same update: the fixed 1/60 s step makes them the same
// frame, WebGL and the desktop renderer draw it alike.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import {
  comparePictures, exitStatus, freshDir, native, openPage, readGameFile, siteAndBrowser,
} from './harness.mjs';

const CASES = [
  { what: 'the main menu', flags: ['frames=400'] },
  { what: 'a race under way', flags: ['race=0:0', 'autoplay', 'frames=200'] },
  { what: 'a race on the night course', flags: ['race=6:1', 'autoplay', 'frames=300'] },
];

const shared = siteAndBrowser();

for (const c of CASES) {
  test(`${c.what}: the page draws what the native game draws`, async () => {
    const flags = ['headless', 'window=1024x768', ...c.flags];
    const { page, log } = await openPage(shared.browser);
    await page.goto(`${shared.server.url}?${flags.join('&')}&screenshot=/shot.png`);
    await exitStatus(page);
    const inPage = await readGameFile(page, '/shot.png');
    await page.close();

    const dir = freshDir('pictures');
    const shot = path.join(dir, 'native.png');
    const args = flags.flatMap((flag) => {
      const [name, value] = flag.split('=');
      return value === undefined ? [`--${name}`] : [`--${name}`, value];
    });
    await native([...args, '--screenshot', shot, '--data-dir', path.join(dir, 'data')]).catch(() => {});
    const difference = await comparePictures(shared.browser, inPage, fs.readFileSync(shot));
    console.log(`${c.what}: mean difference ${difference.mean.toFixed(3)}, ` +
      `${(difference.differing * 100).toFixed(2)} % of pixels off by more than 16`);
    assert.deepEqual(difference.size, [1024, 768]);
    assert.ok(difference.mean < 1.5, `mean difference ${difference.mean}`);
    assert.ok(difference.differing < 0.01, `pixels off: ${difference.differing}`);
    assert.deepEqual(log.errors, []);
  });
}
