// The page side of the web platform layer (--js-library), called from WebPlatform.cpp.
mergeInto(LibraryManager.library, {
  // SDL_mixer's audio backend needs these two, which emscripten leaves out unless asked.
  tavlora_web_persist__deps: ['$autoResumeAudioContext', '$dynCall'],
  tavlora_web_persist: function () {
    if (Module['tavloraPersist']) Module['tavloraPersist']();
  },
  // The safe-area insets in canvas pixels (top, right, bottom, left), as the page reads them.
  tavlora_web_safe_area: function (out) {
    var s = Module['tavloraSafeArea'] ? Module['tavloraSafeArea']() : [0, 0, 0, 0];
    for (var i = 0; i < 4; i++) HEAPF64[(out >> 3) + i] = +s[i] || 0;
  },
  // Calls back (no arguments) whenever the page sees the insets change.
  tavlora_web_watch_safe_area__deps: ['$dynCall'],
  tavlora_web_watch_safe_area: function (cb) {
    Module['tavloraSafeAreaChanged'] = function () { dynCall('v', cb, []); };
  },
  // The player has something worth keeping: the browser is asked (once a visit) not to evict the
  // stored games and the offline copy when space runs short.
  tavlora_web_keep_storage: function () {
    if (Module['tavloraKeepAsked'] || !navigator.storage || !navigator.storage.persist) return;
    Module['tavloraKeepAsked'] = true;
    navigator.storage.persisted().then(function (kept) { return kept || navigator.storage.persist(); })
      .then(function (kept) { console.info('Stored games ' + (kept ? 'are kept' : 'may be evicted by the browser')); })
      .catch(function (e) { console.info('Persistent storage not available:', e); });
  },
  // The game's first screens are up: the offline copy may now fetch the rest of the files.
  tavlora_web_fetch_rest: function () {
    if (!navigator.serviceWorker) return;
    navigator.serviceWorker.ready.then(function (reg) { if (reg.active) reg.active.postMessage('fetch-rest'); });
  },
  // A picture the page has decoded already (see page.js): when the `len` bytes at `file` are one
  // of those files, writes its width and height to `size` and returns its number (from 1); else 0.
  tavlora_web_decoded_size: function (file, len, size) {
    var list = Module['tavloraDecodedPictures'] || [];
    for (var k = 0; k < list.length; k++) {
      var d = list[k];
      if (d.file.length !== len) continue;
      var i = 0;
      while (i < len && HEAPU8[file + i] === d.file[i]) i++;
      if (i < len) continue;
      HEAP32[size >> 2] = d.width;
      HEAP32[(size >> 2) + 1] = d.height;
      return k + 1;
    }
    return 0;
  },
  // Copies the pixels of picture `n` (width x height words) to `out`; the page lets its copy go,
  // so a later decode of the same file is the game's own.
  tavlora_web_take_decoded: function (n, out) {
    var list = Module['tavloraDecodedPictures'] || [];
    if (n < 1 || n > list.length) return;
    HEAPU8.set(list[n - 1].pixels, out);
    list.splice(n - 1, 1);
  },
  // The first frame is on the canvas: the page may drop its own placeholder now.
  tavlora_web_first_frame: function () {
    Module['firstFrameTime'] = performance.now();
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },
});
