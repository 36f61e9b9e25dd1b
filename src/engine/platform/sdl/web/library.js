// The page side of the web platform layer (--js-library), called from WebPlatform.cpp.
mergeInto(LibraryManager.library, {
  // SDL_mixer's audio backend needs these two, which emscripten leaves out unless asked.
  tavlora_web_persist__deps: ['$autoResumeAudioContext', '$dynCall'],
  tavlora_web_persist: function () {
    if (Module['tavloraPersist']) Module['tavloraPersist']();
  },
  // The first frame is on the canvas: the page may drop its own placeholder now.
  tavlora_web_first_frame: function () {
    Module['firstFrameTime'] = performance.now();
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },
});
