#pragma once
#include <string_view>

namespace platform::display {

// An object whose numeric properties can be read and written by name
// (tweens animate them: "x", "y", "scaleX", "scaleY", "alpha", "prRotation", ...).
class IPropertyTarget {
public:
    virtual ~IPropertyTarget() = default;
    virtual bool hasProperty(std::string_view name) const = 0;
    // NaN for a property the object does not have.
    virtual double getProperty(std::string_view name) const = 0;
    // Returns false for a property the object does not have.
    virtual bool setProperty(std::string_view name, double value) = 0;
};

}  // namespace platform::display
