/*
 * Holds per-side distances from a box, with the arithmetic for combining, moving and widening
 * them.
 */
#pragma once
#include <algorithm>

#include "platform/display/Rectangle.h"

namespace platform::vector {

// How far something reaches beyond a box on each side; negative values lie
// inside the box.
struct Margins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    Margins united(const Margins& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    Margins intersected(const Margins& o) const {
        return {std::min(left, o.left), std::min(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    // Moves the covered area without resizing it: offset(10, 0) on zero margins gives left -10 and
    // right 10, so around() turns a box at x 0, 100 wide, into one at x 10, still 100 wide.
    Margins offset(double dx, double dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    Margins grown(double x, double y) const { return {left + x, top + y, right + x, bottom + y}; }

    display::Rectangle around(const display::Rectangle& box) const {
        return {box.x - left, box.y - top, box.width + left + right, box.height + top + bottom};
    }
};

}  // namespace platform::vector
