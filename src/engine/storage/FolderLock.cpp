/*
 * Takes an exclusive flock on a folder at construction and holds it while the descriptor stays
 * open. The outcome is kept in state_ and why_ instead of being thrown. An open descriptor goes
 * with Held alone, and a move hands it over, so that one object closes it.
 */
#include "engine/storage/FolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& dir) {
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        why_ = std::string("cannot open the folder: ") + std::strerror(errno);
        return;
    }
    int rc;
    do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    // Saved before close, which may change errno, since both the state and the reason depend on
    // it.
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    state_ = err == EWOULDBLOCK ? State::Busy : State::Unlocked;
    why_ = err == EWOULDBLOCK ? "another program has it open" : std::string("cannot lock the folder: ") + std::strerror(err);
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, State::Unlocked)), why_(std::move(other.why_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // Closing the old descriptor gives up the lock held so far; without this it would leak and
        // stay locked.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::Unlocked);
        why_ = std::move(other.why_);
    }
    return *this;
}

}  // namespace engine
