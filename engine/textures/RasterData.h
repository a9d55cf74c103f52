#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/display/Bitmap.h"

namespace engine::textures {

using BitmapPtr = std::shared_ptr<platform::display::Bitmap>;
using FrameList = std::vector<BitmapPtr>;
// What a resource files for its window: one bitmap, or the frames of an animation.
using RasterData = std::variant<BitmapPtr, FrameList>;
// Resource key to raster data.
using RasterMap = std::map<std::string, RasterData>;

}  // namespace engine::textures
