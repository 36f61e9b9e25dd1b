#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the game keeps the player's files on the desktop, by the XDG base directory rules.
namespace engine::startup {

struct DataFolderEnvironment {
    // Reads an environment variable; none when it is not set.
    std::function<std::optional<std::string>(const char*)> get;
    // The home folder of the user's passwd entry; none when there is no entry.
    std::function<std::optional<std::string>()> passwdHome;
    // Where the last resort goes when TMPDIR is of no use.
    std::filesystem::path systemTemp = "/tmp";

    // The process's own environment and passwd entry.
    static DataFolderEnvironment current();
};

struct DataFolderChoice {
    std::filesystem::path dir;       // made (mode 0700) and a folder; empty when none could be made
    bool temporary = false;          // the last resort: gone after a reboot
    std::vector<std::string> notes;  // one line for every place passed over, and why
};

// The data folder "<base>/tavlora/tavlora": base is XDG_DATA_HOME when it is an absolute path
// (an empty or relative one is ignored, as the rules say), then HOME/.local/share, then the
// passwd entry's home/.local/share, the first in which the folder can be made. Only when none
// can: a private folder in TMPDIR (when it is a folder) or the system's temporary folder.
// Never throws.
DataFolderChoice chooseDataFolder(const DataFolderEnvironment& env = DataFolderEnvironment::current());

// The temporary folder: TMPDIR when it names a folder by an absolute path, otherwise `fallback`.
// Unlike std::filesystem::temp_directory_path it never throws.
std::filesystem::path tempFolder(const std::filesystem::path& fallback = "/tmp");

}  // namespace engine::startup
