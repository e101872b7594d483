// The web build's figures, measured in headless chromium on this machine
// (not a test: it prints what it finds). Run from the build tree, where the
// browser tests' node_modules are:
//   TOLVO_WEB_SITE=build-web/site TOLVO_NATIVE=build/tolvo node build/tests/browser/measure.mjs [names]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { PredefinedNetworkConditions } from 'puppeteer-core';
import { SITE, freshDir, launch, openPage, serve, sleep } from './harness.mjs';
import { raceToRecord, start, typeName } from './player.mjs';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function codeSize() {
  let total = 0;
  for (const name of ['tolvo.js', 'tolvo.wasm']) {
    const bytes = fs.readFileSync(path.join(SITE, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    total += packed;
    console.log(`${name}: ${bytes.length} bytes, ${packed} gzip -9`);
  }
  console.log(`code download: ${(total / 1e6).toFixed(3)} MB gzip -9`);
}

// Navigation to the first drawn frame, each time with a new profile (no
// cache, no service worker), with when each step of the start was done and
// when the main menu came (the game's second screen: it takes touches).
async function firstFrame(server, runs = 5) {
  const marks = [];
  for (let i = 0; i < runs; i += 1) {
    const { browser } = await launch();
    const { page } = await openPage(browser);
    await page.goto(server.url);
    await page.waitForFunction(() => window.tolvoPage.scenesAt.length >= 2, { timeout: 30000 });
    marks.push(await page.evaluate(() => ({ ...window.tolvoPage, menuAt: window.tolvoPage.scenesAt[1],
      menuFilesAt: window.tolvoPage.filesAt.menu })));
    await browser.close();
  }
  const at = (key) => median(marks.map((m) => m[key])).toFixed(0);
  console.log(`first drawn frame, served locally: median ${at('firstFrameAt')} ms of ${runs} ` +
    `(script run ${at('codeAt')}, runtime ready ${at('runtimeAt')}, intro files in ${at('assetsAt')}, ` +
    `game started ${at('startAt')}, menu files in ${at('menuFilesAt')}, main menu ${at('menuAt')})`);
}

// The same in a browser that is already running, as a phone's is: its GPU
// process up (a first WebGL context made in another tab), each visit in a
// new incognito context (no cache, no service worker, no stored data).
async function firstFrameWarm(server, runs = 5) {
  const { browser } = await launch();
  const warm = await browser.newPage();
  await warm.evaluate(() => document.createElement('canvas').getContext('webgl') !== null);
  const marks = [];
  for (let i = 0; i < runs; i += 1) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.tolvoPage.firstFrameAt !== null, { timeout: 30000 });
    marks.push(await page.evaluate(() => ({ ...window.tolvoPage })));
    await context.close();
  }
  await browser.close();
  const at = (key) => median(marks.map((m) => m[key])).toFixed(0);
  console.log(`first drawn frame, served locally, browser already running: median ${at('firstFrameAt')} ms ` +
    `of ${runs} (script run ${at('codeAt')}, game started ${at('startAt')})`);
}

// A second visit, from the service worker's copy: the first visit waits
// until every file is kept, then the page is loaded again.
async function secondVisit(server, runs = 5) {
  const times = [];
  for (let i = 0; i < runs; i += 1) {
    const { browser } = await launch();
    const { page } = await openPage(browser);
    await page.goto(server.url);
    await page.waitForFunction(() => window.tolvoPage.offlineReady === true, { timeout: 60000 });
    await page.goto(server.url);
    await page.waitForFunction(() => window.tolvoPage.firstFrameAt !== null, { timeout: 30000 });
    times.push(await page.evaluate(() => ({ ...window.tolvoPage })));
    await browser.close();
  }
  const at = (key) => median(times.map((m) => m[key])).toFixed(0);
  console.log(`second visit, from the service worker's cache: first drawn frame median ` +
    `${at('firstFrameAt')} ms of ${runs} (script run ${at('codeAt')}, runtime ready ${at('runtimeAt')}, ` +
    `intro files in ${at('assetsAt')}, game started ${at('startAt')})`);
}

