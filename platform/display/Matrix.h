#pragma once
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform::display {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

    Point transform(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point transform(const Point& p) const { return transform(p.x, p.y); }
    // The bounding box of the transformed rectangle.
    Rectangle transformBounds(const Rectangle& r) const;

    // The transform that applies `first` and then this one.
    Matrix operator*(const Matrix& first) const;
    // False (and this unchanged) for a singular matrix.
    bool invert();
    Matrix inverted() const;

    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool operator==(const Matrix&) const = default;
};

}  // namespace platform::display
