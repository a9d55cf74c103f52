#pragma once
#include <cstdint>
#include <vector>

namespace platform::amf {

// Raw bytes: the payload of a byte-array value and the codec's output.
using ByteArray = std::vector<std::uint8_t>;

}  // namespace platform::amf
