#pragma once
#include "platform/display/Matrix.h"

namespace platform::bones {

// Translation, rotation (radians, clockwise on screen) and scale of a bone or
// a slot. As a matrix the scale applies first, then the rotation, then the
// translation.
struct Transform {
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;

    display::Matrix toMatrix() const;
    // This transform with an animation offset applied: positions and angles
    // add, scales multiply.
    Transform offsetBy(const Transform& offset) const;

    bool operator==(const Transform&) const = default;
};

}  // namespace platform::bones
