/*
 * Picks the folder for the player's files by trying candidates in a fixed order and making the
 * first one it can. chooseDataFolder reads variables and the passwd home through the callbacks in
 * DataFolderEnvironment, so a caller can supply its own instead of those from current(). Each
 * candidate has to be an absolute path before makeFolder tries to create it. Failures to create a
 * folder become notes in the result, and the search goes on.
 */
#include "engine/platform/DataFolder.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine::startup {

namespace fs = std::filesystem;

namespace {
// Makes `dir` and its parents (new ones private to the user); why not, when it cannot.
std::optional<std::string> makeFolder(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return std::nullopt;
    fs::path made;
    // Builds the path one part at a time, so a missing parent is made before its child. Folders
    // that already exist keep their mode; 0700 goes only to those made here.
    for (const auto& part : dir) {
        made /= part;
        if (fs::is_directory(made, ec)) continue;
        // EEXIST is no failure: another process may have made the folder since the check above.
        // The check below then catches a plain file of that name.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return std::string(std::strerror(errno));
        if (!fs::is_directory(made, ec)) return made.string() + " is not a folder";
    }
    return std::nullopt;
}

std::optional<std::string> absolute(const std::optional<std::string>& value) {
    if (value && !value->empty() && value->front() == '/') return value;
    return std::nullopt;
}
}  // namespace

DataFolderEnvironment DataFolderEnvironment::current() {
    DataFolderEnvironment env;
    env.get = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    env.passwdHome = []() -> std::optional<std::string> {
        // sysconf gives -1 when the system states no limit; 16384 bytes are used then.
        long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        std::string buf(static_cast<std::size_t>(size > 0 ? size : 16384), '\0');
        struct passwd pw {};
        struct passwd* found = nullptr;
        // A user without an entry yields return code 0 with `found` null, so both are tested.
        // pw_dir points into `buf`, hence the copy into a string before returning.
        if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_dir) return std::nullopt;
        return std::string(found->pw_dir);
    };
    return env;
}

fs::path tempFolder(const fs::path& fallback) {
    const char* tmp = std::getenv("TMPDIR");
    std::error_code ec;
    if (tmp && *tmp == '/' && fs::is_directory(tmp, ec)) return tmp;
    return fallback;
}

DataFolderChoice chooseDataFolder(const DataFolderEnvironment& env) {
    DataFolderChoice choice;
    auto get = [&](const char* name) { return env.get ? env.get(name) : std::nullopt; };
    const fs::path app = fs::path("tavlora") / "tavlora";
    auto tryBase = [&](const std::string& what, const fs::path& base) {
        const fs::path dir = base / app;
        if (auto why = makeFolder(dir)) {
            choice.notes.push_back("data folder " + dir.string() + " (from " + what + ") cannot be made: " + *why);
            return false;
        }
        choice.dir = dir;
        return true;
    };

    const auto xdg = get("XDG_DATA_HOME");
    // An unset variable is normal and leaves no note; only a set but unusable one does.
    if (xdg && !absolute(xdg)) choice.notes.push_back("XDG_DATA_HOME is empty or not an absolute path; ignored");
    if (auto a = absolute(xdg); a && tryBase("XDG_DATA_HOME", *a)) return choice;
    if (auto home = absolute(get("HOME")); home && tryBase("HOME", fs::path(*home) / ".local" / "share")) return choice;
    if (auto pw = absolute(env.passwdHome ? env.passwdHome() : std::nullopt);
        pw && tryBase("the user's home folder", fs::path(*pw) / ".local" / "share"))
        return choice;

    // The last resort: the player's results are lost at the next reboot.
    fs::path temp = env.systemTemp;
    std::error_code ec;
    // Read through `env` rather than tempFolder(), which looks at the process's own environment.
    if (auto tmp = absolute(get("TMPDIR")); tmp && fs::is_directory(*tmp, ec)) temp = *tmp;
    // The user id keeps users of a shared temporary folder apart: id 1000 gets
    // /tmp/tavlora-data-1000.
    const fs::path dir = temp / ("tavlora-data-" + std::to_string(::getuid()));
    if (auto why = makeFolder(dir)) {
        choice.notes.push_back("no data folder could be made, not even " + dir.string() + ": " + *why);
        return choice;
    }
    choice.dir = dir;
    choice.temporary = true;
    choice.notes.push_back("no home folder for the data: using the temporary folder " + dir.string() +
                           ", which does not survive a reboot");
    return choice;
}

}  // namespace engine::startup
