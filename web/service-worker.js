// Keeps the page and its files for offline play: every request goes to the network first (so a
// new build is seen at once) and its answer is kept; without a network the kept answer is used.
const CACHE = 'ekimae';
const FILES = ['./', 'index.html', 'page.js', 'ekimae.js', 'ekimae.wasm', 'ekimae.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }));
  self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      const kept = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, kept); });
    }
    return response;
  }).catch(function () {
    return caches.match(request, {ignoreSearch: true});
  }));
});
