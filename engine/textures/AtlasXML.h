#pragma once
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace engine::textures {

// The atlas XML of a window atlas:
//   <TextureAtlas imagePath="atlas.png" width=".." height=".." scale="..">
//     <SubTexture name=".." x=".." y=".." frameX="0" frameY="0" width=".."
//                 height=".." frameWidth=".." frameHeight=".."/>
//   </TextureAtlas>
// Numbers are pixels of the atlas image; scale is the application scale the
// atlas was drawn at.
class AtlasXML {
public:
    AtlasXML() = delete;

    static inline const std::string ROOT = "TextureAtlas";
    static inline const std::string SUB_TEXTURE = "SubTexture";
    static inline const std::string IMAGE_PATH = "atlas.png";
    // Cached files beyond this are refused before parsing.
    static constexpr std::size_t kMaxBytes = 4u << 20;

    // Empties the document and writes the root element with its attributes.
    static pugi::xml_node start(pugi::xml_document& doc, const std::string& rootName, int width, int height,
                                double scale);
    static void addSubTexture(pugi::xml_node root, const std::string& name, int x, int y, int width, int height);

    // Cached text through the engine's XML loader. False for text that is too
    // large, does not parse or has no root element.
    static bool parse(std::string_view text, pugi::xml_document& doc);
    // The first element of the document.
    static pugi::xml_node root(const pugi::xml_document& doc);
    // The root's scale attribute; 1 when absent or not a positive number.
    static double scale(pugi::xml_node root);
    static std::string toString(const pugi::xml_document& doc);
};

}  // namespace engine::textures
