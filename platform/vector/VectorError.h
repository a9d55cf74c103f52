#pragma once
#include <stdexcept>
#include <string>

namespace platform::vector {

// A document that cannot be read, or a symbol that cannot be measured or drawn.
class VectorError : public std::runtime_error {
public:
    explicit VectorError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform::vector
