#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The two folders the game touches: its private, writable storage and the read-only installed
// asset folder. Names given for private files are plain file names; anything that would leave
// the folder ("..", a separator, an absolute path) is refused with a log line.
class Storage {
public:
    // The largest file read from each folder. Every private file the game writes is a few
    // kilobytes (a year of daily results is under 6 KB); the largest installed asset is a few
    // hundred kilobytes. Anything larger is not a file the game made or installed.
    static constexpr std::size_t kMaxPrivateBytes = 1u << 20;
    static constexpr std::size_t kMaxAssetBytes = 32u << 20;

    // `assetDir` is the asset folder itself, where "assets/…" paths lead; empty: assetRoot/"assets".
    Storage(std::filesystem::path privateDir, std::filesystem::path assetRoot, std::filesystem::path assetDir = {});

    const std::filesystem::path& privateDir() const { return privateDir_; }
    // The folder that holds "assets/…": asset paths are resolved against it.
    const std::filesystem::path& assetRoot() const { return assetRoot_; }

    // True when `name` is a regular file (a link to one counts).
    bool existsPrivate(const std::string& name) const;
    // True when anything at all is at `name`: a file, a folder, a link (even a broken one), a FIFO.
    bool presentPrivate(const std::string& name) const;
    // The whole file; none when it is missing or refused (see readFile; a refusal is logged).
    std::optional<std::string> readPrivate(const std::string& name, std::string* why = nullptr) const;
    // Atomic replace: write a temporary file beside it, flush, rename. On failure the old file
    // stays intact and false is returned. A private folder that is gone is made again first.
    bool writePrivate(const std::string& name, const std::string& data) const;
    bool removePrivate(const std::string& name) const;
    // Runs after every successful write or removal in the private folder: where the folder is
    // only a copy in memory (the web build), the platform saves it from here.
    void setOnPrivateChange(std::function<void()> fn) { onPrivateChange_ = std::move(fn); }
    // The private folder now holds something the player would miss (a result): where the
    // platform may evict it to free space (the browser), it is asked to keep it. Without a hook
    // (the desktop writes to disk), nothing to do.
    void askToKeep() const {
        if (onAskToKeep_) onAskToKeep_();
    }
    void setOnAskToKeep(std::function<void()> fn) { onAskToKeep_ = std::move(fn); }

    // Puts a file the game could not understand out of the way without losing it, so that the
    // game can start afresh under its name. keepCopyAside writes `content` to NAME + "." + tag
    // (or NAME + "." + tag + "-2", "-3" …; a copy with the same content already there is
    // reused); moveAside renames whatever is at `name` to such a name. Both return the name used,
    // or none (logged) when it could not be done.
    std::optional<std::string> keepCopyAside(const std::string& name, const std::string& tag,
                                             const std::string& content) const;
    std::optional<std::string> moveAside(const std::string& name, const std::string& tag) const;

    // Asset paths like "assets/config/config.xml" or "/assets/sounds/x.mp3". Paths that would
    // leave the asset root are refused.
    std::optional<std::filesystem::path> resolveAsset(const std::string& path) const;
    // The whole asset, through readAssetFile.
    std::optional<std::string> readAsset(const std::string& path, std::string* why = nullptr) const;
    // An installed file read as every asset is (readFile with the asset limit: regular files only,
    // never blocking); a refusal other than "missing" is logged with the file and the reason.
    // Main thread only (worker threads call readFile and log on the main thread).
    static std::optional<std::string> readAssetFile(const std::filesystem::path& file, std::string* why = nullptr);
    bool isAssetFolder(const std::string& path) const;
    // Entries of an asset folder, as paths relative to the asset root, sorted by name.
    std::vector<std::string> listAssetFolder(const std::string& path) const;

    // Writes `data` to `file` atomically and durably (any folder): a temporary file in the same
    // folder, flushed to disk, renamed over `file`, and the folder flushed. On failure the old
    // file is untouched, the temporary file removed, and the failure logged.
    static bool writeFileAtomic(const std::filesystem::path& file, const std::string& data);
    // The whole of a regular file (a link to one counts) of at most `limit` bytes. The open never
    // blocks: a FIFO, a device, a socket or a folder is refused, and so is a file larger than
    // `limit` (one that grows while it is read included). On failure `why` (when given) says why
    // ("missing" for a file that does not exist); nothing is logged, so worker threads may call it.
    static std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t limit = kMaxAssetBytes,
                                               std::string* why = nullptr);

    static Storage& global();
    static void setGlobal(Storage* s);

private:
    std::filesystem::path privateDir_, assetRoot_, assetDir_;
    std::function<void()> onPrivateChange_;
    std::function<void()> onAskToKeep_;
    bool changed(bool ok) const;
    void ensurePrivateDir() const;
    std::optional<std::filesystem::path> privatePath(const std::string& name) const;
};

}  // namespace engine
