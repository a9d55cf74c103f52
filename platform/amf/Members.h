#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/amf/Value.h"

namespace platform::amf {

// Named values in insertion order: the dynamic members of an object and the
// associative part of an array. Lookup is linear; names are unique. As with a vector,
// adding or removing a member invalidates references to the others: copy a value
// before adding members (Value v = o["b"]; o["a"] = v;), or use set(), which takes
// its value by copy.
class Members {
public:
    using Entry = std::pair<std::string, Value>;

    Members() = default;
    Members(std::initializer_list<Entry> entries);

    Value* find(std::string_view name);
    const Value* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // Replaces the value of an existing name in place, else appends.
    Value& set(std::string_view name, Value value);
    // The value of the name, added as undefined when missing.
    Value& at(std::string_view name);
    bool remove(std::string_view name);
    void clear() { mEntries.clear(); }

    std::size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }
    const std::vector<Entry>& entries() const { return mEntries; }
    std::vector<Entry>& entries() { return mEntries; }
    auto begin() { return mEntries.begin(); }
    auto end() { return mEntries.end(); }
    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }

    // Appends without looking for the name; dedupe() afterwards restores uniqueness.
    void appendUnchecked(std::string name, Value value) { mEntries.emplace_back(std::move(name), std::move(value)); }
    // Merges repeated names: the first position, the last value. True when a
    // name was repeated.
    bool dedupe();

private:
    std::vector<Entry> mEntries;
};

}  // namespace platform::amf
