#include "engine/storage/Storage.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Console.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
Storage* g_storage = nullptr;

bool escapes(const fs::path& rel) {
    if (rel.is_absolute()) return true;
    for (const auto& part : rel)
        if (part == "..") return true;
    return false;
}
}  // namespace

Storage::Storage(fs::path privateDir, fs::path assetRoot)
    : privateDir_(std::move(privateDir)), assetRoot_(std::move(assetRoot)) {
    std::error_code ec;
    fs::create_directories(privateDir_, ec);
}

std::optional<fs::path> Storage::privatePath(const std::string& name) const {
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

std::optional<std::string> Storage::readPrivate(const std::string& name) const {
    auto p = privatePath(name);
    if (!p) return std::nullopt;
    return readFile(*p);
}

bool Storage::writePrivate(const std::string& name, const std::string& data) const {
    auto p = privatePath(name);
    return changed(p && writeFileAtomic(*p, data));
}

bool Storage::changed(bool ok) const {
    if (ok && onPrivateChange_) onPrivateChange_();
    return ok;
}

bool Storage::removePrivate(const std::string& name) const {
    auto p = privatePath(name);
    std::error_code ec;
    return changed(p && fs::remove(*p, ec));
}

std::optional<fs::path> Storage::resolveAsset(const std::string& path) const {
    std::string s = path;
    while (!s.empty() && s.front() == '/') s.erase(s.begin());
    fs::path rel = fs::path(s).lexically_normal();
    if (s.empty() || escapes(rel)) {
        console::write("3:[ERROR] Refused asset path," + path);
        return std::nullopt;
    }
    return assetRoot_ / rel;
}

std::optional<std::string> Storage::readAsset(const std::string& path) const {
    auto p = resolveAsset(path);
    if (!p) return std::nullopt;
    return readFile(*p);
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
    for (const auto& e : fs::directory_iterator(*p, ec))
        out.push_back(e.path().lexically_relative(assetRoot_).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> Storage::readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool Storage::writeFileAtomic(const fs::path& file, const std::string& data) {
    fs::path tmp = file;
    tmp += ".tmp" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        console::write("3:[ERROR] Cannot write file," + file.string());
        return false;
    }
    const char* p = data.data();
    std::size_t left = data.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) { ok = false; break; }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), file.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        console::write("3:[ERROR] Cannot write file," + file.string());
    }
    return ok;
}

Storage& Storage::global() {
    if (!g_storage) {
        static Storage fallback(fs::temp_directory_path() / "tavlora-unset", fs::current_path());
        return fallback;
    }
    return *g_storage;
}

void Storage::setGlobal(Storage* s) { g_storage = s; }

}  // namespace engine
