// What the browser tests share: the site served on the loopback address,
// Debian's chromium started headless through puppeteer-core, a page whose
// console and errors are kept, and the native game run for reference.
import { execFile, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

// The test's settings, from the environment ctest gives it.
export const SITE = process.env.TOLVO_WEB_SITE;
export const NATIVE = process.env.TOLVO_NATIVE;

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ogg': 'audio/ogg',
  '.mp3': 'audio/mpeg',
  '.ttf': 'font/ttf',
};

// Serves the site folder (and extra files, path -> bytes) on 127.0.0.1.
// Requests whose path matches `hold` wait until release() (those that
// match `fail` then, or at once when nothing holds them, get a 404).
export async function serve(root, extra = {}, { hold = null, fail = null } = {}) {
  const requests = [];
  const held = [];
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    if (hold && hold.test(url.pathname)) {
      held.push(() => answer(url, response));
      return;
    }
    answer(url, response);
  });
  const answer = (url, response) => {
    if (fail && fail.test(url.pathname)) {
      response.writeHead(404);
      response.end();
      return;
    }
    let name = decodeURIComponent(url.pathname);
    if (extra[name] !== undefined) {
      response.writeHead(200, { 'Content-Type': 'application/octet-stream' });
      response.end(extra[name]);
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  };
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    held: () => held.length,
    release: () => {
      hold = null;
      for (const send of held.splice(0)) send();
    },
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}

// chromium from TOLVO_CHROMIUM, else the first of Debian's names on PATH.
export function chromiumPath() {
  if (process.env.TOLVO_CHROMIUM) return process.env.TOLVO_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set TOLVO_CHROMIUM to its path)');
}

export function freshDir(what) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `tolvo-web-${what}-`));
}

// A headless chromium drawing WebGL on the processor (SwiftShader), with a
// profile of its own; its sandbox needs a user other than root.
export async function launch({ userDataDir = freshDir('profile'), width = 1024, height = 768 } = {}) {
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    `--window-size=${width},${height}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir,
    args,
    defaultViewport: { width, height },
    protocolTimeout: 120000,
  });
  return { browser, userDataDir };
}

// A page whose console lines, errors and the game's exit are kept.
export async function openPage(browser, { sensors = false } = {}) {
  const page = await browser.newPage();
  const log = { lines: [], errors: [] };
  page.on('console', (message) => {
    const text = message.text();
    log.lines.push(text);
    if (message.type() === 'error') log.errors.push(text);
  });
  page.on('pageerror', (error) => log.errors.push('uncaught: ' + error.message));
  page.on('requestfailed', (request) => {
    // A request the test itself cut (going offline) is not the page's fault.
    if (!log.offline) log.errors.push('failed request: ' + request.url());
  });
  const cdp = await page.createCDPSession();
  if (sensors) {
    // Switched on before the page adds its motion listener.
    await cdp.send('Emulation.setSensorOverrideEnabled', { type: 'accelerometer', enabled: true });
    await cdp.send('Emulation.setSensorOverrideEnabled', { type: 'gravity', enabled: true }).catch(() => {});
  }
  return { page, log, cdp };
}

// The game's exit status once its run ends (headless runs, autoplay).
export function exitStatus(page, timeout = 120000) {
  return page.waitForFunction(() => window.Module && window.Module.tolvoExitStatus !== undefined,
    { timeout, polling: 100 }).then(() => page.evaluate(() => window.Module.tolvoExitStatus));
}

// A file of the game's file system, as bytes.
export async function readGameFile(page, file) {
  const data = await page.evaluate((name) => Array.from(window.Module.FS.readFile(name)), file);
  return Buffer.from(data);
}

// The native game with these flags; resolves to its standard output.
export function native(args, { timeout = 120000 } = {}) {
  return new Promise((resolve, reject) => {
    execFile(NATIVE, args, { timeout, maxBuffer: 64 * 1024 * 1024 }, (error, stdout, stderr) => {
      if (error) reject(new Error(`${NATIVE} ${args.join(' ')}: ${error.message}\n${stderr}`));
      else resolve(stdout);
    });
  });
}

// One browser for all the tests of a file: the field is filled before the
// first test runs.
export function sharedBrowser() {
  const shared = { browser: null };
  before(async () => {
    requireSettings();
    ({ browser: shared.browser } = await launch());
  });
  after(async () => {
    await shared.browser?.close();
  });
  return shared;
}

// The site served and one browser for all the tests of a file: the fields
// are filled before the first test runs.
export function siteAndBrowser() {
  const shared = sharedBrowser();
  shared.server = null;
  before(async () => {
    shared.server = await serve(SITE);
  });
  after(async () => {
    await shared.server?.close();
  });
  return shared;
}

export function requireSettings() {
  for (const [name, value] of [['TOLVO_WEB_SITE', SITE], ['TOLVO_NATIVE', NATIVE]]) {
    if (!value || !fs.existsSync(value)) throw new Error(`${name} must name the ${name === 'TOLVO_NATIVE' ? 'native game' : 'site folder'}: ${value}`);
  }
}

export { spawn };

// Two PNG pictures compared in the browser (which decodes them): their
// sizes, the mean difference per channel (0-255) and the share of pixels
// that differ by more than 16 in any channel.
export async function comparePictures(browser, first, second) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b) => {
      const decode = async (base64) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + base64;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height);
      };
      const [p, q] = await Promise.all([decode(a), decode(b)]);
      if (p.width !== q.width || p.height !== q.height) {
        return { size: [p.width, p.height, q.width, q.height], mean: Infinity, differing: 1 };
      }
      let sum = 0;
      let differing = 0;
      for (let i = 0; i < p.data.length; i += 4) {
        let most = 0;
        for (let c = 0; c < 3; c += 1) {
          const d = Math.abs(p.data[i + c] - q.data[i + c]);
          sum += d;
          most = Math.max(most, d);
        }
        if (most > 16) differing += 1;
      }
      const pixels = p.width * p.height;
      return { size: [p.width, p.height], mean: sum / (pixels * 3), differing: differing / pixels };
    }, first.toString('base64'), second.toString('base64'));
  } finally {
    await page.close();
  }
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
