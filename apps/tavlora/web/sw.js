// Keeps every file of the game in the browser's cache, so it starts and plays without a network.
// scripts/web writes the lists of files and a version made from their contents. The start-up
// files are named with their contents' hashes, so the copy is taken from what the page has just
// fetched (the browser's own cache) rather than downloaded again. The assets the game fetches as
// it needs them (the screens' pictures, the sounds, the word file, the word pictures) are kept as
// the game first asks for them; the rest follow in the background once the menu is up.
const VERSION = '@VERSION@';
const START = @START@;
const ON_DEMAND = @ON_DEMAND@;
const onDemand = new Set(ON_DEMAND);
const CACHE = 'tavlora-' + VERSION;
// A file whose name holds no hash keeps its name across versions: the browser's copy of it is
// taken only while no earlier version exists (it may be of an older one).
const versioned = (file) => file.includes('?v=');

const earlierVersions = () => caches.keys().then((keys) => keys.filter((k) => k.startsWith('tavlora-') && k !== CACHE));

// One file into the cache, fetched at most once: `reuse` takes the browser's copy when it has one.
// A file on its way already (the game asked for it) is not asked for again.
const onTheWay = new Map();
function keep(cache, file, reuse, priority) {
  if (onTheWay.has(file)) return onTheWay.get(file);
  const p = (async () => {
    if (await cache.match(file)) return;
    const res = await fetch(new Request(file, { cache: versioned(file) || reuse ? 'force-cache' : 'no-cache', priority }));
    if (!res.ok) throw new Error(file + ': HTTP ' + res.status);
    await cache.put(file, res);
  })().finally(() => onTheWay.delete(file));
  onTheWay.set(file, p);
  return p;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const first = (await earlierVersions()).length === 0;
    const cache = await caches.open(CACHE);
    await cache.put('.first-version', new Response(first ? '1' : '0'));
    await Promise.all(START.map((f) => keep(cache, f, first, 'high')));
    // The first version starts serving at once; a later one waits until no page runs the game
    // (the page takes it at its next start).
    if (first) await self.skipWaiting();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') event.waitUntil(takeOver(event.source));
  if (event.data === 'fetch-rest') event.waitUntil(fetchRest());
});

// A waiting version takes over when the page that asks at its start is the game's only page: a
// game running in another page keeps its version to its end, and the asking page is told to start
// on that version. (The event lasts until the take-over is done: a worker whose event has ended
// may be stopped, and its wish to take over would go with it.)
async function takeOver(asking) {
  const pages = (await self.clients.matchAll({ type: 'window', includeUncontrolled: true }))
    .filter((p) => p.url.startsWith(self.registration.scope));
  if (asking && pages.some((p) => p.id !== asking.id)) {
    asking.postMessage('not-now');
    return;
  }
  await self.skipWaiting();
}

// The assets not kept yet, one at a time at low priority, behind the game's own requests (the
// screens' pictures and sounds first, then the word pictures).
let fetching = null;
function fetchRest() {
  fetching = fetching || (async () => {
    const cache = await caches.open(CACHE);
    const first = (await (await cache.match('.first-version'))?.text()) === '1';
    for (const f of ON_DEMAND) {
      // A newer version has arrived: it takes over only once this worker's work has ended, so the
      // rest is left to it (it fetches its own files) and the next start is not held up.
      if (self.registration.waiting || self.registration.installing) break;
      try {
        await keep(cache, f, first, 'low');
      } catch (e) {
        // Offline or a server hiccup: the file is kept when the game first asks for it.
      }
    }
  })().finally(() => { fetching = null; });
  return fetching;
}

self.addEventListener('activate', (event) => {
  event.waitUntil(earlierVersions()
    .then((keys) => Promise.all(keys.map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

const scope = () => new URL(self.registration.scope);
const ownFile = (url) => {
  const u = new URL(url);
  if (u.origin !== scope().origin || !u.pathname.startsWith(scope().pathname)) return null;
  return u.pathname.slice(scope().pathname.length) + u.search;
};

// The kept copy first (the files of one version never change); an asset not kept yet is kept as
// it passes; anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET') return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(req) || (req.mode === 'navigate' ? await cache.match('./') : undefined);
    if (hit) return hit;
    const file = ownFile(req.url);
    if (file && onDemand.has(file)) {
      // Kept as it passes; when the background fetch has it on its way, its answer is shared.
      const first = (await (await cache.match('.first-version'))?.text()) === '1';
      const kept = await keep(cache, file, first, 'high').then(() => cache.match(file), () => undefined);
      return kept || fetch(req);
    }
    return fetch(req);
  })());
});
