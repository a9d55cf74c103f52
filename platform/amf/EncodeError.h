#pragma once
#include <stdexcept>
#include <string>

namespace platform::amf {

// A value that cannot be written: nested too deep, too long, an empty member name,
// an externalizable object whose class has no writer.
class EncodeError : public std::logic_error {
public:
    explicit EncodeError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace platform::amf
