#pragma once
#include <utility>
#include <vector>

#include "platform/amf/Value.h"

namespace platform::amf {

// Key/value pairs with keys of any kind, in insertion order. Keys match by identity
// for shared containers and by value for scalars.
class Dictionary {
public:
    using Entry = std::pair<Value, Value>;

    Dictionary() = default;
    explicit Dictionary(bool weakKeys) : weakKeys(weakKeys) {}
    Dictionary(const Dictionary&) = default;
    Dictionary& operator=(const Dictionary&) = default;
    Dictionary(Dictionary&&) = default;
    Dictionary& operator=(Dictionary&&) = default;
    ~Dictionary();

    Value* find(const Value& key);
    const Value* find(const Value& key) const;
    Value& set(const Value& key, Value value);
    bool remove(const Value& key);

    std::vector<Entry> entries;
    bool weakKeys = false;
};

}  // namespace platform::amf
