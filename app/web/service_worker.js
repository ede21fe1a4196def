// The page's offline copy: on its first visit every file of the page is kept in a cache named for
// this build, and later visits are answered from it, with or without a network. A new build
// changes this file (./web.sh writes the build's hash below), so the browser installs it beside
// the old one; it fills its own cache, takes over at once and drops the caches of older builds.
'use strict';

const version = 'unbuilt';  // @VERSION@
const cacheName = `tarrowby-${version}`;
// The page itself is kept under the folder's address, which index.html also answers; of the
// runtime, the game, its data and the music's module the gzip copies, which the page asks for when
// this copy is in charge; and the worker that makes the music with the module.
const files = ['./', 'tarrowby.js.gz', 'tarrowby.wasm.gz', 'tarrowby.data.gz', 'music.wasm.gz', 'music_worker.js',
               'manifest.webmanifest',
               'icons/icon_32.png', 'icons/icon_64.png', 'icons/icon_192.png', 'icons/icon_256.png',
               'icons/icon_512.png'];

self.addEventListener('install', (event) => {
  // The copy is taken whole or not at all: a file that fails leaves the older build in charge.
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tarrowby-') && n !== cacheName)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files come from the cache, anything else (or a file the cache lacks) from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === 'index.html') name = '';
  if (!files.includes(name || './')) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(name ? new URL(name, scope) : scope.href))
    .then((found) => found || fetch(request)));
});
