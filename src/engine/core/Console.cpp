/*
 * Sends each console line to one process-wide sink, or to standard error, flushed after every
 * line, while that sink is empty.
 */
#include "engine/core/Console.hpp"

#include <cstdio>

namespace engine::console {

namespace {
Sink& sink() {
    static Sink s;
    return s;
}
}  // namespace

void write(const std::string& line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

Sink setSink(Sink s) {
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace engine::console
