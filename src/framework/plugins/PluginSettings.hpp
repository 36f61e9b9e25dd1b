#pragma once
#include <optional>
#include <string>

#include "framework/Plugin.hpp"

namespace engine { class KeyValueStore; class Storage; }

namespace tavlora {

// Small typed settings that survive restarts, kept in the persistent key/value store "myApp".
// Every change is written at once. Every getter reads a stored value that is empty, zero or none
// as absent.
class PluginSettings : public Plugin {
public:
    static constexpr const char* STORE_NAME = "myApp";

    explicit PluginSettings(SimpleGame& game);

    static void setNumber(const std::string& name, double value);
    // 0 when absent, not a number, zero or not-a-number.
    static double getNumber(const std::string& name);
    static void setString(const std::string& name, const std::string& s);
    // None when absent, not a text, or the empty text.
    static std::optional<std::string> getString(const std::string& name);
    static void setBool(const std::string& name, bool b);
    static bool hasBool(const std::string& name);
    static bool getBool(const std::string& name);
    static void reset();

    // Reads the store from disk again, as a new start of the app would (tests; a new global
    // storage is picked up by itself).
    static void reopen();

private:
    static engine::KeyValueStore& store();
};

}  // namespace tavlora
