/*
 * Reads and writes typed settings through one key/value store that is opened lazily. Every
 * accessor goes through store(), which opens it on first use and again when the global storage
 * object has changed. The getters treat empty values as absent by way of isNothing, except
 * getBool, where a comparison with "true" is enough.
 */
#include "framework/plugins/PluginSettings.hpp"

#include <cmath>
#include <memory>

#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/Storage.hpp"

namespace tavlora {

namespace {
struct Opened {
    engine::Storage* storage = nullptr;
    std::unique_ptr<engine::KeyValueStore> kv;
};

Opened& opened() {
    static Opened o;
    return o;
}

bool isNothing(const engine::KeyValueStore::Value& v) {
    if (const double* d = std::get_if<double>(&v)) return *d == 0 || std::isnan(*d);
    return std::get<std::string>(v).empty();
}
}  // namespace

PluginSettings::PluginSettings(SimpleGame&) {}

engine::KeyValueStore& PluginSettings::store() {
    auto& o = opened();
    engine::Storage& s = engine::Storage::global();
    // The cached store belongs to the storage it was opened on. A null kv, as reopen() leaves it,
    // also leads to a new one.
    if (!o.kv || o.storage != &s) {
        o.kv = std::make_unique<engine::KeyValueStore>(s, STORE_NAME);
        o.storage = &s;
    }
    return *o.kv;
}

void PluginSettings::reopen() { opened().kv.reset(); }

void PluginSettings::setNumber(const std::string& name, double value) { store().set(name, value); }

double PluginSettings::getNumber(const std::string& name) {
    auto v = store().get(name);
    if (!v || isNothing(*v)) return 0;
    const double* d = std::get_if<double>(&*v);
    return d ? *d : 0;
}

void PluginSettings::setString(const std::string& name, const std::string& s) { store().set(name, s); }

std::optional<std::string> PluginSettings::getString(const std::string& name) {
    auto v = store().get(name);
    if (!v || isNothing(*v)) return std::nullopt;
    const std::string* s = std::get_if<std::string>(&*v);
    if (!s) return std::nullopt;
    return *s;
}

// Stored as text: "false" is not empty, so hasBool can tell it from a setting that was never
// written, which a stored 0 would not allow.
void PluginSettings::setBool(const std::string& name, bool b) { store().set(name, std::string(b ? "true" : "false")); }

bool PluginSettings::hasBool(const std::string& name) {
    auto v = store().get(name);
    return v && !isNothing(*v);
}

bool PluginSettings::getBool(const std::string& name) {
    auto v = store().get(name);
    if (!v) return false;
    const std::string* s = std::get_if<std::string>(&*v);
    return s && *s == "true";
}

void PluginSettings::reset() { store().clear(); }

}  // namespace tavlora
