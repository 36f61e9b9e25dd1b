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
    std::string assetsNote;  // which asset folder `--assets` chose, and why; for the log
};

struct ParseResult {
    LaunchArgs args;
    std::string error;   // empty on success
};

ParseResult parseCommandLine(const std::vector<std::string>& argv);
const char* usageText();

// What `--assets DIR` names: a folder holding "assets/", or the asset folder itself whatever it
// is called (a folder named "assets", or one holding "config/config.xml").
struct AssetFolderChoice {
    std::filesystem::path root;  // the folder that holds "assets/", or the one above the asset folder
    std::filesystem::path dir;   // the asset folder itself
    std::string note;            // which it is, said in the log
    std::string error;           // non-empty: neither works, and why
};
AssetFolderChoice chooseAssetFolder(const std::filesystem::path& given);

}  // namespace engine
