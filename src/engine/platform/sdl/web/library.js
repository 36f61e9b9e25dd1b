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
  // The page's decoded copies of the game's pictures (page.js): the splash, decoded by the browser
  // while the program loads. Asked for before it is there, it is given up (see page.js).
  tavlora_web_held_picture_size: function (path, w, h) {
    var held = Module['tavloraHeldPictures'], name = UTF8ToString(path), b = held && held.ready[name];
    if (!b) {
      if (held) held.given[name] = true;
      return 0;
    }
    HEAP32[w >> 2] = b.width;
    HEAP32[h >> 2] = b.height;
    return 1;
  },
  // Into the texture the game has bound (of the picture's size), then the page lets its copy go.
  tavlora_web_upload_held_picture__deps: ['$GL', 'tavlora_web_drop_held_picture'],
  tavlora_web_upload_held_picture: function (path) {
    var held = Module['tavloraHeldPictures'], b = held && held.ready[UTF8ToString(path)], ok = 0;
    if (b) {
      try {
        GLctx.texSubImage2D(0x0DE1 /* TEXTURE_2D */, 0, 0, 0, 0x1908 /* RGBA */, 0x1401 /* UNSIGNED_BYTE */, b);
        ok = 1;
      } catch (e) {
        console.error('3:[ERROR] The page\'s picture could not be uploaded:', e);
      }
    }
    _tavlora_web_drop_held_picture(path);
    return ok;
  },
  tavlora_web_drop_held_picture: function (path) {
    var held = Module['tavloraHeldPictures'], name = UTF8ToString(path);
    if (!held) return;
    held.given[name] = true;
    if (held.ready[name] && held.ready[name].close) held.ready[name].close();
    delete held.ready[name];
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
