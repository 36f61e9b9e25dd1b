/*
 * Turns private file names and asset paths into real paths, refusing those that would lead
 * elsewhere, then does the file work through two shared functions: readFile, which checks type and
 * size on the open file, and writeFileAtomic, which replaces a file by rename. Private writes,
 * moves and removals end in changed(), which runs the platform's hook on success. Writes first
 * call ensurePrivateDir, so a folder deleted meanwhile does not stop them. The object used by the
 * rest of the program is set through setGlobal and is not owned here.
 */
#include "engine/storage/Storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/core/Console.hpp"
#include "engine/core/MissingGlobal.hpp"
#include "engine/storage/StaleTemporaries.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
Storage* g_storage = nullptr;

// The caller passes a normalised path, where ".." is left only if the path climbs above its start:
// "a/../b" has become "b" and passes, "a/../../b" has become "../b" and is refused. Whole parts
// are compared, so a name like "a..b" is allowed.
bool escapes(const fs::path& rel) {
    if (rel.is_absolute()) return true;
    for (const auto& part : rel)
        if (part == "..") return true;
    return false;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Makes a rename in `dir` survive a power cut.
void syncFolder(const fs::path& dir) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

Storage::Storage(fs::path privateDir, fs::path assetRoot, fs::path assetDir)
    : privateDir_(std::move(privateDir)), assetRoot_(std::move(assetRoot)), assetDir_(std::move(assetDir)) {
    if (assetDir_.empty()) assetDir_ = assetRoot_ / "assets";
    std::error_code ec;
    // An error is not reported here, because ensurePrivateDir tries again before each private
    // write.
    fs::create_directories(privateDir_, ec);
    removeStaleTemporaries(privateDir_);
}

std::optional<fs::path> Storage::privatePath(const std::string& name) const {
    // Refusing both kinds of separator keeps the name a single part directly inside privateDir_.
    // The private operations all get their path here, so this check covers them together.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name == "." || name == "..") {
        console::write("3:[ERROR] Refused private file name," + name);
        return std::nullopt;
    }
    return privateDir_ / name;
}

