#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Runtime.hpp"

namespace engine {

// Everything `tavlora` understands on its command line.
struct LaunchArgs {
    RuntimeConfig runtime;
    std::optional<std::string> script;   // a file, or "-" for standard input
    std::string analyticsLog, shareLog;
    std::string ads = "none";
    bool help = false;
};

struct ParseResult {
    LaunchArgs args;
    std::string error;   // empty on success
};

ParseResult parseCommandLine(const std::vector<std::string>& argv);
const char* usageText();

// `--assets DIR` names the asset folder itself or the folder that holds "assets/"; returns the
// latter, which is what asset paths ("assets/…") are resolved against.
std::filesystem::path assetRootFor(const std::filesystem::path& dir);

}  // namespace engine
