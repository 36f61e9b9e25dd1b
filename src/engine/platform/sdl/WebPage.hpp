#pragma once
// The browser side of the SDL runtime in the web build: the page's animation-frame loop, its
// visibility, the size of the canvas, and saving the private folder to IndexedDB. Only the web
// build has it (the desktop runtime runs its own loop and writes straight to disk).
#ifdef __EMSCRIPTEN__
#include <functional>
#include <optional>
#include <string>

#include "engine/display/CanvasFit.hpp"

namespace engine::sdl::web {

// The private folder: an IndexedDB file system mounted and read before main() (web/storage.js).
inline constexpr const char* kPrivateDir = "/persistent";

// Saves the private folder to IndexedDB (in the background; later calls fold into one).
void persistStorage();

// Tells the page that the first frame is drawn (Module.firstFrameTime, Module.onFirstFrame), and
// whether it is the whole start-up picture; if not, startUpPictureShown() follows when it is
// (Module.startUpPictureTime, Module.onStartUpPicture). Until then the page keeps its own
// loading text over the canvas.
void firstFrameShown(bool wholeStartUpPicture);
void startUpPictureShown();

// The page's decoded copy of a picture of the game's assets (the splash it shows while the
// program loads), if it is ready: its size. Asking for one that is not (yet) there gives it up:
// a copy that arrives later is let go.
bool heldPictureSize(const std::string& assetPath, int& w, int& h);
// Uploads that copy into the texture bound for drawing (of its size; bytes in red, green, blue,
// alpha order) and lets the page's copy go; false if the browser refused it.
bool uploadHeldPicture(const std::string& assetPath);
// Lets the page's copy go unused.
void dropHeldPicture(const std::string& assetPath);

// Runs `frame` as the browser's animation-frame callback from now on, and returns: the browser
// owns the loop. main() returns after it, and the program lives on (it never exits on the web),
// so what the frames use must outlive main()'s locals. (Unwinding out of main() instead, as
// emscripten can, would run those locals' destructors under WebAssembly's own exceptions.)
void runAnimationFrames(std::function<void()> frame);
// Stops calling the frame callback (the game quit).
void stopAnimationFrames();

// Calls `changed(visible)` whenever the page is hidden or shown again. It runs in the page's
// event handler, at once: a hidden page gets no animation frames.
void watchVisibility(std::function<void(bool visible)> changed);

// Fetches a file that the page serves beside it (an installed asset that is not packed into the
// start-up download) and hands its bytes, or none with a reason, to `done` on the main thread.
// The service worker answers from its copy when there is no network.
void fetchFile(const std::string& url, std::function<void(std::optional<std::string>, const std::string&)> done);

// The canvas's size in CSS pixels (what the page's layout gives it).
void canvasCssSize(int& w, int& h);

// The safe-area insets (notch, status bar, home indicator) in canvas pixels, and a call whenever
// the page sees them change.
Insets safeArea();
void watchSafeArea(std::function<void()> changed);

// Asks the browser to keep the stored games and the offline copy (once a visit).
void keepStorage();
// Lets the offline copy fetch the files not fetched yet, in the background.
void fetchRest();

}  // namespace engine::sdl::web
#endif
