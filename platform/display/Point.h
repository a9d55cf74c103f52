#pragma once

namespace platform::display {

// A point or a vector in some coordinate space.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

}  // namespace platform::display
