/*
 * Does the affine arithmetic behind bounds, hit tests and nesting, on plain values with no shared
 * state.
 */
#include "platform/display/Matrix.h"

#include <algorithm>

namespace platform::display {

Rectangle Matrix::transformBounds(const Rectangle& r) const {
    // All four corners are needed, since a rotation or a negative scale can make any of them the
    // extreme one.
    Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                  transform(r.right(), r.bottom())};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

Matrix Matrix::operator*(const Matrix& m) const {
    return {a * m.a + c * m.b,          b * m.a + d * m.b,          a * m.c + c * m.d,
            b * m.c + d * m.d,          a * m.tx + c * m.ty + tx,   b * m.tx + d * m.ty + ty};
}

bool Matrix::invert() {
    double det = a * d - b * c;
    if (det == 0) return false;
    Matrix m{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    *this = m;
    return true;
}

Matrix Matrix::inverted() const {
    Matrix m = *this;
    // A singular matrix, such as one with a zero scale, still gives a finite result: only the
    // translation is undone.
    if (!m.invert()) return {1, 0, 0, 1, -tx, -ty};
    return m;
}

}  // namespace platform::display
