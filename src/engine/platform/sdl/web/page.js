// Runs before the program starts (--pre-js): the page-side behaviour of the web platform layer
// that needs no call from the game.

// The splash is not in the packed assets: the page shows the same file at once, and it is written
// into the asset folder from the browser's copy before main() (the load screen reads it there).
// The page may also have had the browser decode it (Module.tavloraSplashPicture, a promise of an
// ImageBitmap): the load screen takes that copy straight into its texture when it is ready in
// time (library.js), and decodes the file itself when it is not.
(function () {
  var url = Module['tavloraSplashUrl'];
  if (!url || typeof fetch === 'undefined') return;
  var name = 'assets/embedded/splash.png';
  var held = Module['tavloraHeldPictures'] = { ready: {}, given: {} };
  var decoded = Module['tavloraSplashPicture'] ? Module['tavloraSplashPicture'].then(function (picture) {
    if (held.given[name]) picture.close(); else held.ready[name] = picture;
  }).catch(function (e) {
    console.info('The browser did not decode the splash, the game will:', e);
  }) : null;
  var bytes = fetch(url, { cache: 'force-cache' }).then(function (r) {
    if (!r.ok) throw new Error('HTTP ' + r.status);
    return r.arrayBuffer();
  });
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    addRunDependency('tavlora-splash');
    // The program waits for the browser's decode too: it is done on a thread of its own, sooner
    // than the program could decode the file, and the first frame would wait for that.
    Promise.all([bytes, decoded]).then(function (got) {
      var b = got[0];
      FS.mkdirTree('/assets/embedded');
      FS.writeFile('/assets/embedded/splash.png', new Uint8Array(b));
    }).catch(function (e) {
      // The load screen says the splash is missing and shows its text alone.
      console.error('3:[ERROR] The splash could not be read:', e);
    }).then(function () { removeRunDependency('tavlora-splash'); });
  });
})();

// A hidden page is silent: the sound device is suspended (the game stops its music itself) and
// speech stops; shown again, the device resumes if it was running.
if (typeof document !== 'undefined') {
  document.addEventListener('visibilitychange', function () {
    var ctx = Module['SDL2'] && Module['SDL2'].audioContext;
    if (document.hidden) {
      if (window.speechSynthesis) window.speechSynthesis.cancel();
      if (ctx && ctx.state === 'running') {
        Module['tavloraAudioSuspended'] = true;
        ctx.suspend();
      }
    } else if (ctx && Module['tavloraAudioSuspended']) {
      Module['tavloraAudioSuspended'] = false;
      ctx.resume();
    }
  });
}
