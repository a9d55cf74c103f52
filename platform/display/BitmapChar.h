#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/display/Texture.h"

namespace platform::display {

// One glyph of a bitmap font: its picture and metrics in the font's units.
struct BitmapChar {
    std::uint32_t id = 0;
    std::shared_ptr<Texture> texture;
    double xOffset = 0;
    double yOffset = 0;
    double xAdvance = 0;
    // Extra advance after the glyph with this id, before this one.
    std::unordered_map<std::uint32_t, double> kernings;

    double kerning(std::uint32_t previous) const {
        auto it = kernings.find(previous);
        return it == kernings.end() ? 0 : it->second;
    }
};

}  // namespace platform::display
