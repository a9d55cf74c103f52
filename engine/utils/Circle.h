#pragma once
#include <string>

namespace engine::utils {

// A point with a radius; tap areas of map objects.
class Circle {
public:
    explicit Circle(double r = 0, double x = 0, double y = 0) : x(x), y(y), r(r) {}

    // "(x=.., y=.., r=..)"
    std::string toString() const;

    double x;
    double y;
    double r;
};

}  // namespace engine::utils
