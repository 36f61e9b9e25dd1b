#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/storage/Storage.hpp"

namespace engine {

// A persistent key/value store kept in one file of the private folder ("<name>.kv").
// Values are numbers or texts. Every change is written at once (atomic replace), so a value
// survives a crash right after it was set. Lines may end with LF or CR LF. A file that cannot be
// read is moved aside and the store starts empty; damaged lines are skipped after a copy of the
// file was kept aside. Both are logged; what was stored is never written over unread.
class KeyValueStore {
public:
    using Value = std::variant<double, std::string>;

    KeyValueStore(Storage& storage, std::string name);

    std::optional<Value> get(const std::string& key) const;
    void set(const std::string& key, Value value);
    void remove(const std::string& key);
    void clear();
    const std::map<std::string, Value>& all() const { return values_; }

private:
    Storage& storage_;
    std::string file_;
    std::map<std::string, Value> values_;
    bool writable_ = true;  // false: the file could not be read nor put aside
    void load();
    void save() const;
};

}  // namespace engine
