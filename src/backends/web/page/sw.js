// Keeps the game for offline play: the first visit caches every file of this build; later visits are
// served from the cache first. A new build has a new stamp, so its worker replaces this cache.
const CACHE = "hoprace-@HOPRACE_VERSION@-@HOPRACE_CACHE_STAMP@";
const FILES = [
  "./",
@HOPRACE_CACHED_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("hoprace-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The query picks a test run, not another file.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
