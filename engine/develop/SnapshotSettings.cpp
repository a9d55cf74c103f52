/*
 * Replaces unusable snapshot options with defaults on construction and derives the texture folder
 * names from them.
 */
#include "engine/develop/SnapshotSettings.h"

#include <cmath>
#include <cstdio>

namespace engine::develop {

SnapshotSettings::SnapshotSettings(double scale_, bool hd_, bool square_, bool mixing_, std::string type_,
                                   std::vector<std::string> screenList_)
    : scale(std::isfinite(scale_) && scale_ > 0 ? scale_ : 1),
      hd(hd_),
      square(square_),
      mixing(mixing_),
      type(type_ == TYPE_JPG_PLUS_MASK ? TYPE_JPG_PLUS_MASK : TYPE_PNG),
      screenList(std::move(screenList_)) {}

std::string SnapshotSettings::scaleText() const {
    char text[64];
    // Whole scales are written without decimals and others rounded to one: 3 gives "3", 1.26 gives
    // "1.3".
    if (scale == std::floor(scale) && scale < 1e15)
        std::snprintf(text, sizeof text, "%.0f", scale);
    else
        std::snprintf(text, sizeof text, "%.1f", scale);
    return text;
}

std::string SnapshotSettings::folderOf(const std::string& windowId) const {
    // Window "main" at scale 2 with hd set gives "textures/main@2x~hd".
    return "textures/" + windowId + "@" + scaleText() + "x" + (hd ? "~hd" : "");
}

}  // namespace engine::develop