bool Storage::existsPrivate(const std::string& name) const {
    auto p = privatePath(name);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

bool Storage::presentPrivate(const std::string& name) const {
    auto p = privatePath(name);
    std::error_code ec;
    // symlink_status does not follow links, so a broken link counts as present. An error other
    // than absence gives a type that is not not_found either, and the test of ec keeps that from
    // counting as present.
    return p && fs::symlink_status(*p, ec).type() != fs::file_type::not_found && !ec;
}

std::optional<std::string> Storage::readPrivate(const std::string& name, std::string* why) const {
    auto p = privatePath(name);
    if (!p) {
        if (why) *why = "refused name";
        return std::nullopt;
    }
    std::string reason;
    auto text = readFile(*p, kMaxPrivateBytes, &reason);
    // "missing" is the exact text readFile gives for a file that does not exist. It is not logged,
    // but the caller still gets it through `why`; after a successful read `why` is set to an empty
    // text.
    if (!text && reason != "missing") console::write("3:[ERROR] Cannot read private file," + p->string() + "," + reason);
    if (why) *why = reason;
    return text;
}

namespace {
// NAME.tag, then NAME.tag-2, NAME.tag-3 …: the first that `fits` accepts.
std::optional<std::string> asideName(const fs::path& dir, const std::string& name, const std::string& tag,
                                     const std::function<bool(const fs::path&, bool taken)>& fits) {
    // For "a.kv" and the tag "bad" the names tried are a.kv.bad, a.kv.bad-2 and so on up to
    // a.kv.bad-100, after which the search gives up. A broken link, or an entry whose status
    // cannot be read, counts as taken.
    for (int n = 1; n <= 100; ++n) {
        std::string candidate = name + "." + tag + (n == 1 ? "" : "-" + std::to_string(n));
        std::error_code ec;
        bool taken = fs::symlink_status(dir / candidate, ec).type() != fs::file_type::not_found;
        if (fits(dir / candidate, taken)) return candidate;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::string> Storage::keepCopyAside(const std::string& name, const std::string& tag,
                                                  const std::string& content) const {
    if (!privatePath(name)) return std::nullopt;
    ensurePrivateDir();
    bool written = false;
    auto aside = asideName(privateDir_, name, tag, [&](const fs::path& candidate, bool taken) {
        // A candidate that cannot be read gives none, which never equals `content`, so the search
        // goes on to the next number.
        if (taken) return readFile(candidate, kMaxPrivateBytes) == content;  // already kept
        // The search ends after one attempt to write, even a failed one: another number would not
        // help against a full disk. `written` carries the result out.
        written = writeFileAtomic(candidate, content);
        return true;
    });
    // `written` is false both when an equal copy was reused and when the write failed. Only in the
    // first case does the file exist, which tells the two apart.
    if (!aside || (!written && !fs::exists(privateDir_ / *aside))) {
        console::write("3:[ERROR] Cannot keep a copy of a damaged file," + (privateDir_ / name).string());
        return std::nullopt;
    }
    // A reused copy changed nothing in the folder, so the hook runs only for a new one.
    changed(written);
    return aside;
}

std::optional<std::string> Storage::moveAside(const std::string& name, const std::string& tag) const {
    auto p = privatePath(name);
    if (!p) return std::nullopt;
    bool moved = false;
    ensurePrivateDir();
    auto aside = asideName(privateDir_, name, tag, [&](const fs::path& candidate, bool taken) {
        // rename replaces an existing file without asking, so a taken name must be passed over or
        // an earlier kept file would be lost.
        if (taken) return false;
        moved = std::rename(p->c_str(), candidate.c_str()) == 0;
        return true;
    });
    if (!aside || !moved) {
        console::write("3:[ERROR] Cannot move an unreadable file aside," + p->string() + "," + std::strerror(errno));
        return std::nullopt;
    }
    syncFolder(privateDir_);
    changed(true);
    return aside;
}

bool Storage::writePrivate(const std::string& name, const std::string& data) const {
    auto p = privatePath(name);
    if (!p) return false;
    ensurePrivateDir();
    return changed(writeFileAtomic(*p, data));
}

void Storage::ensurePrivateDir() const {
    // The folder removed while the game runs (a clean-up, a player deleting it): the next write
    // makes it again, rather than every later write failing.
    std::error_code ec;
    if (fs::is_directory(privateDir_, ec)) return;
    if (fs::create_directories(privateDir_, ec))
        console::write("2:[WARNING] Storage: the data folder was gone and is made again," + privateDir_.string());
}

// Returns `ok` unchanged, so callers can wrap their result in it and have the hook run on success
// only.
bool Storage::changed(bool ok) const {
    if (ok && onPrivateChange_) onPrivateChange_();
    return ok;
}

bool Storage::removePrivate(const std::string& name) const {
    auto p = privatePath(name);
    std::error_code ec;
    // remove gives false when nothing was there, so removing a missing file returns false and does
    // not run the hook.
    return changed(p && fs::remove(*p, ec));
}

std::optional<fs::path> Storage::resolveAsset(const std::string& path) const {
    // Leading slashes are dropped first, because "/assets/sounds/x.mp3" would otherwise be an
    // absolute path and be refused.
    std::string s = path;
    while (!s.empty() && s.front() == '/') s.erase(s.begin());
    fs::path rel = fs::path(s).lexically_normal();
    if (s.empty() || escapes(rel)) {
        console::write("3:[ERROR] Refused asset path," + path);
        return std::nullopt;
    }
    // "assets/…" lives in the asset folder, whatever that folder is called.
    auto first = rel.begin();
    // With the asset folder at /opt/game/data, "assets/config/config.xml" leads to
    // /opt/game/data/config/config.xml. A bare "assets" leaves `inside` empty and gives the folder
    // itself. Other paths go below assetRoot_.
    if (first != rel.end() && *first == "assets") {
        fs::path inside;
        for (auto it = std::next(first); it != rel.end(); ++it) inside /= *it;
        return inside.empty() ? assetDir_ : assetDir_ / inside;
    }
    return assetRoot_ / rel;
}

std::optional<std::string> Storage::readAsset(const std::string& path, std::string* why) const {
    auto p = resolveAsset(path);
    if (!p) {
        if (why) *why = "refused path";
        return std::nullopt;
    }
    return readAssetFile(*p, why);
}

std::optional<std::string> Storage::readAssetFile(const fs::path& file, std::string* why) {
    std::string reason;
    auto text = readFile(file, kMaxAssetBytes, &reason);
    if (!text && reason != "missing") console::write("3:[ERROR] Cannot read asset file," + file.string() + "," + reason);
    if (why) *why = reason;
    return text;
}

bool Storage::isAssetFolder(const std::string& path) const {
    auto p = resolveAsset(path);
    std::error_code ec;
    return p && fs::is_directory(*p, ec);
}

std::vector<std::string> Storage::listAssetFolder(const std::string& path) const {
    std::vector<std::string> out;
    auto p = resolveAsset(path);
    std::error_code ec;
    if (!p || !fs::is_directory(*p, ec)) return out;
    for (const auto& e : fs::directory_iterator(*p, ec)) {
        // The reverse of resolveAsset: an entry below assetDir_ gets the "assets" prefix back
        // whatever the folder is really called, so /opt/game/data/config becomes "assets/config".
        // A relative path that is empty or starts with ".." means the entry lies outside
        // assetDir_, and it is named from assetRoot_ instead.
        fs::path rel = e.path().lexically_relative(assetDir_);
        out.push_back(rel.empty() || *rel.begin() == ".." ? e.path().lexically_relative(assetRoot_).generic_string()
                                                          : ("assets" / rel).generic_string());
    }
    // directory_iterator promises no order, so sorting is what makes the result the same on each
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> Storage::readFile(const fs::path& file, std::size_t limit, std::string* why) {
    auto refuse = [&](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Without O_NONBLOCK opening a FIFO waits for a writer, for ever; with it the open returns
    // and the type check below refuses the FIFO.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(errno == ENOENT ? "missing" : std::string("cannot open: ") + std::strerror(errno));
    struct ::stat st {};
    // The check uses the open descriptor, not the path, so it is about the very file that is read
    // below even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(std::string(kindOf(st.st_mode)) + ", not a regular file");
    }
    const std::string tooLarge = "larger than " + std::to_string(limit) + " bytes";
    // Checked before the buffer is sized, so that a huge file does not cause a huge allocation.
    if (static_cast<std::uint64_t>(st.st_size) > limit) {
        ::close(fd);
        return refuse(tooLarge);
    }
    std::string data;
    data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    // One byte past the limit tells a file that grew beyond it.
    char probe[4096];
    while (true) {
        // Reads fill `data` up to the size fstat gave, then go to `probe`, whose bytes are
        // appended, so `data` has no gap. With a limit of 10 and a size of 8, a file that grows to
        // 9 is returned whole; one that grows to 12 brings `have` to 12 and is refused.
        char* into = have < data.size() ? data.data() + have : probe;
        std::size_t room = have < data.size() ? data.size() - have : sizeof probe;
        ssize_t n = ::read(fd, into, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The text is built before close, which may change errno.
            std::string reason = std::string("read error: ") + std::strerror(errno);
            ::close(fd);
            return refuse(reason);
        }
        if (n == 0) break;
        if (into == probe) data.append(probe, static_cast<std::size_t>(n));
        have += static_cast<std::size_t>(n);
        if (have > limit) {
            ::close(fd);
            return refuse(tooLarge);
        }
    }
    ::close(fd);
    data.resize(have);  // a file that shrank while it was read
    return data;
}

bool Storage::writeFileAtomic(const fs::path& file, const std::string& data) {
    // The temporary file sits in the same folder because rename cannot move a file to another file
    // system. The process id keeps two processes from writing into the same one.
    fs::path tmp = file;
    tmp += ".tmp" + std::to_string(::getpid());
    auto failed = [&](const char* step, int err) {
        console::write("3:[ERROR] Cannot write file," + file.string() + "," + step + ": " + std::strerror(err));
        return false;
    };
    // A temporary file left by an earlier crash of this process id is stale; O_EXCL then makes
    // sure the bytes go into a new file of our own, not through a link someone put there.
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return failed("create temporary file", errno);
    const char* p = data.data();
    std::size_t left = data.size();
    int err = 0;
    const char* step = nullptr;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so "no space" is reported in its place.
            err = n < 0 ? errno : ENOSPC;
            step = "write";
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The bytes must reach the disk before the rename; otherwise a power cut could leave the new
    // name on an empty or partial file.
    if (!step && ::fsync(fd) != 0) err = errno, step = "flush to disk";
    // close comes first in the condition so that it runs after an earlier failure too, while the
    // test of `step` keeps the first error as the one reported.
    if (::close(fd) != 0 && !step) err = errno, step = "close";
    if (!step && std::rename(tmp.c_str(), file.c_str()) != 0) err = errno, step = "rename";
    if (step) {
        ::unlink(tmp.c_str());
        return failed(step, err);
    }
    syncFolder(file.parent_path());
    return true;
}

Storage& Storage::global() {
    if (!g_storage) {
        missingGlobal("Storage::global");
        // Built on the first call that finds no global storage, then reused by later ones.
        static Storage fallback(fs::path("/tmp") / "tavlora-unset", fs::current_path());
        return fallback;
    }
    return *g_storage;
}

// Only the pointer is kept: the object must outlive its use through global(), or be replaced with
// null first.
void Storage::setGlobal(Storage* s) { g_storage = s; }

}  // namespace engine
