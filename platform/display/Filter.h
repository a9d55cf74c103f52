#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/FilterResult.h"
#include "platform/display/Rectangle.h"

namespace platform::display {

// A CPU bitmap filter. Usable on its own (apply, reach) and as the filter of a
// display object or a native object, which draws its content once, filters it
// here and keeps the result until the content or the filter changes.
class Filter {
public:
    Filter() = default;
    // Copies the parameters, not the observers.
    Filter(const Filter&) {}
    Filter& operator=(const Filter&) { return *this; }
    virtual ~Filter() = default;

    // Filters a premultiplied bitmap.
    virtual FilterResult apply(const Bitmap& source) const = 0;
    // The rectangle the result covers for an image of width x height placed at
    // the origin: the image's own rectangle united with what the filter adds.
    virtual Rectangle reach(double width, double height) const = 0;

    // Called after each parameter change; one observer per key.
    void addObserver(const void* key, std::function<void()> onChange);
    void removeObserver(const void* key);

protected:
    void changed();

private:
    std::vector<std::pair<const void*, std::function<void()>>> mObservers;
};

}  // namespace platform::display
