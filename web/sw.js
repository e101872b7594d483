'use strict';
// Keeps the site for visits without a network: every file it serves is kept
// in a cache named after the site's build, and served from there first. A
// new build (a new version below) starts a new cache and drops the old ones.
const VERSION = '@VERSION@';
const CACHE = 'tolvo-' + VERSION;
// The page itself, so a second visit starts with no network at all.
const SHELL = ['./', 'index.html', 'shell.js', 'assets.json', 'manifest.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(SHELL.map((path) => new Request(path, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('tolvo-') && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      // A page's address with a query (?race=...) is the same page.
      const key = request.mode === 'navigate' ? new URL('./', self.location).href : request;
      const kept = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
      if (kept) return kept;
      const response = await fetch(request);
      if (response.ok && response.type === 'basic') cache.put(key, response.clone());
      return response;
    }),
  );
});
