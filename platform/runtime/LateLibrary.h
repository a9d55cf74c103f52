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

// Fills the typed entry point `table.name` of the function `prefix##name`:
// from `library` when libraries are opened late, else from the program,
// which links them. `whole` turns false when the library lacks one.
#define KESTRUNE_LATE_FIELD(prefix, name) decltype(&::prefix##name) name = nullptr;
#if KESTRUNE_LATE_LIBRARIES
#define KESTRUNE_LATE_BIND(library, table, whole, prefix, name) \
    whole = (library).bind((table).name, #prefix #name) && whole;
#else
#define KESTRUNE_LATE_BIND(library, table, whole, prefix, name) (table).name = &::prefix##name;
#endif
