#pragma once
#include "platform/display/Bitmap.h"

namespace platform::display {

// A filtered bitmap and where its top-left corner lies relative to the
// source's top-left corner (0 or negative when the filter reaches out).
struct FilterResult {
    Bitmap bitmap;
    int offsetX = 0;
    int offsetY = 0;
};

}  // namespace platform::display
