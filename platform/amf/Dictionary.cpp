/*
 * Keeps entries in a plain vector that find() scans from the front, so set(), which goes through
 * it, replaces the value of a matching key in place and otherwise appends.
 */
#include "platform/amf/Dictionary.h"

namespace platform::amf {

// Keys are detached as well as values, since either can be a container.
Dictionary::~Dictionary() {
    std::vector<Value> pending;
    for (auto& e : entries) {
        detail::detachOwned(e.first, pending);
        detail::detachOwned(e.second, pending);
    }
    detail::releaseValues(pending);
}

Value* Dictionary::find(const Value& key) {
    for (auto& e : entries) {
        if (e.first.sameAs(key)) return &e.second;
    }
    return nullptr;
}

const Value* Dictionary::find(const Value& key) const { return const_cast<Dictionary*>(this)->find(key); }

Value& Dictionary::set(const Value& key, Value value) {
    if (Value* v = find(key)) {
        *v = std::move(value);
        return *v;
    }
    // Appending may move the entries, which ends references returned earlier.
    entries.emplace_back(key, std::move(value));
    return entries.back().second;
}

bool Dictionary::remove(const Value& key) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->first.sameAs(key)) {
            entries.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace platform::amf
