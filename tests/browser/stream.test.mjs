// The game's files streaming in while it runs: a picture or a font still on
// its way makes the game wait (drawn, its clock still, a "Loading…" note on
// the page) instead of ending it, and a file that cannot be fetched ends it
// with one line naming the file.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { SITE, comparePictures, serve, sharedBrowser, sleep } from './harness.mjs';
import { shot, start, toRace } from './player.mjs';

// The courses' own pictures (not their miniatures on the selection screen).
const COURSES = /\/PX-KT-GE[A-Za-z-]+\.png$/;
const FONTS = /\/PX-KT-F[^/]*$/;

const shared = sharedBrowser();

const waits = (page) => page.evaluate(() => window.tolvoPage.waits);
const waitingNow = async (page) => (await waits(page)).some((wait) => wait.to === null);
const noteShown = (page) => page.evaluate(() => document.getElementById('loading').classList.contains('shown'));
const scenes = (page) => page.evaluate(() => window.tolvoPage.scenesAt.length);
const problems = (log) => log.lines.filter((line) => line.includes('cannot load asset'));

async function opened(server) {
  const game = await start(shared.browser, server.url);
  return { ...game, close: async () => { await game.page.close(); await server.close(); } };
}

test('a course chosen before its picture arrives: the game waits, then the race runs', async () => {
  const server = await serve(SITE, {}, { hold: COURSES });
  const game = await opened(server);
  try {
    await toRace(game, shared.browser);
    await sleep(1500);
    assert.ok(server.held() > 0, 'the course pictures are held back');
    assert.equal(await waitingNow(game.page), true, 'the game waits for the course picture');
    assert.equal(await noteShown(game.page), true, 'the page says it is loading');
    // The pictures are compared once the race has run: comparing opens a
    // tab, which hides the game's page and so pauses the race.
    const first = await shot(game.page);
    await sleep(1000);
    const second = await shot(game.page);

    server.release();
    await game.page.waitForFunction(() => window.tolvoPage.waits.every((wait) => wait.to !== null), { timeout: 10000 });
    await sleep(1000);
    assert.equal(await noteShown(game.page), false, 'the note is gone');
    const racing = await shot(game.page);
    await sleep(1000);
    const later = await shot(game.page);
    assert.ok(first.equals(second), 'the race does not start while the game waits');
    assert.ok((await comparePictures(shared.browser, second, racing)).mean > 5, 'the course picture shows');
    assert.ok(!racing.equals(later), 'the race runs');
    assert.equal(await game.page.evaluate(() => window.Module.tolvoExitStatus), undefined, 'the game runs');
    assert.deepEqual(problems(game.log), []);
    assert.deepEqual(game.log.errors, []);
    assert.deepEqual(await game.page.evaluate(() => window.tolvoPage.errors), []);
  } finally {
    await game.close();
  }
});

test("the intro is drawn before the menu's fonts arrive, and goes on once they are in", async () => {
  const server = await serve(SITE, {}, { hold: FONTS });
  const game = await opened(server);
  try {
    assert.equal(await waitingNow(game.page), true, 'the first frame waits for the fonts');
    await sleep(6000); // longer than the intro lasts
    assert.equal(await scenes(game.page), 1, 'still the intro');
    server.release();
    await game.page.waitForFunction(() => window.tolvoPage.scenesAt.length >= 2, { timeout: 15000 });
    assert.deepEqual(problems(game.log), []);
    assert.deepEqual(game.log.errors, []);
  } finally {
    await game.close();
  }
});

// Each case: the files held back, those that then fail, and how far the
// player goes before they fail.
const FAILURES = [
  { what: 'a font of the menu', hold: FONTS, fail: /PX-KT-FChalkduster/, file: 'PX-KT-FChalkduster.ttf', play: false },
  { what: 'the course picture the race waits for', hold: COURSES, fail: /PX-KT-GEStart\.png/, file: 'PX-KT-GEStart.png', play: true },
];

for (const c of FAILURES) {
  test(`${c.what} that cannot be fetched ends the game with one line naming it`, async () => {
    const server = await serve(SITE, {}, { hold: c.hold, fail: c.fail });
    const game = await opened(server);
    try {
      if (c.play) await toRace(game, shared.browser);
      await sleep(1000);
      assert.equal(await waitingNow(game.page), true, 'the game waits first');
      server.release();
      await game.page.waitForFunction(() => window.Module.tolvoExitStatus !== undefined, { timeout: 10000 });
      assert.equal(await game.page.evaluate(() => window.Module.tolvoExitStatus), 1);
      const lines = problems(game.log);
      assert.equal(lines.length, 1, lines.join('\n'));
      assert.match(lines[0], new RegExp(`^tolvo: cannot load asset /assets/${c.file.replace('.', '\\.')}: HTTP 404$`));
      assert.equal(await noteShown(game.page), false, 'no "Loading…" left behind');
      const said = await game.page.evaluate(() => document.getElementById('message').textContent);
      assert.ok(said.includes(c.file), `the page names the file: ${said}`);
    } finally {
      await game.close();
    }
  });
}
