// The page's service worker (registered by offline.js): it keeps every file of the site in a
// cache named after the build's content hash and answers the site's requests from there, so the
// page starts offline and a second visit downloads nothing but the browser's check of this file.
// The build writes the hash and the file list in (web/finish_site.py); as this file's bytes change
// with every new build, the browser's update check finds it, installs it beside the running one
// and lets it take over once the page's tabs are closed; it then drops the other builds' caches.
const cachePrefix = 'zentharo-';
const cacheName = cachePrefix + '@CONTENT_HASH@';
const siteFiles = @SITE_FILES@;

self.addEventListener('install', event => {
  // Past the browser's HTTP cache (it asks the server whether its copy is still the file's), so
  // that no older copy of a file goes into the cache of this build.
  const requests = siteFiles.map(name => new Request(name, {cache: 'no-cache'}));
  event.waitUntil(caches.open(cacheName).then(cache => cache.addAll(requests)));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys().then(names => Promise.all(names
      .filter(name => name.startsWith(cachePrefix) && name !== cacheName)
      .map(name => caches.delete(name)))));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
      .then(cache => cache.match(request))
      .then(cached => cached || fetch(request)));
});
