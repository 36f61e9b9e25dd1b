/*
 * Clears a folder of temporary files whose writing process is gone. The pid at the end of the file
 * name tells who wrote it, and a probe of that pid decides whether the write may still be going
 * on.
 */
#include "engine/storage/StaleTemporaries.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>

#include "engine/core/Console.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
// The writer's pid of a name "<file>.tmp<pid>"; 0 when the name is not of that form.
long writerOf(const std::string& name) {
    // The last ".tmp" counts, with a name before it and only digits after it: "save.kv.tmp4312"
    // gives 4312, while "save.kv.tmp" and "save.kv.tmp12x" give 0.
    auto at = name.rfind(".tmp");
    if (at == std::string::npos || at == 0 || at + 4 >= name.size()) return 0;
    long pid = 0;
    auto [end, ec] = std::from_chars(name.data() + at + 4, name.data() + name.size(), pid);
    return ec == std::errc() && end == name.data() + name.size() && pid > 0 ? pid : 0;
}

// Signal 0 delivers nothing and only checks the target. EPERM means that the process exists but
// belongs to someone else.
bool running(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }
}  // namespace

int removeStaleTemporaries(const fs::path& dir) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const long pid = writerOf(name);
        if (pid == 0 || pid == static_cast<long>(::getpid()) || running(pid)) continue;
        // Separate from `ec`, so a file that cannot be removed does not end the walk.
        std::error_code rm;
        if (it->is_regular_file(rm) && fs::remove(it->path(), rm)) ++removed;
    }
    if (removed > 0)
        console::write("Storage: removed " + std::to_string(removed) + " unfinished write(s) of an earlier run in " +
                       dir.string());
    return removed;
}

}  // namespace engine
