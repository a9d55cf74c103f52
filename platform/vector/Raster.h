#pragma once
#include "platform/display/Bitmap.h"
#include "platform/display/Rectangle.h"

namespace platform::vector {

// A symbol drawn into a bitmap: pixel (0, 0) is the point (bounds.x, bounds.y)
// of the symbol's parent, and one unit there is `scale` pixels.
struct Raster {
    display::Bitmap bitmap;
    display::Rectangle bounds;
    double scale = 1;
};

}  // namespace platform::vector
