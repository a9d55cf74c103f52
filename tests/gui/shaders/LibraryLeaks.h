#pragma once
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace kestrune::test {

// While one lives, this thread's allocations are not leak-checked: fontconfig's
// configuration and the GL driver keep memory for the whole process that the
// checker reports. Keep the scope to the library calls.
class IgnoreLibraryLeaks {
public:
    IgnoreLibraryLeaks() {}
    ~IgnoreLibraryLeaks() {}

private:
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler mDisabler;
#endif
};

}  // namespace kestrune::test
