// The page's service worker. It keeps every file of one build in a cache named after the
// build's version and answers the page's requests from there, so the game starts without the
// network once it has been visited. A new build is a new worker (registered by the page under
// the build's own address): it fills its own cache in the background while the old build goes
// on serving, checking each file against the build's list (size and SHA-256), and gives up
// (its cache removed, the old build untouched) when one is missing, cut short or not the file
// of its build. It takes over when the page asks (the player accepted the restart) or once no
// page of the old build is open; the old caches are removed then, when the new one is complete.
'use strict';

const BUILD = '@PELOTRIX_BUILD@';
const PREFIX = 'pelotrix-';
const CACHE = PREFIX + BUILD;
const FILES = @PELOTRIX_KEPT@;

const TYPES = {
  html: 'text/html; charset=utf-8',
  js: 'text/javascript; charset=utf-8',
  wasm: 'application/wasm',
  data: 'application/octet-stream',
  webmanifest: 'application/manifest+json',
  png: 'image/png',
};

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// One file of the build, from the server (past the browser's HTTP cache, which may still hold
// the previous build's), as bytes that are exactly the listed ones.
async function download(file) {
  const response = await fetch(new Request(file.name, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(`${file.name}: HTTP ${response.status}`);
  const bytes = await response.arrayBuffer();
  if (bytes.byteLength !== file.bytes)
    throw new Error(`${file.name}: ${bytes.byteLength} bytes, the build has ${file.bytes}`);
  if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== file.sha256)
    throw new Error(`${file.name}: not the file of build ${BUILD}`);
  const type = TYPES[file.name.split('.').pop()] || 'application/octet-stream';
  return new Response(bytes, { headers: { 'Content-Type': type, 'Content-Length': String(bytes.byteLength) } });
}

async function fill() {
  // Nothing is stored before every file has come whole, so a try that fails leaves what was
  // there before; a cache this try made is removed then. One this build already had (the build
  // in use, when the server's list named it again) is kept: it holds the same files.
  const existed = await caches.has(CACHE);
  try {
    const responses = await Promise.all(FILES.map(download));
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((file, i) => cache.put(file.name, responses[i])));
  } catch (error) {
    if (!existed) await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener('install', (event) => event.waitUntil(fill()));

self.addEventListener('activate', (event) => event.waitUntil((async () => {
  for (const name of await caches.keys())
    if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
  await self.clients.claim();
})()));

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// This build's files from its cache; anything else (or a file the cache lost) from the network.
async function answer(request) {
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  const name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : '';
  const cached = await caches.match(name === '' ? 'pelotrix.html' : name, { cacheName: CACHE });
  return cached || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (new URL(request.url).pathname.endsWith('/sw.js')) return;
  event.respondWith(answer(request));
});
