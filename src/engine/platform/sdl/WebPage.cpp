/*
 * Carries the runtime's calls to the page's JavaScript, and the page's events back. The browser
 * takes plain function pointers, which can hold no captures, so each lasting callback sits in a
 * function-local static that a small plain function calls through. There is one slot per kind, so
 * registering again replaces the earlier callback. Fetches instead carry their own heap record, so
 * several can be under way at once.
 */
#include "engine/platform/sdl/WebPage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

extern "C" {  // web/library.js
void tavlora_web_persist();
void tavlora_web_first_frame(int whole);
void tavlora_web_start_up_picture();
void tavlora_web_safe_area(double* out);
void tavlora_web_watch_safe_area(void (*changed)());
void tavlora_web_keep_storage();
void tavlora_web_fetch_rest();
int tavlora_web_held_picture_size(const char* path, int* w, int* h);
int tavlora_web_upload_held_picture(const char* path);
void tavlora_web_drop_held_picture(const char* path);
}

namespace engine::sdl::web {

namespace {
std::function<void()>& frameFn() {
    static std::function<void()> fn;
    return fn;
}
std::function<void(bool)>& visibilityFn() {
    static std::function<void(bool)> fn;
    return fn;
}
void onAnimationFrame() {
    if (frameFn()) frameFn()();
}
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (visibilityFn()) visibilityFn()(!e->hidden);
    return EM_FALSE;
}
}  // namespace

void persistStorage() { tavlora_web_persist(); }

void firstFrameShown(bool wholeStartUpPicture) { tavlora_web_first_frame(wholeStartUpPicture ? 1 : 0); }

void startUpPictureShown() { tavlora_web_start_up_picture(); }

bool heldPictureSize(const std::string& assetPath, int& w, int& h) {
    // A picture counts as held only with both sides positive, so the caller never creates a
    // texture from a zero size.
    return tavlora_web_held_picture_size(assetPath.c_str(), &w, &h) != 0 && w > 0 && h > 0;
}

bool uploadHeldPicture(const std::string& assetPath) { return tavlora_web_upload_held_picture(assetPath.c_str()) != 0; }

void dropHeldPicture(const std::string& assetPath) { tavlora_web_drop_held_picture(assetPath.c_str()); }

void runAnimationFrames(std::function<void()> frame) {
    frameFn() = std::move(frame);
    // fps 0: the browser's requestAnimationFrame; no simulated infinite loop: this returns.
    emscripten_set_main_loop(onAnimationFrame, 0, 0);
}

// Leaves the stored callback in its slot: SdlRuntime::run() calls this from inside that callback,
// and clearing the slot would destroy a function still running.
void stopAnimationFrames() { emscripten_cancel_main_loop(); }

void watchVisibility(std::function<void(bool)> changed) {
    visibilityFn() = std::move(changed);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
}

namespace {
using FetchDone = std::function<void(std::optional<std::string>, const std::string&)>;
// Lives from fetchFile() until fetched() or fetchFailed() takes it back; the url is kept for the
// failure message.
struct Fetch {
    FetchDone done;
    std::string url;
};
// Owning the record again frees it once done returns. The bytes are copied, as emscripten frees
// its buffer after this callback; a negative size becomes 0, not a huge unsigned length.
void fetched(void* arg, void* buf, int size) {
    std::unique_ptr<Fetch> f(static_cast<Fetch*>(arg));
    f->done(std::string(static_cast<const char*>(buf), static_cast<std::size_t>(std::max(0, size))), "");
}
void fetchFailed(void* arg) {
    std::unique_ptr<Fetch> f(static_cast<Fetch*>(arg));
    f->done(std::nullopt, "could not be fetched from " + f->url);
}
}  // namespace

void fetchFile(const std::string& url, FetchDone done) {
    auto* f = new Fetch{std::move(done), url};
    emscripten_async_wget_data(f->url.c_str(), f, fetched, fetchFailed);
}

void canvasCssSize(int& w, int& h) {
    // Zeros stand if the query fails, giving 1 by 1; likewise 0.3 rounds to 0 and is raised to 1,
    // while 379.6 gives 380.
    double cw = 0, ch = 0;
    emscripten_get_element_css_size("#canvas", &cw, &ch);
    w = std::max(1, static_cast<int>(std::lround(cw)));
    h = std::max(1, static_cast<int>(std::lround(ch)));
}

Insets safeArea() {
    double v[4] = {0, 0, 0, 0};
    tavlora_web_safe_area(v);
    return {v[0], v[1], v[2], v[3]};
}

namespace {
std::function<void()>& safeAreaFn() {
    static std::function<void()> fn;
    return fn;
}
void onSafeArea() {
    if (safeAreaFn()) safeAreaFn()();
}
}  // namespace

void watchSafeArea(std::function<void()> changed) {
    // Stored before the page starts watching, so even an immediate call finds it.
    safeAreaFn() = std::move(changed);
    tavlora_web_watch_safe_area(onSafeArea);
}

void keepStorage() { tavlora_web_keep_storage(); }

void fetchRest() { tavlora_web_fetch_rest(); }

}  // namespace engine::sdl::web
#endif
