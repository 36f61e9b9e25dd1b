#pragma once
#include <charconv>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/display/Node.hpp"

namespace tavlora {

// Turning any logged value into text: numbers in shortest decimal form, lists as their elements
// joined with commas, an absent value as empty text, display nodes by their class name.
namespace logtext {

inline std::string of(const std::string& s) { return s; }
inline std::string of(std::string_view s) { return std::string(s); }
inline std::string of(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string of(char c) { return std::string(1, c); }
inline std::string of(bool b) { return b ? "true" : "false"; }
inline std::string of(std::nullptr_t) { return {}; }
inline std::string of(std::nullopt_t) { return {}; }

template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
std::string of(T v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string ofNode(const engine::Node* n);

template <typename T>
    requires std::is_base_of_v<engine::Node, T>
std::string of(const T* n) { return ofNode(n); }
template <typename T>
    requires std::is_base_of_v<engine::Node, T>
std::string of(T* n) { return ofNode(n); }
template <typename T>
    requires std::is_base_of_v<engine::Node, T>
std::string of(const std::shared_ptr<T>& n) { return ofNode(n.get()); }
template <typename T>
    requires std::is_base_of_v<engine::Node, T>
std::string of(const T& n) { return ofNode(&n); }

template <typename T>
std::string of(const std::optional<T>& v);
template <typename T>
std::string of(const std::vector<T>& v);

template <typename T>
std::string of(const std::optional<T>& v) { return v ? of(*v) : std::string(); }

template <typename T>
std::string of(const std::vector<T>& v) {
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        out += of(v[i]);
    }
    return out;
}

// Anything else that can be streamed.
template <typename T>
    requires(!std::is_arithmetic_v<std::decay_t<T>> && !std::is_pointer_v<std::decay_t<T>> &&
             !std::is_base_of_v<engine::Node, std::decay_t<T>> &&
             requires(std::ostream& os, const T& t) { os << t; })
std::string of(const T& v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

template <typename... Ts>
std::string join(const Ts&... values) {
    std::string out;
    bool first = true;
    ((out += (first ? "" : ","), out += of(values), first = false), ...);
    return out;
}

}  // namespace logtext

// A value that Log::object can dump: text, number, list or nested object (properties in order).
struct LogValue;
using LogObject = std::vector<std::pair<std::string, LogValue>>;
using LogList = std::vector<LogValue>;
struct LogValue {
    std::variant<std::monostate, std::string, double, LogList, LogObject> v;
    LogValue() = default;
    LogValue(std::string s) : v(std::move(s)) {}
    LogValue(const char* s) : v(std::string(s)) {}
    LogValue(double d) : v(d) {}
    LogValue(int i) : v(static_cast<double>(i)) {}
    LogValue(LogList l) : v(std::move(l)) {}
    LogValue(LogObject o) : v(std::move(o)) {}
};

// Levelled logging to the debug console (standard error). debug and notice are silent;
// warnings and errors also go to the HTTP log sink when it is on.
class Log {
public:
    static void init(const std::string& name);
    static const std::string& name();

    template <typename... Ts>
    static void debug(const Ts&...) {}
    template <typename... Ts>
    static void notice(const Ts&...) {}
    template <typename... Ts>
    static void warning(const Ts&... values) { emit("2:[WARNING]", logtext::join(values...)); }
    template <typename... Ts>
    static void error(const Ts&... values) { emit("3:[ERROR]", logtext::join(values...)); }

    static void object(const LogValue& obj, int depth = 0);

private:
    static void emit(const char* level, const std::string& text);
};

}  // namespace tavlora
