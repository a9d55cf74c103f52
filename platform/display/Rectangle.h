#pragma once
#include "platform/display/Point.h"

namespace platform::display {

// An axis-aligned rectangle. contains() counts the left and top edges as
// inside and the right and bottom edges as outside.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool contains(const Point& p) const { return contains(p.x, p.y); }

    // The smallest rectangle holding both; an empty operand counts as nothing.
    Rectangle united(const Rectangle& o) const;
    // The common area; zero size when they do not overlap.
    Rectangle intersection(const Rectangle& o) const;
    bool intersects(const Rectangle& o) const;

    bool operator==(const Rectangle&) const = default;
};

}  // namespace platform::display
