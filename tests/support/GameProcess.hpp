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

#include "FileText.hpp"
#include "TempDir.hpp"

namespace e2e {

namespace fs = std::filesystem;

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

}  // namespace e2e
