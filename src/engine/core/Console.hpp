#pragma once
#include <functional>
#include <string>

namespace engine {

// The debug console: one line at a time to standard error, never to standard output
// (standard output belongs to the headless driver's answers). Tests can capture it.
namespace console {
void write(const std::string& line);
using Sink = std::function<void(const std::string&)>;
// Replaces the sink; returns the previous one. An empty sink restores standard error.
Sink setSink(Sink sink);
}  // namespace console

}  // namespace engine