// The CPU time (user and system, s) of a process and all its descendants,
// from /proc (clock ticks of 1/100 s), by the kind of chromium process
// (its --type: renderer, gpu-process, utility for the audio; the browser
// process itself has none).
function cpuSeconds(rootPid) {
  const ticks = 100;
  const all = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const kind = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').match(/--type=([a-z-]+)/)?.[1] ?? 'browser';
      all.set(Number(entry), { parent: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]), kind });
    } catch {
      // gone meanwhile
    }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = all.get(p)?.parent ?? 0) if (p === rootPid) return true;
    return false;
  };
  const byKind = {};
  for (const [pid, info] of all) {
    if (inTree(pid)) byKind[info.kind] = (byKind[info.kind] ?? 0) + info.cpu / ticks;
  }
  return byKind;
}

// prepare: run in the page before the count starts.
async function cpu(server, what, query, settle, prepare = () => {}) {
  const { browser } = await launch();
  const { page } = await openPage(browser);
  await page.goto(server.url + query);
  await page.waitForFunction(() => window.tolvoPage.firstFrameAt !== null, { timeout: 30000 });
  await sleep(settle);
  await page.evaluate(prepare);
  const pid = browser.process().pid;
  const before = cpuSeconds(pid);
  await sleep(10000);
  const after = cpuSeconds(pid);
  const used = Object.keys(after).map((kind) => [kind, (after[kind] - (before[kind] ?? 0)) / 10]);
  const total = used.reduce((sum, [, core]) => sum + core, 0);
  const parts = used.filter(([, core]) => core >= 0.001).map(([kind, core]) => `${kind} ${core.toFixed(3)}`);
  console.log(`CPU of the page's processes over 10 s, ${what}: ${total.toFixed(3)} core (${parts.join(', ')})`);
  await browser.close();
}

