// Runs before the program starts (the store is read in preRun, once the wasm is instantiated:
// reading it writes files into the program's memory, which exists only from then on): the game's private folder is
// an IndexedDB file system, read into memory before main() so that the game finds the settings,
// help flags and statistics of earlier visits. Writes are saved back by tavloraPersist.
//
// One tab at a time owns the saved games: each tab reads them once and saves them whole, so two
// tabs would each write over the other's results. The owner holds a Web Lock for as long as it
// lives (the browser drops it with the tab, however the tab ends). A tab that finds the lock
// taken says that the game is open elsewhere, reads and stores nothing, and starts by itself
// once the other tab is gone (a reload's old page included).
(function () {
  // The lock is asked for at once, while the program is still compiling; the store is read once
  // the program's memory exists and the lock is ours. A tab that waits says so once it has loaded
  // the game (from preRun on), as it did when the lock was asked for there.
  var locks = typeof navigator !== 'undefined' && navigator.locks;
  var owned = null, loaded = false, notice = null;
  function sayOpenElsewhere() {
    if (loaded && Module['tavloraOpenElsewhere'] && !notice) notice = showOpenElsewhere();
  }
  if (locks && locks.request) {
    owned = new Promise(function (gotIt) {
      var holdForever = function () { return new Promise(function () {}); };
      locks.request('tavlora-saved-games', { ifAvailable: true }, function (lock) {
        if (lock) {
          gotIt();
          return holdForever();
        }
        Module['tavloraOpenElsewhere'] = true;
        sayOpenElsewhere();
        locks.request('tavlora-saved-games', function () {
          Module['tavloraOpenElsewhere'] = false;
          if (notice) notice.remove();
          gotIt();
          return holdForever();
        });
      });
    });
  }
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    loaded = true;
    sayOpenElsewhere();
    var dir = '/persistent';
    FS.mkdir(dir);
    FS.mount(IDBFS, {}, dir);
    addRunDependency('tavlora-storage');
    function readSavedGames() {
      FS.syncfs(true, function (err) {
        if (err) {
          // Saving now would replace what the store holds by this run's files: nothing is saved
          // in this run, so what could not be read is still there for the next one.
          console.warn('2:[WARNING] Saved games could not be read from the browser; this visit plays without saving:', err);
          Module['tavloraPersist'].disabled = true;
        }
        removeRunDependency('tavlora-storage');
      });
    }
    if (!owned) {
      console.warn('2:[WARNING] This browser cannot tell whether the game is open in another tab');
      readSavedGames();
      return;
    }
    owned.then(readSavedGames);
  });
})();

// The message of a tab that waits for the game to close elsewhere, over the whole page.
function showOpenElsewhere() {
  if (typeof document === 'undefined' || !document.body) return null;
  var notice = document.createElement('div');
  notice.id = 'tavlora-open-elsewhere';
  notice.setAttribute('role', 'alert');
  notice.style.cssText = 'position:fixed;inset:0;display:flex;align-items:center;justify-content:center;' +
    'padding:2em;box-sizing:border-box;background:#fdf3dc;color:#074371;font:bold 1.3em sans-serif;' +
    'text-align:center;z-index:10';
  notice.textContent = 'Tavlora is already open in another tab or window. Close it there and the game starts here.';
  document.body.appendChild(notice);
  return notice;
}

// Saves the in-memory private folder to IndexedDB. Calls while a save runs are folded into one
// more save after it, so the last write always reaches the store. `pending` lets a test (or the
// page) wait until everything written is stored.
Module['tavloraPersist'] = (function () {
  var running = false, again = false, retries = 0;
  function persist() {
    if (persist.disabled) return;
    if (running) { again = true; return; }
    running = true;
    Module['tavloraPersist'].pending = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) {
        // A file that changed while the save ran, or a full store: try again a little later.
        console.warn('2:[WARNING] The game could not be saved in the browser:', err);
        if (retries++ < 3) { setTimeout(persist, 500); return; }
      } else {
        retries = 0;
      }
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
