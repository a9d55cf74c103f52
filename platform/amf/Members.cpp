/*
 * Stores named values in a vector and looks names up by scanning it. set() and at() go through
 * find() before they append, which keeps names unique. appendUnchecked() skips that scan, so bulk
 * loading has to end with a dedupe() call.
 */
#include "platform/amf/Members.h"

#include <unordered_map>
#include <unordered_set>

namespace platform::amf {

Members::Members(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

Value* Members::find(std::string_view name) {
    for (auto& e : mEntries) {
        if (e.first == name) return &e.second;
    }
    return nullptr;
}

const Value* Members::find(std::string_view name) const { return const_cast<Members*>(this)->find(name); }

Value& Members::set(std::string_view name, Value value) {
    if (Value* v = find(name)) {
        *v = std::move(value);
        return *v;
    }
    mEntries.emplace_back(std::string(name), std::move(value));
    return mEntries.back().second;
}

Value& Members::at(std::string_view name) {
    if (Value* v = find(name)) return *v;
    mEntries.emplace_back(std::string(name), Value());
    return mEntries.back().second;
}

bool Members::remove(std::string_view name) {
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
        if (it->first == name) {
            mEntries.erase(it);
            return true;
        }
    }
    return false;
}

bool Members::dedupe() {
    const std::size_t n = mEntries.size();
    if (n < 2) return false;
    bool repeated = false;
    // Up to 16 names are compared pair by pair without allocating; longer lists use a hash set to
    // avoid quadratic time.
    if (n <= 16) {
        for (std::size_t i = 1; i < n && !repeated; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (mEntries[i].first == mEntries[j].first) {
                    repeated = true;
                    break;
                }
            }
        }
    } else {
        // The views point into mEntries, which stays unchanged while the set lives.
        std::unordered_set<std::string_view> names;
        names.reserve(n);
        for (const auto& e : mEntries) {
            if (!names.insert(e.first).second) {
                repeated = true;
                break;
            }
        }
    }
    // Without a repeat the entries are untouched and references to them stay valid.
    if (!repeated) return false;
    // Rebuild: a later value replaces an earlier one under the same name.
    std::vector<Entry> out;
    out.reserve(n);
    std::unordered_map<std::string, std::size_t> index;
    index.reserve(n);
    for (auto& e : mEntries) {
        auto it = index.find(e.first);
        if (it == index.end()) {
            // The name is copied and out.size() taken before e is moved from. With a=1, b=2, a=3
            // the index holds a at 0 and b at 1, the third entry overwrites the value in out[0],
            // and the result is a=3, b=2.
            index.emplace(e.first, out.size());
            out.push_back(std::move(e));
        } else {
            out[it->second].second = std::move(e.second);
        }
    }
    mEntries = std::move(out);
    return true;
}

}  // namespace platform::amf
