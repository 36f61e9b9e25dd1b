#pragma once
// Whether this build may start threads. The web build runs on the page's one thread (a threaded
// one would need special hosting headers); work that elsewhere goes to a worker runs on the main
// thread there, in small portions between frames.
namespace engine::platform {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace engine::platform
