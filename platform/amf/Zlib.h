#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/amf/ByteArray.h"

namespace platform::amf {

inline constexpr std::size_t kDefaultMaxUncompressed = 64u << 20;

// A zlib stream (with its header and checksum) of the bytes.
ByteArray compress(std::span<const std::uint8_t> bytes);
// The bytes of a zlib stream; throws ZlibError when they are not one, when it is damaged
// or when it would give more than maxSize bytes. Bytes after the stream's end are ignored.
ByteArray uncompress(std::span<const std::uint8_t> bytes, std::size_t maxSize = kDefaultMaxUncompressed);

}  // namespace platform::amf
