#pragma once
// A running `tavlora`, headless on virtual time, with its standard input and output connected to
// the test: one command sent, its lines read back, so a test can decide its next move on what
// the game shows (`dump`).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.hpp"

namespace e2e {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A running `tavlora` with its standard input and output connected to us.
class GameProcess {
public:
    // `prepare` fills the private storage folder before the game starts; `virtualTime` false runs
    // the game on the wall clock, as a player starts it.
    explicit GameProcess(std::vector<std::string> args, const std::function<void(const fs::path&)>& prepare = {},
                         bool virtualTime = true)
        : dir_(testsupport::freshDir("e2e-run")) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        args.insert(args.begin(), {TAVLORA_BIN_DIR "/tavlora", "--headless", "--data-dir", (dir_ / "data").string()});
        if (virtualTime) args.insert(args.begin() + 2, "--virtual-time");
        fs::create_directories(dir_ / "data");
        if (prepare) prepare(dir_ / "data");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            int err = open((dir_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(err, 2);
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toGame_ = in[1];
        fromGame_ = out[0];
    }
    ~GameProcess() {
        if (toGame_ >= 0) close(toGame_);
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(fromGame_);
        fs::remove_all(dir_);
    }

    // Sends one command and returns every line it printed, up to and including its answer.
    std::vector<std::string> send(const std::string& command) {
        std::string line = command + "\n";
        if (write(toGame_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return {"error write"};
        std::vector<std::string> lines;
        for (std::string l; readLine(l);) {
            lines.push_back(l);
            if (l == "ok" || l.rfind("ok ", 0) == 0 || l.rfind("error", 0) == 0) break;
        }
        return lines;
    }
    // Closes standard input and waits for the exit status.
    int finish() {
        close(toGame_);
        toGame_ = -1;
        for (std::string l; readLine(l);) rest_.push_back(l);
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string stderrText() const { return readFile(dir_ / "stderr.txt"); }
    const std::vector<std::string>& rest() const { return rest_; }
    fs::path dir() const { return dir_; }

private:
    fs::path dir_;
    pid_t pid_ = -1;
    int toGame_ = -1, fromGame_ = -1;
    bool exited_ = false;
    std::string buf_;
    std::vector<std::string> rest_;

    bool readLine(std::string& line) {
        for (;;) {
            if (auto nl = buf_.find('\n'); nl != std::string::npos) {
                line = buf_.substr(0, nl);
                buf_.erase(0, nl + 1);
                return true;
            }
            // A guard against a hung game, not a measurement.
            pollfd p{fromGame_, POLLIN, 0};
            if (poll(&p, 1, 120000) <= 0) return false;
            char chunk[4096];
            ssize_t n = read(fromGame_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buf_.append(chunk, static_cast<std::size_t>(n));
        }
    }
};

// One line of `dump`: a node with its depth in the tree and the index of its parent line.
struct DumpNode {
    int depth = 0, parent = -1;
    std::string name, cls, text;
    double x = 0, y = 0, w = 0, h = 0;
    bool visible = false, hasText = false;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

// The value after `key=` in a dump line: a quoted text (escapes undone) or a bare word.
inline bool dumpField(const std::string& line, const std::string& key, std::string& out) {
    const std::string k = " " + key + "=";
    auto at = line.find(k);
    if (at == std::string::npos) return false;
    at += k.size();
    out.clear();
    if (at < line.size() && line[at] == '"') {
        for (std::size_t i = at + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                const char n = line[++i];
                out += n == 'n' ? '\n' : n;
            } else if (line[i] == '"') {
                return true;
            } else {
                out += line[i];
            }
        }
        return true;
    }
    auto end = line.find(' ', at);
    out = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
    return true;
}

// The node lines of a `dump` answer (its final "ok" line and anything else left out).
inline std::vector<DumpNode> parseDump(const std::vector<std::string>& lines) {
    std::vector<DumpNode> nodes;
    std::vector<int> open;   // the last node seen at each depth
    for (const auto& raw : lines) {
        const auto first = raw.find("name=");
        if (first == std::string::npos) continue;
        const std::string line = " " + raw.substr(first);
        DumpNode n;
        n.depth = static_cast<int>(first / 2);
        std::string v;
        dumpField(line, "name", n.name);
        dumpField(line, "class", n.cls);
        if (dumpField(line, "x", v)) n.x = std::stod(v);
        if (dumpField(line, "y", v)) n.y = std::stod(v);
        if (dumpField(line, "w", v)) n.w = std::stod(v);
        if (dumpField(line, "h", v)) n.h = std::stod(v);
        if (dumpField(line, "visible", v)) n.visible = v == "1";
        n.hasText = dumpField(line, "text", n.text);
        open.resize(static_cast<std::size_t>(n.depth) + 1, -1);
        n.parent = n.depth > 0 ? open[static_cast<std::size_t>(n.depth) - 1] : -1;
        open[static_cast<std::size_t>(n.depth)] = static_cast<int>(nodes.size());
        nodes.push_back(n);
    }
    return nodes;
}

}  // namespace e2e
