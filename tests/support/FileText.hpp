#pragma once
// The whole content of a file as bytes; empty when it cannot be read (tests compare it).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace e2e
