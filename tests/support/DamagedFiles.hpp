#pragma once
// The forms in which a file the game reads may turn up after an unlucky or hostile hand was at
// it: other line ends, a byte-order mark, random bytes, and things that are not files at all.
// Header-only so every test folder can use it.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

enum class Damage { CrLf, Lf, NoLastLineEnd, ByteOrderMark, RandomBytes, Empty, Folder, Fifo, EndlessDevice, Unreadable };

struct DamageCase {
    Damage damage;
    const char* name;
    // The file still holds what the game wrote, in a form a reader has to accept.
    bool readable() const {
        return damage == Damage::CrLf || damage == Damage::Lf || damage == Damage::NoLastLineEnd ||
               damage == Damage::ByteOrderMark;
    }
};

inline const std::vector<DamageCase>& damageCases() {
    static const std::vector<DamageCase> cases = {
        {Damage::CrLf, "CR LF"},
        {Damage::Lf, "LF alone"},
        {Damage::NoLastLineEnd, "last line without an end"},
        {Damage::ByteOrderMark, "byte-order mark"},
        {Damage::RandomBytes, "random bytes"},
        {Damage::Empty, "empty"},
        {Damage::Folder, "a folder"},
        {Damage::Fifo, "a FIFO"},
        {Damage::EndlessDevice, "a link to an endless device"},
        {Damage::Unreadable, "unreadable"},
    };
    return cases;
}

// Bytes no text file holds: NULs, bytes that are not UTF-8, stray line ends.
inline std::string randomBytes() {
    std::string out;
    unsigned x = 0x2545F491u;
    for (int i = 0; i < 300; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        out += static_cast<char>(x & 0xFF);
    }
    return out;
}

// `crlfText` (lines ended by CR LF) in the form of `damage`, for the kinds that are files of text.
inline std::string damagedText(Damage damage, const std::string& crlfText) {
    std::string lf;
    for (std::size_t i = 0; i < crlfText.size(); ++i)
        if (!(crlfText[i] == '\r' && i + 1 < crlfText.size() && crlfText[i + 1] == '\n')) lf += crlfText[i];
    switch (damage) {
        case Damage::Lf: return lf;
        case Damage::NoLastLineEnd: return crlfText.substr(0, crlfText.size() - 2);
        case Damage::ByteOrderMark: return "\xEF\xBB\xBF" + crlfText;
        case Damage::RandomBytes: return randomBytes();
        case Damage::Empty: return "";
        default: return crlfText;
    }
}

// While it lives, this process (even as root, as CI runs) cannot read or write files against
// their permission bits: it drops the capabilities that let root ignore them.
class NoPermissionOverride {
public:
    NoPermissionOverride() {
        hdr_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &hdr_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = ::syscall(SYS_capset, &hdr_, lowered) == 0;
    }
    ~NoPermissionOverride() {
        if (active_) ::syscall(SYS_capset, &hdr_, saved_);
    }
    NoPermissionOverride(const NoPermissionOverride&) = delete;
    NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;

private:
    __user_cap_header_struct hdr_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

// Puts `damage` at `file`: text forms of `crlfText`, or a folder (holding a file), a FIFO, a link
// to /dev/zero, or the text with no permission to read it.
inline void makeDamaged(const std::filesystem::path& file, Damage damage, const std::string& crlfText) {
    std::filesystem::remove_all(file);
    switch (damage) {
        case Damage::Folder:
            std::filesystem::create_directories(file);
            std::ofstream(file / "inside") << "kept";
            return;
        case Damage::Fifo: ::mkfifo(file.c_str(), 0600); return;
        case Damage::EndlessDevice: std::filesystem::create_symlink("/dev/zero", file); return;
        default: break;
    }
    std::ofstream(file, std::ios::binary) << damagedText(damage, crlfText);
    if (damage == Damage::Unreadable) ::chmod(file.c_str(), 0);
}

inline std::string fileText(const std::filesystem::path& file) {
    ::chmod(file.c_str(), 0600);
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What `makeDamaged` left at `file` is still there, as it was (used on the name it was put aside as).
inline bool stillThere(const std::filesystem::path& file, Damage damage, const std::string& crlfText) {
    std::error_code ec;
    auto st = std::filesystem::symlink_status(file, ec);
    switch (damage) {
        case Damage::Folder: return std::filesystem::is_directory(st) && fileText(file / "inside") == "kept";
        case Damage::Fifo: return st.type() == std::filesystem::file_type::fifo;
        case Damage::EndlessDevice: return std::filesystem::is_symlink(st);
        case Damage::Unreadable: return fileText(file) == crlfText;
        default: return std::filesystem::is_regular_file(st) && fileText(file) == damagedText(damage, crlfText);
    }
}

}  // namespace testsupport
