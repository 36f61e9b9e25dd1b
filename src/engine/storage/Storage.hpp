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
    Storage(std::filesystem::path privateDir, std::filesystem::path assetRoot);

    const std::filesystem::path& privateDir() const { return privateDir_; }
    // The folder that holds "assets/…": asset paths are resolved against it.
    const std::filesystem::path& assetRoot() const { return assetRoot_; }

    bool existsPrivate(const std::string& name) const;
    std::optional<std::string> readPrivate(const std::string& name) const;
    // Atomic replace: write a temporary file beside it, flush, rename. On failure the old file
    // stays intact and false is returned.
    bool writePrivate(const std::string& name, const std::string& data) const;
    bool removePrivate(const std::string& name) const;
    // Runs after every successful write or removal in the private folder: where the folder is
    // only a copy in memory (the web build), the platform saves it from here.
    void setOnPrivateChange(std::function<void()> fn) { onPrivateChange_ = std::move(fn); }

    // Asset paths like "assets/config/config.xml" or "/assets/sounds/x.mp3". Paths that would
    // leave the asset root are refused.
    std::optional<std::filesystem::path> resolveAsset(const std::string& path) const;
    std::optional<std::string> readAsset(const std::string& path) const;
    bool isAssetFolder(const std::string& path) const;
    // Entries of an asset folder, as paths relative to the asset root, sorted by name.
    std::vector<std::string> listAssetFolder(const std::string& path) const;

    // Writes `data` to `file` atomically (any folder).
    static bool writeFileAtomic(const std::filesystem::path& file, const std::string& data);
    static std::optional<std::string> readFile(const std::filesystem::path& file);

    static Storage& global();
    static void setGlobal(Storage* s);

private:
    std::filesystem::path privateDir_, assetRoot_;
    std::function<void()> onPrivateChange_;
    bool changed(bool ok) const;
    std::optional<std::filesystem::path> privatePath(const std::string& name) const;
};

}  // namespace engine
