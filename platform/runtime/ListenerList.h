#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::runtime {

// Callbacks called in the order they were added. Adding or removing during a
// call is safe: removed ones are skipped at once, added ones wait for the
// next call.
template <class Signature>
class ListenerList {
public:
    using Function = std::function<Signature>;

    void add(std::uint64_t id, Function fn) { mEntries.push_back({id, std::move(fn)}); }

    bool remove(std::uint64_t id) {
        for (auto& e : mEntries) {
            if (e.id == id && e.fn) {
                e.fn = nullptr;
                compact();
                return true;
            }
        }
        return false;
    }

    bool empty() const {
        return std::none_of(mEntries.begin(), mEntries.end(), [](const Entry& e) { return bool(e.fn); });
    }

    // Calls visit(fn) for each live entry; visit gets its own copy, so an entry
    // may remove itself while it runs.
    template <class Visit>
    void forEach(Visit&& visit) {
        Depth guard{*this};
        const std::size_t n = mEntries.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!mEntries[i].fn) continue;
            Function fn = mEntries[i].fn;
            visit(fn);
        }
    }

    template <class... Args>
    void call(Args&&... args) {
        forEach([&](Function& fn) { fn(args...); });
    }

private:
    struct Entry {
        std::uint64_t id;
        Function fn;
    };
    struct Depth {
        ListenerList& list;
        explicit Depth(ListenerList& l) : list(l) { ++list.mDepth; }
        ~Depth() {
            if (--list.mDepth == 0) list.compact();
        }
    };

    void compact() {
        if (mDepth > 0) return;
        std::erase_if(mEntries, [](const Entry& e) { return !e.fn; });
    }

    std::vector<Entry> mEntries;
    int mDepth = 0;
};

}  // namespace platform::runtime
