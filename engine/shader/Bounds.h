#pragma once
#include "platform/display/NativeObject.h"
#include "platform/display/Rectangle.h"

namespace platform::display {
class Filter;
}

namespace engine::shader {

// Bounds of a native display object with the reach of its filters. Both
// measurements return the same shared object, overwritten by the next call:
// copy the values out at once.
class Bounds : public platform::display::Rectangle {
public:
    Bounds() = default;

    // The clip's bounds in its parent's space (x, y floored, width, height
    // rounded up), widened by what the filters of the clip and of everything
    // inside it reach when `processFilters` is true.
    static Bounds& getBoundsV2(const platform::display::NativeObject& clip, bool processFilters);
    // As above, counting only the clip's own filters, each measured on the
    // area the one before it reached.
    static Bounds& getBoundsV1(const platform::display::NativeObject& clip);

private:
    static Bounds& shared();
    static platform::display::Rectangle filterReach(const platform::display::NativeObject& target,
                                                    platform::display::Rectangle from);
};

}  // namespace engine::shader
