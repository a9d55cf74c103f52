#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/amf/ByteArray.h"

namespace engine::core {

// Little-endian writers of the statistics packs, appending to a byte string.
class OStatisticWriter {
public:
    using Id = std::array<std::uint8_t, 8>;

    OStatisticWriter() = delete;

    // The low 8 bits.
    static void writeByte(platform::amf::ByteArray& out, std::int64_t value);
    // The low 16 bits.
    static void writeShort(platform::amf::ByteArray& out, std::int64_t value);
    // The low 32 bits (two's complement for negative values).
    static void writeInt(platform::amf::ByteArray& out, std::int64_t value);
    // The floor of the value as a signed 64-bit number; a value that is not a
    // finite number, or lies outside the 64-bit range, is written as -1.
    static void writeDouble(platform::amf::ByteArray& out, double value);
    // UTF-8 bytes and a closing 0.
    static void writeUTFBytes(platform::amf::ByteArray& out, const std::string& text);
    static void writeId(platform::amf::ByteArray& out, const Id& id);
};

}  // namespace engine::core
