// Runs while the program is still being fetched and compiled (preInit comes before both): the
// game's private folder is an IndexedDB file system, read into memory before main() so that the
// game finds the settings, help flags and statistics of earlier visits. Writes are saved back by
// tavloraPersist (see library.js).
Module['preInit'] = [].concat(Module['preInit'] || [], function () {
  var dir = '/persistent';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('tavlora-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('2:[WARNING] Saved games could not be read from the browser, starting afresh:', err);
    removeRunDependency('tavlora-storage');
  });
});

// Saves the in-memory private folder to IndexedDB. Calls while a save runs are folded into one
// more save after it, so the last write always reaches the store. `pending` lets a test (or the
// page) wait until everything written is stored.
Module['tavloraPersist'] = (function () {
  var running = false, again = false;
  function persist() {
    if (running) { again = true; return; }
    running = true;
    Module['tavloraPersist'].pending = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('2:[WARNING] The game could not be saved in the browser:', err);
      if (again) { again = false; persist(); return; }
      Module['tavloraPersist'].pending = false;
      Module['tavloraPersist'].saves = (Module['tavloraPersist'].saves || 0) + 1;
    });
  }
  persist.pending = false;
  return persist;
})();

// The page being closed or replaced: save what is not saved yet. (A page that is only hidden is
// handled by the platform layer, which first lets the game react to going to the background.)
if (typeof window !== 'undefined') {
  window.addEventListener('pagehide', function () {
    if (Module['calledRun']) Module['tavloraPersist']();
  });
}
