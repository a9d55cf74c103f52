#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform::amf {

// Input that is not a readable value: truncated, a bad reference, too deep, an unknown marker.
class DecodeError : public std::runtime_error {
public:
    DecodeError(const std::string& message, std::size_t position)
        : std::runtime_error(message + " at byte " + std::to_string(position)), mPosition(position) {}

    // Offset in the input where reading stopped.
    std::size_t position() const { return mPosition; }

private:
    std::size_t mPosition;
};

}  // namespace platform::amf
