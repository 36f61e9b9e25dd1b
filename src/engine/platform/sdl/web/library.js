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
  // The first frame is on the canvas: the page may drop its own placeholder now, all of it when
  // `whole`, else what the game has drawn (the rest follows with tavlora_web_start_up_picture).
  tavlora_web_first_frame: function (whole) {
    Module['firstFrameTime'] = performance.now();
    if (whole) Module['startUpPictureTime'] = Module['firstFrameTime'];
    if (Module['onFirstFrame']) Module['onFirstFrame'](!!whole);
  },
  // The game has drawn all of its start-up picture (its loading text too).
  tavlora_web_start_up_picture: function () {
    Module['startUpPictureTime'] = performance.now();
    if (Module['onStartUpPicture']) Module['onStartUpPicture']();
  },
});
