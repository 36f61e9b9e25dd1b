#pragma once
#include <string>

namespace engine::sdl {

// Opens a web address in the system's browser. False (with `error` set) when that failed.
bool openUrl(const std::string& url, std::string& error);

}  // namespace engine::sdl
