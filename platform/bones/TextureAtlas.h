#pragma once
#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display/Texture.h"

namespace platform::bones {

// Named regions of one texture, cut by an atlas XML:
//
//   <TextureAtlas imagePath="atlas.png" width="128" height="64" scale="1">
//     <SubTexture name="arm" x="0" y="0" width="32" height="16"
//                 frameX="-2" frameY="0" frameWidth="36" frameHeight="16"/>
//   </TextureAtlas>
//
// Numbers of the XML are pixels of the picture; divided by `scale` they give
// the texture's units. The atlas only holds handles: disposing it never frees
// the GPU texture, which may be part of a larger atlas.
class TextureAtlas {
public:
    static constexpr std::size_t kMaxBytes = 4u << 20;
    static constexpr std::size_t kMaxRegions = 16384;
    static constexpr std::size_t kMaxNameLength = 1024;

    // Null, and the reason, for a null texture, a scale that is not positive,
    // or damaged XML (bad numbers, duplicate names, regions outside the texture).
    static std::shared_ptr<TextureAtlas> create(std::shared_ptr<display::Texture> texture, std::string_view xml,
                                                double scale = 1, std::string* error = nullptr);
    // A document or its <TextureAtlas> element.
    static std::shared_ptr<TextureAtlas> create(std::shared_ptr<display::Texture> texture, const pugi::xml_node& xml,
                                                double scale = 1, std::string* error = nullptr);

    // The region of that name, or null.
    std::shared_ptr<display::Texture> getTexture(const std::string& name) const;
    // Region names in file order.
    const std::vector<std::string>& names() const { return mNames; }
    const std::shared_ptr<display::Texture>& texture() const { return mTexture; }
    double scale() const { return mScale; }
    // Drops every handle.
    void dispose();

    TextureAtlas(std::shared_ptr<display::Texture> texture, double scale);

private:
    std::shared_ptr<display::Texture> mTexture;
    double mScale;
    std::vector<std::string> mNames;
    std::unordered_map<std::string, std::shared_ptr<display::Texture>> mRegions;
};

}  // namespace platform::bones
