#pragma once
#include <filesystem>
#include <string>

namespace engine {

// One program at a time owns a data folder: each copy of the game reads the player's files once
// and writes them whole, so two copies on one folder would each write over the other's results.
// The lock is an advisory lock on the folder itself (flock), which the system drops with the
// process however it ends: a copy that crashed or was killed leaves nothing behind that blocks
// the next start, and no file in the folder.
class FolderLock {
public:
    enum class State {
        Held,       // this process owns the folder
        Busy,       // another process owns it
        Unlocked,   // the folder could not be opened or locked (logged by the caller); not owned
    };

    FolderLock() = default;
    explicit FolderLock(const std::filesystem::path& dir);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // Why the folder is not held (empty when it is).
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    State state_ = State::Unlocked;
    std::string why_;
};

}  // namespace engine
