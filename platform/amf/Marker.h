#pragma once
#include <cstddef>
#include <cstdint>

namespace platform::amf {

// Type markers of the AMF3 stream.
enum class Marker : std::uint8_t {
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
    XmlDocument = 0x07,
    Date = 0x08,
    Array = 0x09,
    Object = 0x0A,
    Xml = 0x0B,
    ByteArray = 0x0C,
    VectorInt = 0x0D,
    VectorUInt = 0x0E,
    VectorDouble = 0x0F,
    VectorObject = 0x10,
    Dictionary = 0x11,
};

// Integers in this range are written as U29 integers, others as doubles.
inline constexpr std::int32_t kMinInt29 = -(1 << 28);
inline constexpr std::int32_t kMaxInt29 = (1 << 28) - 1;
// Largest U29 value, and the largest length or index a U29 with a flag bit can carry.
inline constexpr std::uint32_t kMaxU29 = (1u << 29) - 1;
inline constexpr std::uint32_t kMaxLength = (1u << 28) - 1;
// Default bound on nesting, for reading and writing alike.
inline constexpr std::size_t kDefaultMaxDepth = 256;

}  // namespace platform::amf
