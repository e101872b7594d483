'use strict';
// The page around the game: fetches the game's files in order of need into
// the game's file system while the game runs, asks for what a phone's
// browser hands out only on a tap (motion, sound, fullscreen), keeps a copy
// of the site for offline visits, and starts the game's code (tolvo.js and
// tolvo.wasm).
//
// What the game's code finds on Module:
//   tolvoAssetDir      the folder the files are written to
//   tolvoAssetsReady   a promise: the files the game starts with are there
//                      (the start group; every file for a run the address
//                      asks for, which must not wait for any)
//   tolvoAssets        the files by name, as the game asks while it runs:
//     state(name)        0 written (or not one of the site's), 1 on its way, 2 failed
//     failure(name)      why it failed ("" otherwise)
//     size(name)         a picture's [width, height] from the listing, or null
//     want(name)         -> promise of the file written (a queued file moves
//                        to the front); has(name): written
//     groupState(group), groupFailure(group): the same for a whole group
//                        (the failure is the name of the file that failed)
//   tolvoWaiting(on)   the game waits for files (a "Loading…" notice shows
//                      once the wait is longer than a glance)
//   tolvoSceneShown()  the game shows another screen
// and what it may call: onTolvoExit(status), onTolvoOtherTab() (the game is
// open in another tab of this site too).
(() => {
  const canvas = document.getElementById('canvas');
  const message = document.getElementById('message');
  const loading = document.getElementById('loading');
  // What the page did when (performance.now(), ms since the navigation):
  // the game's files in (each group), its waits for files, its screens.
  const page = (window.tolvoPage = {
    firstFrameAt: null, codeAt: null, runtimeAt: null, assetsAt: null, startAt: null, errors: [],
    filesAt: {}, waits: [], loadingShown: 0, scenesAt: [],
  });
  const direct = new URLSearchParams(location.search).toString() !== '';

  const say = (text) => {
    message.textContent = text;
    message.classList.add('shown');
  };
  message.addEventListener('click', () => message.classList.remove('shown'));

  // --- The game's files, in order of need ------------------------------------

  const ASSET_DIR = '/assets';
  const PARALLEL = 6; // as many as a browser opens to one server
  const files = new Map(); // name -> { group, size, bytes, written, failed, waiting, failing }
  const groups = new Map(); // group -> { left, failed, done: [resolve], failing: [reject] }
  const queue = [];
  let running = 0;
  let fileSystem = null; // the runtime's FS once it exists

  const settleGroup = (file, name) => {
    const group = groups.get(file.group);
    if (file.failed) {
      if (!group.failed) group.failed = name;
      for (const reject of group.failing.splice(0)) reject(new Error('cannot fetch ' + name + ': ' + file.failed));
      return;
    }
    group.left -= 1;
    if (group.left === 0) {
      page.filesAt[file.group] = performance.now();
      for (const resolve of group.done.splice(0)) resolve();
    }
  };

  const writeFile = (name, file) => {
    if (!fileSystem || file.written || !file.bytes) return;
    fileSystem.writeFile(ASSET_DIR + '/' + name, file.bytes);
    file.bytes = null;
    file.written = true;
    for (const resolve of file.waiting.splice(0)) resolve();
    settleGroup(file, name);
  };

  // On a slow network the game's code and the intro's first picture come
  // first, alone: the game can draw nothing before its code, and whatever
  // else shares the line meanwhile puts its first frame off. Then what the
  // intro needs to go on (the fonts, its second picture), alone too, and
  // the rest after it; a file the game asks for goes first whatever its group.
  let codeIn = false;
  const mayFetch = (name) => {
    const group = files.get(name).group;
    if (group === 'start') return true;
    if (!codeIn) return false;
    const first = groups.get('first');
    return group === 'first' || !first || first.left === 0 || first.failed || files.get(name).wanted;
  };

  const fetchNext = () => {
    while (running < PARALLEL && queue.length > 0 && mayFetch(queue[0])) {
      const name = queue.shift();
      const file = files.get(name);
      running += 1;
      fetch('assets/' + encodeURIComponent(name))
        .then((response) => {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.arrayBuffer();
        })
        .then((buffer) => {
          file.bytes = new Uint8Array(buffer);
          writeFile(name, file);
        })
        .catch((error) => {
          file.failed = String(error.message || error);
          const failure = new Error('cannot fetch ' + name + ': ' + file.failed);
          for (const reject of file.failing.splice(0)) reject(failure);
          settleGroup(file, name);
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
    if (file.failed) return Promise.reject(new Error('cannot fetch ' + name + ': ' + file.failed));
    return new Promise((resolve, reject) => {
      file.waiting.push(resolve);
      file.failing.push(reject);
    });
  };

  const groupWritten = (name) => {
    const group = groups.get(name);
    if (!group || group.left === 0) return Promise.resolve();
    if (group.failed) {
      return Promise.reject(new Error('cannot fetch ' + group.failed + ': ' + files.get(group.failed).failed));
    }
    return new Promise((resolve, reject) => {
      group.done.push(resolve);
      group.failing.push(reject);
    });
  };

  const want = (name) => {
    const at = queue.indexOf(name);
    if (at > 0) {
      queue.splice(at, 1);
      queue.unshift(name);
    }
    if (files.has(name)) files.get(name).wanted = true;
    fetchNext();
    return written(name);
  };

  const state = (name) => {
    const file = files.get(name);
    if (!file || file.written) return 0;
    return file.failed ? 2 : 1;
  };

  const groupState = (name) => {
    const group = groups.get(name);
    if (!group) return 0;
    if (group.failed) return 2;
    return group.left === 0 ? 0 : 1;
  };

  const listing = fetch('assets.json').then((response) => {
    if (!response.ok) throw new Error('cannot fetch assets.json: HTTP ' + response.status);
    return response.json();
  });
  const assetsReady = listing.then((site) => {
    for (const entry of site.files) {
      const size = entry.width > 0 && entry.height > 0 ? [entry.width, entry.height] : null;
      files.set(entry.name, { group: entry.group, size, bytes: null, written: false, failed: null, waiting: [], failing: [] });
      if (!groups.has(entry.group)) groups.set(entry.group, { left: 0, failed: null, done: [], failing: [] });
      groups.get(entry.group).left += 1;
      queue.push(entry.name);
    }
    fetchNext();
    // A run the address asks for (a race, a replay, a script) goes straight
    // to what the menus would have given time to fetch: it waits for all.
    const needed = direct ? [...groups.keys()] : ['start'];
    return Promise.all(needed.map(groupWritten));
  });
  assetsReady.then(() => (page.assetsAt = performance.now()),
    (error) => say('The game could not load: ' + error.message));

  // The game waits for files: a short wait shows nothing, a longer one says why.
  let loadingTimer = null;
  const waiting = (on) => {
    clearTimeout(loadingTimer);
    if (on) {
      page.waits.push({ from: performance.now(), to: null });
      loadingTimer = setTimeout(() => {
        loading.classList.add('shown');
        page.loadingShown += 1;
      }, 250);
    } else {
      const last = page.waits[page.waits.length - 1];
      if (last && last.to === null) last.to = performance.now();
      loading.classList.remove('shown');
    }
  };

  // --- The game's code ---------------------------------------------------------

  let lastProblem = '';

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
    tolvoAssets: {
      has: (name) => Boolean(files.get(name)?.written),
      want,
      state,
      failure: (name) => files.get(name)?.failed || '',
      size: (name) => files.get(name)?.size || null,
      groupState,
      groupFailure: (name) => groups.get(name)?.failed || '',
    },
    tolvoWaiting: waiting,
    tolvoSceneShown: () => page.scenesAt.push(performance.now()),
    print: (text) => console.log(text),
    printErr: (text) => {
      if (text.startsWith('tolvo: ')) lastProblem = text.slice('tolvo: '.length);
      console.warn(text);
    },
    // A game that ends on a problem says it on the page too (a run the
    // address asks for is read from its output instead).
    onTolvoExit: (status) => {
      waiting(false);
      if (status !== 0 && !direct && lastProblem) say('The game stopped: ' + lastProblem);
    },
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

  // The game's code: tolvo.wasm is fetched and compiled (off the page's
  // thread) from the start, while tolvo.js downloads; tolvo.js then only
  // instantiates it.
  const fetchCode = () => fetch('tolvo.wasm', { credentials: 'same-origin' }).then((response) => {
    if (!response.ok) throw new Error('cannot fetch tolvo.wasm: HTTP ' + response.status);
    return response;
  });
  const compiled = fetchCode().then((response) =>
    WebAssembly.compileStreaming(response).catch(() => // a server that does not say application/wasm
      fetchCode().then((again) => again.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes))));
  Module.instantiateWasm = (imports, receive) => {
    compiled
      .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch((error) => say('The game could not load: ' + error.message));
    return {};
  };

  const code = document.createElement('script');
  code.src = 'tolvo.js';
  code.async = true;
  const scriptIn = new Promise((resolve) => {
    code.onload = () => {
      page.codeAt = performance.now();
      resolve();
    };
  });
  code.onerror = () => say('The game could not load: tolvo.js is missing.');
  document.body.appendChild(code);
  Promise.all([scriptIn, compiled, listing]).then(() => {
    codeIn = true;
    fetchNext();
  }, () => {});

  // A browser's first WebGL context may take half a second to make (its GPU
  // process starts, or a software one compiles itself): made now, with the
  // fetches under way, it is ready by the time the code is, and the game's
  // request gets this same context (same kind, same attributes).
  setTimeout(() => canvas.getContext('webgl', {
    alpha: false, depth: false, stencil: false, antialias: false, preserveDrawingBuffer: false,
  }), 0);
})();
