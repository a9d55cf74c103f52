/*
 * Turns integer lists into byte arrays and prints byte arrays as spaced uppercase hex, so that a
 * failed comparison shows readable bytes: the list {6, 26} prints as "06 1A".
 */
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/amf/ByteArray.h"

namespace amftest {

inline platform::amf::ByteArray bytes(std::initializer_list<int> list) {
    platform::amf::ByteArray out;
    for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

inline std::string hex(const platform::amf::ByteArray& b) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i) s += ' ';
        s += digits[b[i] >> 4];
        s += digits[b[i] & 15];
    }
    return s;
}

}  // namespace amftest