// A record written: the frame of the tap on the popup's accept button (the
// longest animation frame around it) and the store's write-back to IndexedDB
// (from the call until the transaction is committed, handed to the browser,
// and until the page hears it completed).
async function recordWrite(server) {
  const { browser } = await launch({ userDataDir: freshDir('measure') });
  const opened = await start(browser, server.url);
  await raceToRecord(opened, browser);
  await opened.page.evaluate(() => {
    window.frames = [];
    let last = performance.now();
    const tick = (now) => {
      window.frames.push(now - last);
      last = now;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await typeName(opened, 'QUIZ');
  await sleep(1000);
  const { write, frames } = await opened.page.evaluate(() => ({ write: window.Module.tolvoKept.last, frames: window.frames }));
  const tail = frames.slice(-60);
  console.log(`record write: IndexedDB write-back committed ${(write.issued - write.began).toFixed(1)} ms ` +
    `after the call, completed ${(write.completed - write.began).toFixed(1)} ms after; ` +
    `longest frame over the last second ${Math.max(...tail).toFixed(1)} ms`);
  await browser.close();
}

// What a real server sends compressed (gzip): the code, the listing, the
// page and the fonts. Pictures, sounds and music are compressed already.
const COMPRESSED = new Set(['.js', '.wasm', '.json', '.html', '.dfont', '.ttf', '.webmanifest']);
const compressedOnTheWire = (name) => COMPRESSED.has(path.extname(name)) || name.endsWith('/');

// A network as slow as Chromium's "Fast 3G" in front of the site: every
// response starts after the round trip and all of them share the bandwidth;
// the types above go gzip-compressed, as a real server sends them.
// (DevTools' own throttling did not slow the loopback down here.)
async function slowServer() {
  const { download, latency } = PredefinedNetworkConditions['Fast 3G'];
  const http = await import('node:http');
  const local = await serve(SITE);
  let free = Date.now();
  // Sends the bytes at the shared bandwidth, then ends the response.
  const throttled = (response, chunk, done) => {
    free = Math.max(free, Date.now()) + (chunk.length / download) * 1000;
    setTimeout(() => {
      response.write(chunk);
      done();
    }, free - Date.now());
  };
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname;
    const gzip = compressedOnTheWire(name) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    setTimeout(() => {
      http.get(local.url + request.url.slice(1), (upstream) => {
        const headers = { ...upstream.headers };
        if (gzip) {
          delete headers['content-length'];
          headers['content-encoding'] = 'gzip';
          response.writeHead(upstream.statusCode, headers);
          const parts = [];
          upstream.on('data', (part) => parts.push(part));
          upstream.on('end', () => {
            const packed = zlib.gzipSync(Buffer.concat(parts), { level: 9 });
            throttled(response, packed, () => response.end());
          });
          return;
        }
        response.writeHead(upstream.statusCode, headers);
        upstream.on('data', (chunk) => {
          upstream.pause();
          throttled(response, chunk, () => upstream.resume());
        });
        upstream.on('end', () => setTimeout(() => response.end(), Math.max(0, free - Date.now())));
      }).on('error', () => response.destroy());
    }, latency);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    download,
    latency,
    close: async () => {
      server.closeAllConnections();
      server.close();
      await local.close();
    },
  };
}

// The bytes a first visit needs on the wire before the main menu can come:
// the page, the code, the listing, the intro's and the menu's files.
function bytesBeforeMenu() {
  const listing = JSON.parse(fs.readFileSync(path.join(SITE, 'assets.json'), 'utf8'));
  const names = ['index.html', 'shell.js', 'tolvo.js', 'tolvo.wasm', 'assets.json'];
  for (const file of listing.files) if (file.group !== 'later') names.push('assets/' + file.name);
  let total = 0;
  for (const name of names) {
    const bytes = fs.readFileSync(path.join(SITE, name));
    total += compressedOnTheWire(name) ? zlib.gzipSync(bytes, { level: 9 }).length : bytes.length;
  }
  return total;
}

// At "Fast 3G": the intro's first picture on the page, the game's first
// frame (its intro), the menu's files in, and the main menu (which takes
// touches from then on), with the least the bytes alone need.
async function slowNetwork() {
  const server = await slowServer();
  const { browser } = await launch();
  const { page } = await openPage(browser);
  await page.goto(server.url, { timeout: 120000 });
  await page.waitForFunction(() => window.tolvoPage.scenesAt.length >= 2, { timeout: 180000, polling: 50 });
  const figures = await page.evaluate(() => ({
    picture: performance.getEntriesByType('resource').find((e) => e.name.endsWith('PX-KT-GIntro1.png'))?.responseEnd,
    ...window.tolvoPage,
  }));
  const bytes = bytesBeforeMenu();
  const least = (bytes / server.download) * 1000 + 2 * server.latency;
  console.log(`Fast 3G (${(server.download / 1000).toFixed(0)} kB/s, ${server.latency} ms; .js .wasm .json .html ` +
    `.dfont .ttf .webmanifest sent gzip-compressed as a real server does): the intro's picture shown ` +
    `${figures.picture?.toFixed(0)} ms, the game's first frame ${figures.firstFrameAt.toFixed(0)} ms ` +
    `(code run ${figures.codeAt?.toFixed(0)}), the fonts and the intro's second picture in ` +
    `${figures.filesAt.first?.toFixed(0)} ms (the intro's 4 s of game time start then), the menu's files in ` +
    `${figures.filesAt.menu?.toFixed(0)} ms, the main menu takes touches ${figures.scenesAt[1].toFixed(0)} ms; ` +
    `the ${(bytes / 1e6).toFixed(2)} MB before the menu need at least ${least.toFixed(0)} ms at this bandwidth`);
  await browser.close();
  await server.close();
}

// Names on the command line pick some of the figures (code, first, second,
// cpu, record, slow); none: all of them.
const picked = process.argv.slice(2);
const wanted = (name) => picked.length === 0 || picked.includes(name);
const server = await serve(SITE);
try {
  if (wanted('code')) codeSize();
  if (wanted('first')) {
    await firstFrame(server);
    await firstFrameWarm(server);
  }
  if (wanted('second')) await secondVisit(server);
  if (wanted('cpu')) {
    await cpu(server, 'menu left alone', '', 7000);
    // What the menu's music costs: Chromium's audio output runs while the
    // page's audio context does, whatever it plays.
    await cpu(server, 'menu left alone, the page\'s audio context suspended', '', 7000,
      () => window.Module.SDL2?.audioContext?.suspend());
    await cpu(server, 'autoplay race (course 4, Easy)', '?race=4:0&autoplay', 500);
  }
  if (wanted('record')) await recordWrite(server);
  if (wanted('slow')) await slowNetwork();
} finally {
  await server.close();
}
