#pragma once
#include <cstddef>
#include <cstdint>

namespace engine::utils {

// The CRC-32 of the bytes (zlib's), carried on from `crc` when given one of
// the bytes before them.
std::uint32_t crc32Of(const void* bytes, std::size_t size, std::uint32_t crc = 0);

}  // namespace engine::utils
