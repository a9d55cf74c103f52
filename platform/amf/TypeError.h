#pragma once
#include <stdexcept>
#include <string>

namespace platform::amf {

// A value was used as a kind it is not (asString() on a number, a new member on a sealed object).
class TypeError : public std::logic_error {
public:
    explicit TypeError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace platform::amf
