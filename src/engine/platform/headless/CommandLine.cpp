/*
 * Turns the program's arguments into settings and checks the values that have a fixed form or must
 * name something on disk. parseCommandLine goes from left to right; the first bad option fills
 * r.error and ends the loop, leaving the earlier settings in r.args, so callers must look at the
 * error first. Parsing starts at index 0, so the list must not include the program's name.
 * chooseAssetFolder settles separately which folder --assets means.
 */
#include "engine/platform/headless/CommandLine.hpp"

#include <unistd.h>

#include <charconv>

namespace engine {

namespace {
// The whole text must be the number: "12x" stops at the x and fails the end test, though `out`
// already holds 12. Empty text, a leading blank or '+', and values beyond long long fail too.
bool parseInt(const std::string& s, long long& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// "1080x1920" splits at the first x into 1080 and 1920. "1080x" fails on its empty second half and
// "10x20x30" on "20x30". `w` and `h` are written only on success, so a refused value leaves the
// caller's size alone.
bool parseScreen(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!parseInt(s.substr(0, x), a) || !parseInt(s.substr(x + 1), b)) return false;
    // Testing the range before the casts keeps both values within int; 16384 still passes, 16385
    // does not.
    if (a <= 0 || b <= 0 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}
}  // namespace

const char* usageText() {
    return "usage: tavlora [--headless] [--virtual-time] [--script FILE|-] [--data-dir DIR] [--assets DIR]\n"
           "               [--screen WxH] [--seed N] [--device-lang CODE] [--os-locale CODE]\n"
           "               [--platform ios|android|desktop] [--debug-runtime]\n"
           "               [--analytics-log FILE] [--share-log FILE] [--ads fake|none]\n"
           "               [--draw-frames changed|whole]\n";
}

AssetFolderChoice chooseAssetFolder(const std::filesystem::path& given) {
    namespace fs = std::filesystem;
    AssetFolderChoice c;
    std::error_code ec;
    const std::string shown = given.string();
    if (given.empty()) {
        c.error = "--assets needs a folder";
        return c;
    }
    if (!fs::is_directory(given, ec)) {
        c.error = "--assets " + shown + ": " + (fs::exists(given, ec) ? "not a folder" : "no such folder");
        return c;
    }
    fs::path abs = fs::absolute(given, ec).lexically_normal();
    // Normalising "assets/" or "." leaves a trailing slash, and with it an empty filename. Without
    // this step the name test below would fail and parent_path() would give the folder itself, not
    // its parent.
    if (!abs.has_filename()) abs = abs.parent_path();
    // The inner folder is tried first, so a folder named "assets" that holds another "assets"
    // resolves to the inner one.
    if (fs::is_directory(abs / "assets", ec)) {
        c.root = abs;
        c.dir = abs / "assets";
        c.note = "Assets: using " + c.dir.string() + " (the folder \"assets\" inside " + shown + ")";
        return c;
    }
    // The name alone is enough, even without config/config.xml; under another name that file must
    // be there. For /opt/game/assets the root becomes /opt/game.
    const bool named = abs.filename() == "assets";
    if (named || fs::is_regular_file(abs / "config" / "config.xml", ec)) {
        c.root = abs.parent_path();
        c.dir = abs;
        c.note = "Assets: using " + abs.string() + " (the asset folder itself, " +
                 (named ? "by its name" : "it holds config/config.xml") + ")";
        return c;
    }
    c.error = "--assets " + shown + ": neither it nor a folder \"assets\" inside it is an asset folder (no config/config.xml)";
    return c;
}

ParseResult parseCommandLine(const std::vector<std::string>& argv) {
    ParseResult r;
    auto& a = r.args;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& opt = argv[i];
        // Takes the next argument whatever it looks like: in "--seed --headless" the second word
        // becomes the seed's value and is then refused as a number. `opt` refers to the list's
        // element, so moving `i` on does not change the name used in messages.
        auto value = [&](std::string& out) {
            if (i + 1 >= argv.size()) {
                r.error = opt + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (opt == "--headless") {
            a.runtime.headless = true;
        } else if (opt == "--virtual-time") {
            a.runtime.virtualTime = true;
        } else if (opt == "--debug-runtime") {
            a.runtime.debugRuntime = true;
        } else if (opt == "--help" || opt == "-h") {
            // Parsing goes on after this, so a bad option later in the list still sets an error.
            a.help = true;
        } else if (opt == "--script") {
            if (!value(v)) break;
            // A FIFO or a pipe is a fine script (it is read as it comes); a folder or a file
            // that cannot be opened is not.
            std::error_code ec;
            // access() asks about permission without opening the file; opening a FIFO here could
            // block until something writes to it.
            if (v != "-" && (v.empty() || std::filesystem::is_directory(v, ec) || ::access(v.c_str(), R_OK) != 0)) {
                r.error = "--script " + v + ": " +
                          (v.empty() ? "needs a file" : std::filesystem::is_directory(v, ec) ? "a folder, not a script"
                                                                                              : "cannot be read");
                break;
            }
            a.script = v;
        } else if (opt == "--data-dir") {
            if (!value(v)) break;
            if (v.empty()) {
                // An empty path would be the current folder, or the home folder to some callers.
                r.error = "--data-dir needs a folder, not an empty text";
                break;
            }
            // Every write into a file would fail later, one by one; say so now.
            // (A folder still to be made must be made inside a folder, not a file.)
            std::error_code ec;
            // Climbs to the nearest part that exists: with only /home/u present, /home/u/new/deep
            // ends at /home/u, which is a folder and passes.
            std::filesystem::path existing = std::filesystem::absolute(v, ec);
            while (!ec && existing.has_relative_path() && !std::filesystem::exists(existing, ec)) existing = existing.parent_path();
            if (!ec && !std::filesystem::is_directory(existing, ec)) {
                // Tells apart a path that is itself a file and one that runs through a file:
                // /home/u/notes.txt/save is reported with /home/u/notes.txt as the culprit.
                r.error = "--data-dir " + v + ": " + (existing == std::filesystem::absolute(v, ec) ? "not a folder"
                                                                                                 : existing.string() + " is not a folder");
                break;
            }
            a.runtime.dataDir = v;
        } else if (opt == "--assets") {
            if (!value(v)) break;
            auto choice = chooseAssetFolder(v);
            if (!choice.error.empty()) {
                r.error = choice.error;
                break;
            }
            a.runtime.assetRoot = choice.root;
            a.runtime.assetDir = choice.dir;
            a.assetsNote = choice.note;
        } else if (opt == "--screen") {
            if (!value(v)) break;
            if (!parseScreen(v, a.runtime.screenWidth, a.runtime.screenHeight)) {
                r.error = "--screen expects WxH, e.g. 1080x1920, not " + v;
                break;
            }
        } else if (opt == "--seed") {
            if (!value(v)) break;
            long long n = 0;
            // A negative number parses well, so it needs its own test: the cast below would turn
            // -1 into 18446744073709551615. The largest seed accepted is 9223372036854775807.
            if (!parseInt(v, n) || n < 0) {
                r.error = "--seed expects a whole number, not " + v;
                break;
            }
            a.runtime.seed = static_cast<std::uint64_t>(n);
        } else if (opt == "--draw-frames") {
            // Headless: draw every frame that changed, only where it changed or whole (the two
            // give the same pixels; comparing them checks the drawing of changed parts).
            if (!value(v)) break;
            if (v != "changed" && v != "whole") {
                r.error = "--draw-frames expects changed or whole, not " + v;
                break;
            }
            // Either value turns on drawing of every changed frame; the value only chooses between
            // whole frames and changed parts.
            a.runtime.renderEveryFrame = true;
            a.runtime.wholeFrames = v == "whole";
        } else if (opt == "--device-lang") {
            if (!value(v)) break;
            a.runtime.deviceLang = v;
        } else if (opt == "--os-locale") {
            if (!value(v)) break;
            a.runtime.osLocale = v;
        } else if (opt == "--platform") {
            if (!value(v)) break;
            if (v != "ios" && v != "android" && v != "desktop") {
                r.error = "--platform expects ios, android or desktop, not " + v;
                break;
            }
            a.runtime.platform = v;
        } else if (opt == "--analytics-log") {
            if (!value(v)) break;
            a.analyticsLog = v;
        } else if (opt == "--share-log") {
            if (!value(v)) break;
            a.shareLog = v;
        } else if (opt == "--ads") {
            if (!value(v)) break;
            if (v != "fake" && v != "none") {
                r.error = "--ads expects fake or none, not " + v;
                break;
            }
            a.ads = v;
        } else {
            // Stray words and empty arguments end up here as well, since no option takes more than
            // one value.
            r.error = "unknown option " + opt;
            break;
        }
    }
    // When an option is repeated, the last value wins, as each one simply overwrites the field.
    return r;
}

}  // namespace engine
