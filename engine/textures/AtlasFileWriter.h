#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace platform::display {
class Bitmap;
}
namespace engine::develop {
class SnapshotSettings;
}

namespace engine::textures {

// Writes drawn atlases as atlas-cache folders into the cache directory:
// per atlas its image ("png"; or "jpg" of the colour and "png" of the alpha)
// and its XML, under the folder of the window and the settings' scale.
class AtlasFileWriter {
public:
    AtlasFileWriter() = delete;

    // `name` is the atlas's number or the font atlas's name. False when a file
    // could not be written (the file service logs it).
    static bool write(const std::string& windowId, const std::string& name, const platform::display::Bitmap& atlas,
                      const pugi::xml_document& xml, const develop::SnapshotSettings& settings);

    // Whether a window id or scale text can name a cache folder: not empty,
    // no "/", "\\", ".." or NUL.
    static bool isFolderPart(const std::string& text);

    // Encoded images; none when the encoder refuses. With mixing, fully
    // transparent black pixels are written as transparent grey (127, 127, 127).
    static std::optional<std::vector<std::uint8_t>> encodePng(const platform::display::Bitmap& bitmap,
                                                              bool mixing = false);
    static std::optional<std::vector<std::uint8_t>> encodeJpg(const platform::display::Bitmap& bitmap, int quality);

    // Opaque colour on black, and alpha alone.
    static platform::display::Bitmap colorOf(const platform::display::Bitmap& atlas);
    static platform::display::Bitmap alphaOf(const platform::display::Bitmap& atlas);
};

}  // namespace engine::textures
