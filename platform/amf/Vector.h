#pragma once
#include <cstdint>
#include <vector>

namespace platform::amf {

// A vector of numbers (int, uint or double elements); a fixed vector has a fixed length.
template <class T>
class Vector {
public:
    Vector() = default;
    explicit Vector(std::vector<T> items, bool fixed = false) : items(std::move(items)), fixed(fixed) {}

    std::vector<T> items;
    bool fixed = false;
};

}  // namespace platform::amf
