#pragma once
#include <stdexcept>
#include <string>

namespace platform::native {

// A call that the native side refused or that failed inside it; also a call on
// a disposed context or of a function the side does not have.
class ExtensionError : public std::runtime_error {
public:
    explicit ExtensionError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform::native
