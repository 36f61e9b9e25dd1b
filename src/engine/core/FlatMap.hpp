#pragma once
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A map kept as one sorted vector: for a map of a few keys (in the game, a word record's
// columns), one allocation instead of one node per key, and lookups over contiguous memory. Iterates in key order like std::map;
// inserting or erasing invalidates iterators. Lookups accept any type `Compare` orders against Key.
// `Storage`: a contiguous sequence of the pairs, std::vector or a SmallVector.
template <class Key, class Value, class Compare = std::less<>, class Storage = std::vector<std::pair<Key, Value>>>
class FlatMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    static_assert(std::is_same_v<typename Storage::value_type, value_type>);
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;
    using size_type = std::size_t;

    FlatMap() = default;
    FlatMap(std::initializer_list<value_type> items) {
        items_.reserve(items.size());
        for (const auto& item : items) insert_or_assign(item.first, item.second);
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    size_type size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    void reserve(size_type n) { items_.reserve(n); }

    template <class K>
    iterator find(const K& key) {
        auto it = lowerBound(items_.begin(), items_.end(), key);
        return it != items_.end() && !less_(key, it->first) ? it : items_.end();
    }
    template <class K>
    const_iterator find(const K& key) const {
        auto it = lowerBound(items_.begin(), items_.end(), key);
        return it != items_.end() && !less_(key, it->first) ? it : items_.end();
    }
    template <class K>
    bool contains(const K& key) const { return find(key) != end(); }
    template <class K>
    const Value& at(const K& key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("FlatMap::at");
        return it->second;
    }

    // Inserts when `key` is absent (as std::map does, an existing entry is left unchanged).
    // Appending in key order, the usual way a map is filled from sorted input, costs no search.
    template <class K, class V>
    std::pair<iterator, bool> emplace(K&& key, V&& value) {
        if (items_.empty() || less_(items_.back().first, key)) {
            items_.emplace_back(std::forward<K>(key), std::forward<V>(value));
            return {items_.end() - 1, true};
        }
        auto it = lowerBound(items_.begin(), items_.end(), key);
        if (it != items_.end() && !less_(key, it->first)) return {it, false};
        return {items_.emplace(it, std::forward<K>(key), std::forward<V>(value)), true};
    }
    // std::map's hinted insert: `hint` only speeds up the search, the result is the same.
    template <class K, class V>
    iterator emplace_hint(const_iterator hint, K&& key, V&& value) {
        if (hint == items_.end() && (items_.empty() || less_(items_.back().first, key))) {
            items_.emplace_back(std::forward<K>(key), std::forward<V>(value));
            return items_.end() - 1;
        }
        return emplace(std::forward<K>(key), std::forward<V>(value)).first;
    }
    // Adds an entry whose key sorts after every key present, the way a map is copied from
    // sorted, duplicate-free input; no comparison outside debug builds.
    template <class K, class V>
    void append(K&& key, V&& value) {
        assert(items_.empty() || less_(items_.back().first, key));
        items_.emplace_back(std::forward<K>(key), std::forward<V>(value));
    }
    template <class K, class V>
    std::pair<iterator, bool> insert_or_assign(K&& key, V&& value) {
        auto it = lowerBound(items_.begin(), items_.end(), key);
        if (it != items_.end() && !less_(key, it->first)) {
            it->second = std::forward<V>(value);
            return {it, false};
        }
        return {items_.emplace(it, std::forward<K>(key), std::forward<V>(value)), true};
    }

    friend bool operator==(const FlatMap& a, const FlatMap& b) { return a.items_ == b.items_; }
    // Same entries in the same order as a std::map holding the same pairs (its key and value
    // types need only compare equal to ours).
    template <class K, class V, class C, class A>
    friend bool operator==(const FlatMap& a, const std::map<K, V, C, A>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const value_type& x, const auto& y) { return x.first == y.first && x.second == y.second; });
    }

private:
    template <class It, class K>
    It lowerBound(It first, It last, const K& key) const {
        return std::lower_bound(first, last, key, [this](const value_type& item, const K& k) { return less_(item.first, k); });
    }

    Storage items_;
    [[no_unique_address]] Compare less_;
};

}  // namespace engine
