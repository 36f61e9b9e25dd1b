#include "engine/platform/headless/CommandLine.hpp"

#include <charconv>

namespace engine {

namespace {
bool parseInt(const std::string& s, long long& out) {
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool parseScreen(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!parseInt(s.substr(0, x), a) || !parseInt(s.substr(x + 1), b)) return false;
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
           "               [--analytics-log FILE] [--share-log FILE] [--ads fake|none]\n";
}

std::filesystem::path assetRootFor(const std::filesystem::path& dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir / "assets", ec)) return dir;
    auto abs = std::filesystem::absolute(dir, ec).lexically_normal();
    if (abs.has_filename() == false) abs = abs.parent_path();
    return abs.parent_path();
}

ParseResult parseCommandLine(const std::vector<std::string>& argv) {
    ParseResult r;
    auto& a = r.args;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& opt = argv[i];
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
            a.help = true;
        } else if (opt == "--script") {
            if (!value(v)) break;
            a.script = v;
        } else if (opt == "--data-dir") {
            if (!value(v)) break;
            a.runtime.dataDir = v;
        } else if (opt == "--assets") {
            if (!value(v)) break;
            a.runtime.assetRoot = assetRootFor(v);
        } else if (opt == "--screen") {
            if (!value(v)) break;
            if (!parseScreen(v, a.runtime.screenWidth, a.runtime.screenHeight)) {
                r.error = "--screen expects WxH, e.g. 1080x1920, not " + v;
                break;
            }
        } else if (opt == "--seed") {
            if (!value(v)) break;
            long long n = 0;
            if (!parseInt(v, n) || n < 0) {
                r.error = "--seed expects a whole number, not " + v;
                break;
            }
            a.runtime.seed = static_cast<std::uint64_t>(n);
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
            r.error = "unknown option " + opt;
            break;
        }
    }
    return r;
}

}  // namespace engine
