// Runs before the program starts (--pre-js): the page-side behaviour of the web platform layer
// that needs no call from the game.

// The splash is not in the packed assets: the page shows the same file at once, and it is written
// into the asset folder from the browser's copy before main() (the load screen reads it there).
(function () {
  var url = Module['tavloraSplashUrl'];
  if (!url || typeof fetch === 'undefined') return;
  var bytes = fetch(url, { cache: 'force-cache' }).then(function (r) {
    if (!r.ok) throw new Error('HTTP ' + r.status);
    return r.arrayBuffer();
  });
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    addRunDependency('tavlora-splash');
    bytes.then(function (b) {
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
