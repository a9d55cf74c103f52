/*
 * Appends numbers, texts and ids to a byte array, lowest byte first and without field marks, so a
 * reader must know the field order.
 */
#include "engine/core/OStatisticWriter.h"

#include <cmath>

namespace engine::core {

void OStatisticWriter::writeByte(platform::amf::ByteArray& out, std::int64_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

void OStatisticWriter::writeShort(platform::amf::ByteArray& out, std::int64_t value) {
    const auto v = static_cast<std::uint64_t>(value);
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// The unsigned copy keeps the two's complement bits: -2 becomes FE FF FF FF.
void OStatisticWriter::writeInt(platform::amf::ByteArray& out, std::int64_t value) {
    const auto v = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

void OStatisticWriter::writeDouble(platform::amf::ByteArray& out, double value) {
    const double f = std::floor(value);
    // 2^63 is the first value a signed 64-bit number cannot hold.
    std::int64_t v = -1;
    // Converting a double outside this range would be undefined, hence the check first. 2.7 gives
    // 2 and -2.5 gives -3; a real -1 looks the same as a rejected value.
    if (std::isfinite(f) && f >= -9223372036854775808.0 && f < 9223372036854775808.0) v = static_cast<std::int64_t>(f);
    const auto u = static_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
}

// Empty text still writes its closing 0.
void OStatisticWriter::writeUTFBytes(platform::amf::ByteArray& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void OStatisticWriter::writeId(platform::amf::ByteArray& out, const Id& id) {
    out.insert(out.end(), id.begin(), id.end());
}

}  // namespace engine::core
