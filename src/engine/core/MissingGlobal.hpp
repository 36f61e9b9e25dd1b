#pragma once
#include <cstdio>
#include <cstdlib>

namespace engine {

// Called when a class-wide service (the scheduler, the tweener, the storage, the runtime) is asked
// for before a runtime or a test world installed it. Debug builds stop here, naming it: a test or
// tool that forgot to set it up would otherwise run on a real-time clock or write into a stray
// folder, and fail far from the cause. Release builds go on with the caller's fallback.
inline void missingGlobal(const char* what) {
#ifndef NDEBUG
    std::fprintf(stderr, "%s: asked for before a runtime or a test installed one\n", what);
    std::abort();
#else
    (void)what;
#endif
}

}  // namespace engine
