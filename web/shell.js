'use strict';
// The page around the game: fetches the game's files in order of need into
// the game's file system, asks for what a phone's browser hands out only on
// a tap (motion, sound, fullscreen), keeps a copy of the site for offline
// visits, and starts the game's code (tolvo.js and tolvo.wasm).
//
// What the game's code finds on Module:
//   tolvoAssetDir      the folder the files are written to
//   tolvoAssetsReady   a promise: every file of the start and menu groups is there
//   tolvoAssets.has(name), tolvoAssets.want(name) -> promise of the file written
//                      (a file still queued moves to the front)
// and what it may call: onTolvoExit(status), onTolvoOtherTab() (the game is
// open in another tab of this site too).
(() => {
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  // What the page did when (performance.now(), ms since the navigation).
  const page = (window.tolvoPage = {
    firstFrameAt: null, codeAt: null, runtimeAt: null, assetsAt: null, startAt: null, errors: [],
  });

  const say = (text) => {
    message.textContent = text;
    message.classList.add('shown');
  };
  message.addEventListener('click', () => message.classList.remove('shown'));

  // --- The game's files, in order of need ------------------------------------

  const ASSET_DIR = '/assets';
  const PARALLEL = 3;
  const files = new Map(); // name -> { group, bytes, written, waiting: [resolve] }
  const queue = [];
  let running = 0;
  let fileSystem = null; // the runtime's FS once it exists

  const writeFile = (name, file) => {
    if (!fileSystem || file.written || !file.bytes) return;
    fileSystem.writeFile(ASSET_DIR + '/' + name, file.bytes);
    file.bytes = null;
    file.written = true;
    for (const resolve of file.waiting.splice(0)) resolve();
  };

  const fetchNext = () => {
    while (running < PARALLEL && queue.length > 0) {
      const name = queue.shift();
      const file = files.get(name);
      running += 1;
      fetch('assets/' + encodeURIComponent(name))
        .then((response) => {
          if (!response.ok) throw new Error('cannot fetch ' + name + ': HTTP ' + response.status);
          return response.arrayBuffer();
        })
        .then((buffer) => {
          file.bytes = new Uint8Array(buffer);
          writeFile(name, file);
        })
        .catch((error) => {
          file.failed = error;
          for (const reject of file.failing.splice(0)) reject(error);
        })
        .finally(() => {
          running -= 1;
          fetchNext();
          if (running === 0 && queue.length === 0) allFetched();
        });
    }
  };

  const written = (name) => {
    const file = files.get(name);
    if (!file) return Promise.reject(new Error('no file ' + name + ' in the site'));
    if (file.written) return Promise.resolve();
    if (file.failed) return Promise.reject(file.failed);
    return new Promise((resolve, reject) => {
      file.waiting.push(resolve);
      file.failing.push(reject);
    });
  };

  const want = (name) => {
    const at = queue.indexOf(name);
    if (at > 0) {
      queue.splice(at, 1);
      queue.unshift(name);
    }
    return written(name);
  };

  const listing = fetch('assets.json').then((response) => {
    if (!response.ok) throw new Error('cannot fetch assets.json: HTTP ' + response.status);
    return response.json();
  });
  const assetsReady = listing.then((site) => {
    for (const entry of site.files) {
      files.set(entry.name, { group: entry.group, bytes: null, written: false, waiting: [], failing: [] });
      queue.push(entry.name);
    }
    fetchNext();
    // A run the address asks for (a race, a replay, a script) goes straight
    // to what the menus would have given time to fetch: it waits for all.
    const direct = new URLSearchParams(location.search).toString() !== '';
    const needed = site.files.filter((entry) => direct || entry.group !== 'later').map((entry) => entry.name);
    return Promise.all(needed.map(written));
  });
  assetsReady.then(() => (page.assetsAt = performance.now()),
    (error) => say('The game could not load: ' + error.message));

  // --- The game's code ---------------------------------------------------------

  const markFirstFrame = () => {
    // The frame the game draws in this animation frame shows in the next one.
    requestAnimationFrame(() =>
      requestAnimationFrame(() => {
        if (page.firstFrameAt === null) page.firstFrameAt = performance.now();
        canvas.classList.add('drawn');
      }),
    );
  };

  const Module = (window.Module = {
    canvas,
    tolvoAssetDir: ASSET_DIR,
    tolvoAssetsReady: assetsReady,
    tolvoAssets: { has: (name) => Boolean(files.get(name)?.written), want },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [
      () => {
        fileSystem = Module.FS || window.FS;
        fileSystem.mkdirTree(ASSET_DIR);
        for (const [name, file] of files) writeFile(name, file);
      },
    ],
    onRuntimeInitialized: () => {
      page.runtimeAt = performance.now();
      // The game starts drawing once its start call runs (after the files it
      // waits for); where it has none, the files' arrival is the closest mark.
      const start = Module._tolvo_start;
      if (typeof start === 'function') {
        Module._tolvo_start = (...args) => {
          page.startAt = performance.now();
          markFirstFrame();
          return start(...args);
        };
      } else {
        assetsReady.then(markFirstFrame);
      }
    },
    onAbort: (what) => say('The game stopped: ' + what),
    // Both tabs keep a copy of the records and write it back over the other's.
    onTolvoOtherTab: () =>
      say('The game is open in another tab too: play in one tab, or records made here may be lost.'),
  });

  window.addEventListener('error', (event) => page.errors.push(String(event.message)));
  window.addEventListener('unhandledrejection', (event) => page.errors.push(String(event.reason)));

  // --- What a browser gives only on a tap ------------------------------------

  const coarse = window.matchMedia('(pointer: coarse)').matches;

  const audioContexts = () => {
    const found = [];
    if (Module.SDL2?.audioContext) found.push(Module.SDL2.audioContext);
    if (Module.tolvoAudioContext) found.push(Module.tolvoAudioContext);
    return found;
  };

  // Sound: a browser holds a page's audio until a touch, a click or a key.
  // Resuming plays nothing; a one-sample silent buffer also wakes Safari's.
  const unlockAudio = () => {
    for (const context of audioContexts()) {
      if (context.state !== 'running') context.resume().catch(() => {});
      const buffer = context.createBuffer(1, 1, context.sampleRate);
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(context.destination);
      source.start(0);
    }
  };

  // Tilt: iOS asks the player before it sends motion readings, and only from
  // a tap. Elsewhere the readings come without asking.
  let motionAsked = false;
  const askMotion = () => {
    if (motionAsked) return;
    motionAsked = true;
    const motion = window.DeviceMotionEvent;
    if (!motion || typeof motion.requestPermission !== 'function') return;
    motion
      .requestPermission()
      .then((answer) => {
        if (answer !== 'granted') say('Tilt is off: this browser was not allowed to read the motion sensor.');
      })
      .catch(() => {
        motionAsked = false; // not from a tap: ask again at the next one
      });
  };

  // A phone plays full screen and sideways, where the browser lets it.
  let fullscreenAsked = false;
  const goFullscreen = () => {
    if (!coarse || fullscreenAsked || document.fullscreenElement) return;
    fullscreenAsked = true;
    const root = document.documentElement;
    if (typeof root.requestFullscreen !== 'function') return;
    root
      .requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation?.lock?.('landscape'))
      .catch(() => {});
  };

  const onGesture = () => {
    askMotion();
    unlockAudio();
    goFullscreen();
  };
  for (const type of ['touchend', 'pointerup', 'keydown']) {
    window.addEventListener(type, onGesture, { capture: true, passive: true });
  }

  // --- Offline ---------------------------------------------------------------

  // The service worker keeps what it serves. On the first visit the page has
  // fetched most of the site before the worker took over: once everything is
  // here, the rest goes into the worker's cache from the browser's own cache.
  const allFetched = () => {
    if (!('serviceWorker' in navigator) || !window.caches) return;
    listing.then(async (site) => {
      const cache = await caches.open('tolvo-' + site.version);
      for (const path of site.site) {
        if (!(await cache.match(path))) {
          await cache.add(new Request(path, { cache: 'force-cache' })).catch(() => {});
        }
      }
      page.offlineReady = true;
    });
  };
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('no offline copy:', error.message));
  }

  const code = document.createElement('script');
  code.src = 'tolvo.js';
  code.async = true;
  code.onload = () => (page.codeAt = performance.now());
  code.onerror = () => say('The game could not load: tolvo.js is missing.');
  document.body.appendChild(code);
})();
