#pragma once
#include <string>
#include <vector>

#include "platform/amf/Value.h"

namespace platform::amf {

// A vector of values with the name of its element type ("" for any).
class ObjectVector {
public:
    ObjectVector() = default;
    ObjectVector(std::string typeName, std::vector<Value> items, bool fixed = false)
        : typeName(std::move(typeName)), items(std::move(items)), fixed(fixed) {}
    ObjectVector(const ObjectVector&) = default;
    ObjectVector& operator=(const ObjectVector&) = default;
    ObjectVector(ObjectVector&&) = default;
    ObjectVector& operator=(ObjectVector&&) = default;
    ~ObjectVector();

    std::string typeName;
    std::vector<Value> items;
    bool fixed = false;
};

}  // namespace platform::amf
