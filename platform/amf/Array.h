#pragma once
#include <vector>

#include "platform/amf/Members.h"
#include "platform/amf/Value.h"

namespace platform::amf {

// An array: dense elements from index 0 and an ordered associative part of named entries.
class Array {
public:
    Array() = default;
    explicit Array(std::vector<Value> dense) : dense(std::move(dense)) {}
    Array(const Array&) = default;
    Array& operator=(const Array&) = default;
    Array(Array&&) = default;
    Array& operator=(Array&&) = default;
    ~Array();

    std::vector<Value> dense;
    Members associative;
};

}  // namespace platform::amf
