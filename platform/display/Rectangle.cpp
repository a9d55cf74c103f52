/*
 * Combines rectangles by comparing their edges and turning the result back into origin and size.
 */
#include "platform/display/Rectangle.h"

#include <algorithm>

namespace platform::display {

Rectangle Rectangle::united(const Rectangle& o) const {
    if (o.isEmpty()) return *this;
    if (isEmpty()) return o;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

Rectangle Rectangle::intersection(const Rectangle& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that only touch count as apart: {0, 0, 10, 10} and {10, 0, 5, 5} give {10, 0, 0,
    // 0}, so intersects is false.
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
}

bool Rectangle::intersects(const Rectangle& o) const { return !intersection(o).isEmpty(); }

}  // namespace platform::display
