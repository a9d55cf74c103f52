/*
 * Turns a transform into a matrix and combines it with an animation offset field by field, with no
 * matrix product.
 */
#include "platform/bones/Transform.h"

#include <cmath>

namespace platform::bones {

display::Matrix Transform::toMatrix() const {
    double c = std::cos(rotation), s = std::sin(rotation);
    return {scaleX * c, scaleX * s, -scaleY * s, scaleY * c, x, y};
}

Transform Transform::offsetBy(const Transform& offset) const {
    return {x + offset.x, y + offset.y, rotation + offset.rotation, scaleX * offset.scaleX, scaleY * offset.scaleY};
}

}  // namespace platform::bones
