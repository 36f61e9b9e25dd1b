// Runs before the program starts (--pre-js): the page-side behaviour of the web platform layer
// that needs no call from the game.

// The page's own files (the splash, the loading text's font) are not in the packed assets: the
// page shows them at once, and they are written into the asset folder from the browser's copies
// before main() (Module.tavloraPageFiles: asset path -> address). The page may also have had the
// browser decode the splash (Module.tavloraSplashPicture, a promise of an ImageBitmap): the load
// screen takes that copy straight into its texture when it is ready in time (library.js), and
// decodes the file itself when it is not.
(function () {
  var files = Module['tavloraPageFiles'];
  if (!files || typeof fetch === 'undefined') return;
  var splash = 'assets/embedded/splash.png';
  var held = Module['tavloraHeldPictures'] = { ready: {}, given: {} };
  var decoded = Module['tavloraSplashPicture'] ? Module['tavloraSplashPicture'].then(function (picture) {
    if (held.given[splash]) picture.close(); else held.ready[splash] = picture;
  }).catch(function (e) {
    console.info('The browser did not decode the splash, the game will:', e);
  }) : null;
  var copies = Object.keys(files).map(function (name) {
    return fetch(files[name], { cache: 'force-cache' }).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.arrayBuffer();
    }).then(function (b) {
      return { name: name, bytes: b };
    }, function (e) {
      // The load screen says the splash is missing and shows its text alone; text in a missing
      // font is drawn in the fallback font.
      console.error('3:[ERROR] The page\'s ' + name + ' could not be read:', e);
      return null;
    });
  });
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    addRunDependency('tavlora-page-files');
    // The program waits for the browser's decode too: it is done on a thread of its own, sooner
    // than the program could decode the file, and the first frame would wait for that.
    Promise.all(copies.concat([decoded])).then(function (got) {
      got.forEach(function (file) {
        if (!file || !file.name) return;
        FS.mkdirTree('/' + file.name.replace(/\/[^/]*$/, ''));
        FS.writeFile('/' + file.name, new Uint8Array(file.bytes));
      });
    }).then(function () { removeRunDependency('tavlora-page-files'); });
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
