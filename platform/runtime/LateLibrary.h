#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace platform::runtime {

// A shared library opened the first time its code is needed instead of when
// the program starts, so that a start that does not use it neither maps nor
// links it and all it pulls in. It opens once, from whichever thread asks
// first, and stays open.
class LateLibrary {
public:
    // `names`: the file names tried in turn.
    explicit LateLibrary(std::vector<std::string> names);
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // True once it is open; false, with the reason logged the first time,
    // when no name opens.
    bool open();
    // An entry point of the open library, or null.
    void* find(const char* name);
    // Sets `entry` to the entry point of that name; false when there is none.
    template <class F>
    bool bind(F& entry, const char* name) {
        entry = reinterpret_cast<F>(find(name));
        return entry != nullptr;
    }
    // Why it did not open; empty when it did.
    const std::string& error() const { return mError; }

private:
    std::vector<std::string> mNames;
    std::once_flag mOnce;
    void* mHandle = nullptr;
    std::string mError;
};

}  // namespace platform::runtime

// A library's table of typed entry points: ENTRIES(X, P) lists X(P, name)
// for each function P##name. KESTRUNE_LATE_FIELD declares a field of the
// table; KESTRUNE_LATE_LOAD(Table, ENTRIES, P, file names...) gives the
// table filled once, from the library opened late or, when libraries are
// linked, from the program: null when the library or an entry is missing.
#define KESTRUNE_LATE_FIELD(prefix, name) decltype(&::prefix##name) name = nullptr;
#if KESTRUNE_LATE_LIBRARIES
#define KESTRUNE_LATE_BIND_ONE(prefix, name) whole = library.bind(table.name, #prefix #name) && whole;
#else
#define KESTRUNE_LATE_BIND_ONE(prefix, name) table.name = &::prefix##name;
#endif
#define KESTRUNE_LATE_LOAD(Table, ENTRIES, prefix, ...)                          \
    [] {                                                                         \
        static const Table* const loaded = []() -> const Table* {               \
            static Table table;                                                 \
            static ::platform::runtime::LateLibrary library({__VA_ARGS__});     \
            bool whole = true;                                                  \
            ENTRIES(KESTRUNE_LATE_BIND_ONE, prefix)                             \
            return whole ? &table : nullptr;                                    \
        }();                                                                    \
        return loaded;                                                          \
    }()
