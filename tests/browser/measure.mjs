// The web build's figures, measured in headless chromium on this machine
// (not a test: it prints what it finds). Run from the build tree, where the
// browser tests' node_modules are:
//   TOLVO_WEB_SITE=build-web/site TOLVO_NATIVE=build/tolvo node build/tests/browser/measure.mjs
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
// cache, no service worker), with when each step of the start was done.
async function firstFrame(server, runs = 5) {
  const marks = [];
  for (let i = 0; i < runs; i += 1) {
    const { browser } = await launch();
    const { page } = await openPage(browser);
    await page.goto(server.url);
    await page.waitForFunction(() => window.tolvoPage.firstFrameAt !== null, { timeout: 30000 });
    marks.push(await page.evaluate(() => ({ ...window.tolvoPage })));
    await browser.close();
  }
  const at = (key) => median(marks.map((m) => m[key])).toFixed(0);
  console.log(`first drawn frame, served locally: median ${at('firstFrameAt')} ms of ${runs} ` +
    `(script run ${at('codeAt')}, runtime ready ${at('runtimeAt')}, menu files in ${at('assetsAt')}, ` +
    `game started ${at('startAt')})`);
}

// The CPU time (user and system, s) of a process and all its descendants,
// from /proc (clock ticks of 1/100 s).
function cpuSeconds(rootPid) {
  const ticks = 100;
  const all = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      all.set(Number(entry), { parent: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // gone meanwhile
    }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = all.get(p)?.parent ?? 0) if (p === rootPid) return true;
    return false;
  };
  let sum = 0;
  for (const [pid, info] of all) if (inTree(pid)) sum += info.cpu;
  return sum / ticks;
}

async function cpu(server, what, query, settle) {
  const { browser } = await launch();
  const { page } = await openPage(browser);
  await page.goto(server.url + query);
  await page.waitForFunction(() => window.tolvoPage.firstFrameAt !== null, { timeout: 30000 });
  await sleep(settle);
  const pid = browser.process().pid;
  const before = cpuSeconds(pid);
  await sleep(10000);
  const used = cpuSeconds(pid) - before;
  console.log(`CPU of the page's processes over 10 s, ${what}: ${(used / 10).toFixed(3)} core`);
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

// A network as slow as Chromium's "Fast 3G" in front of the site: every
// response starts after the round trip and all of them share the bandwidth.
// (DevTools' own throttling did not slow the loopback down here.)
async function slowServer() {
  const { download, latency } = PredefinedNetworkConditions['Fast 3G'];
  const http = await import('node:http');
  const local = await serve(SITE);
  let free = Date.now();
  const server = http.createServer((request, response) => {
    setTimeout(() => {
      http.get(local.url + request.url.slice(1), (upstream) => {
        response.writeHead(upstream.statusCode, upstream.headers);
        upstream.on('data', (chunk) => {
          upstream.pause();
          free = Math.max(free, Date.now()) + (chunk.length / download) * 1000;
          setTimeout(() => {
            response.write(chunk);
            upstream.resume();
          }, free - Date.now());
        });
        upstream.on('end', () => setTimeout(() => response.end(), Math.max(0, free - Date.now())));
      }).on('error', () => response.destroy());
    }, latency);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: async () => {
      server.closeAllConnections();
      server.close();
      await local.close();
    },
  };
}

// At "Fast 3G": the intro's first picture on the page, the game's first
// frame (its intro), and when the intro gives way to the menu.
async function slowNetwork() {
  const server = await slowServer();
  const { browser } = await launch();
  const { page } = await openPage(browser);
  await page.goto(server.url, { timeout: 120000 });
  await page.waitForFunction(() => window.tolvoPage.firstFrameAt !== null, { timeout: 120000, polling: 50 });
  const figures = await page.evaluate(() => ({
    picture: performance.getEntriesByType('resource').find((e) => e.name.endsWith('PX-KT-GIntro1.png'))?.responseEnd,
    ...window.tolvoPage,
  }));
  console.log(`Fast 3G: the intro's picture shown ${figures.picture?.toFixed(0)} ms, the game's first frame ` +
    `${figures.firstFrameAt.toFixed(0)} ms (code run ${figures.codeAt?.toFixed(0)}, files in ${figures.assetsAt?.toFixed(0)})`);
  await browser.close();
  await server.close();
}

const server = await serve(SITE);
try {
  codeSize();
  await firstFrame(server);
  await cpu(server, 'menu left alone', '', 7000);
  await cpu(server, 'autoplay race (course 4, Easy)', '?race=4:0&autoplay', 500);
  await recordWrite(server);
  await slowNetwork();
} finally {
  await server.close();
}
