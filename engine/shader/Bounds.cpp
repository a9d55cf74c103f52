/*
 * Measures how much room a display object needs once its filters are drawn. Both measurements
 * start from the whole-pixel bounds, widen a rectangle placed at (0, 0), and move it back to the
 * clip's corner at the end. The result goes into one shared object, which is not guarded against
 * use from several threads.
 */
#include "engine/shader/Bounds.h"

#include <cmath>

#include "platform/display/Filter.h"
#include "platform/display/NativeSprite.h"

namespace engine::shader {

using platform::display::NativeObject;
using platform::display::NativeSprite;
using platform::display::Rectangle;

namespace {

// The clip's bounds in its parent's space, corner down and size up to whole pixels.
Rectangle wholeBounds(const NativeObject& clip) {
    Rectangle b = clip.getBounds(clip.parent());
    return {std::floor(b.x), std::floor(b.y), std::ceil(b.width), std::ceil(b.height)};
}

}  // namespace

Bounds& Bounds::shared() {
    static Bounds bounds;
    return bounds;
}

// Goes through the children first, handing the rectangle grown so far to each, then adds the
// object's own filters. Uniting can only grow the area, so a filter with a small reach never
// shrinks it.
Rectangle Bounds::filterReach(const NativeObject& target, Rectangle r) {
    if (const auto* container = dynamic_cast<const NativeSprite*>(&target)) {
        for (const auto& child : container->children())
            if (child) r = r.united(filterReach(*child, r));
    }
    if (target.filters().empty()) return r;
    const NativeSprite* parent = target.parent();
    // The size is scaled by the direct parent only; without a parent the scale is 1.
    const double w = target.width() * (parent ? parent->scaleX() : 1.0);
    const double h = target.height() * (parent ? parent->scaleY() : 1.0);
    for (const auto& filter : target.filters()) r = r.united(filter->reach(w, h));
    return r;
}

Bounds& Bounds::getBoundsV2(const NativeObject& clip, bool processFilters) {
    const Rectangle b = wholeBounds(clip);
    Rectangle r{0, 0, b.width, b.height};
    if (processFilters) r = filterReach(clip, r);
    Bounds& out = shared();
    // With b = (10, 5, 20, 20) and a filter reaching (-6, -6, 32, 32), the result is (4, -1, 32,
    // 32).
    out.x = r.x + b.x;
    out.y = r.y + b.y;
    out.width = r.width;
    out.height = r.height;
    return out;
}

Bounds& Bounds::getBoundsV1(const NativeObject& clip) {
    const Rectangle b = wholeBounds(clip);
    Rectangle r{0, 0, b.width, b.height};
    double w = b.width, h = b.height;
    for (const auto& filter : clip.filters()) {
        const Rectangle reach = filter->reach(w, h);
        r = r.united(reach);
        // The next filter is measured on the size this one reached, not on the united area, so the
        // order of the filters matters.
        w = reach.width;
        h = reach.height;
    }
    Bounds& out = shared();
    out.x = r.x + b.x;
    out.y = r.y + b.y;
    out.width = r.width;
    out.height = r.height;
    return out;
}

}  // namespace engine::shader
