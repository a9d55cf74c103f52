/*
 * Feeds a buffer of any size to zlib's crc32 in pieces.
 */
#include "engine/utils/Crc32.h"

#include <zlib.h>

#include <algorithm>

namespace engine::utils {

std::uint32_t crc32Of(const void* bytes, std::size_t size, std::uint32_t crc) {
    uLong c = crc;
    const auto* data = static_cast<const Bytef*>(bytes);
    while (size > 0) {
        // zlib takes a 32-bit length, so 2.5 GiB goes in as 1, 1 and 0.5 GiB.
        const uInt chunk = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        c = crc32(c, data, chunk);
        data += chunk;
        size -= chunk;
    }
    return static_cast<std::uint32_t>(c);
}

}  // namespace engine::utils
