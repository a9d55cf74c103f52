#pragma once
#include <string>

namespace platform::native {

// A status report of a native side, as the extension's code and level texts.
struct StatusEvent {
    std::string code;
    std::string level;
};

}  // namespace platform::native
