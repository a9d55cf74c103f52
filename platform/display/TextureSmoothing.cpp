/*
 * Converts between the smoothing modes and their names, with exact, case-sensitive matching.
 */
#include "platform/display/TextureSmoothing.h"

#include <stdexcept>

namespace platform::display {

namespace {
// These live as long as the program, which lets smoothingName return a reference to them.
const std::string kNone = "none", kBilinear = "bilinear", kTrilinear = "trilinear";
}

bool isValidSmoothing(std::string_view name) { return name == kNone || name == kBilinear || name == kTrilinear; }

TextureSmoothing smoothingFromName(std::string_view name) {
    if (name == kNone) return TextureSmoothing::None;
    if (name == kBilinear) return TextureSmoothing::Bilinear;
    if (name == kTrilinear) return TextureSmoothing::Trilinear;
    throw std::invalid_argument("Invalid smoothing mode: " + std::string(name));
}

const std::string& smoothingName(TextureSmoothing smoothing) {
    switch (smoothing) {
        case TextureSmoothing::None: return kNone;
        case TextureSmoothing::Trilinear: return kTrilinear;
        // Covers Bilinear and also any value outside the enumeration, so a name always comes back.
        default: return kBilinear;
    }
}

}  // namespace platform::display
