/*
 * Writes levelled messages and indented dumps of nested values to the console. A message goes out
 * twice: to the console with a space after the level, and to DebugLogHttp without one. A dump
 * walks its value by mutual recursion, where dumpProperty prints one key line and dumpChildren
 * calls it back for the properties or elements below.
 */
#include "framework/utils/Log.hpp"

#include "engine/core/Console.hpp"
#include "framework/utils/DebugLogHttp.hpp"

namespace tavlora {

namespace logtext {
std::string ofNode(const engine::Node* n) {
    if (!n) return {};
    return n->name.empty() ? n->className() : n->className() + " " + n->name;
}
}  // namespace logtext

namespace {
// Built on first use, so a call during another file's static initialisation still finds a
// constructed string.
std::string& logName() {
    static std::string n;
    return n;
}

std::string scalarText(const LogValue& v) {
    if (auto s = std::get_if<std::string>(&v.v)) return *s;
    if (auto d = std::get_if<double>(&v.v)) return logtext::of(*d);
    if (auto l = std::get_if<LogList>(&v.v)) {
        std::string out;
        for (std::size_t i = 0; i < l->size(); ++i) {
            if (i) out += ',';
            out += scalarText((*l)[i]);
        }
        return out;
    }
    // An object has no scalar text, so a list of two objects reads as a lone comma.
    return {};
}

void dumpChildren(const LogValue& v, int depth);

void dumpProperty(const std::string& key, const LogValue& value, int depth) {
    std::string line(static_cast<std::size_t>(depth) * 3, ' ');
    line += key + ": ";
    // An object's line stops after the colon. A list prints its joined text here and then its
    // elements again below, each under its index.
    if (!std::holds_alternative<LogObject>(value.v)) line += scalarText(value);
    engine::console::write(line);
    dumpChildren(value, depth + 1);
}

void dumpChildren(const LogValue& v, int depth) {
    if (auto o = std::get_if<LogObject>(&v.v)) {
        for (const auto& [k, val] : *o) dumpProperty(k, val, depth);
    } else if (auto l = std::get_if<LogList>(&v.v)) {
        for (std::size_t i = 0; i < l->size(); ++i) dumpProperty(std::to_string(i), (*l)[i], depth);
    }
}
}  // namespace

void Log::init(const std::string& name) { logName() = name; }
const std::string& Log::name() { return logName(); }

void Log::emit(const char* level, const std::string& text) {
    engine::console::write(std::string(level) + " " + text);
    DebugLogHttp::LogHttp(std::string(level) + text);
}

void Log::object(const LogValue& obj, int depth) {
    if (depth == 0) engine::console::write("----------- [OBJECT] ------------");
    dumpChildren(obj, depth);
    if (depth == 0) engine::console::write("----------- [END OBJECT] ------------");
}

}  // namespace tavlora
