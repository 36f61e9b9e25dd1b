#pragma once
#include <filesystem>

// What every program of the project (the game, the tools, the tests, the benchmarks) decides the
// same way before it starts: where the installed assets are, and the per-user runtime folder the
// desktop libraries expect.
namespace engine::startup {

// The folder that holds "assets/": the installed copy (<executable>/../share/tavlora), then a copy
// beside the executable (<executable>/assets), then the source tree the program was built from;
// the first that has an "assets" folder. The source tree when none has one. In the web build, the
// root of its file system (the packed assets are mounted at /assets).
std::filesystem::path assetRoot();

// XDG_RUNTIME_DIR as the desktop libraries want it: one the environment gives (not empty) is kept
// as it is; otherwise a private folder <temp>/tavlora-runtime-<uid> is made (mode 0700) and set.
// Returns the folder in use. Call it before the runtime starts. The web build has none (empty).
std::filesystem::path ensureRuntimeDir();

}  // namespace engine::startup
