#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/description/format/NodeDisplay.h"
#include "engine/description/resourse/ResourseAbstract.h"
#include "engine/textures/TextureMapEntry.h"

namespace engine::display {
class IDisplayObject;
}

namespace engine::description::resourse {

// The base of every display builder: finds its picture, says when it is built
// and places the objects it creates from its node.
class ResourseDisplay : public ResourseAbstract {
    O_CLASS(engine::description::resourse, ResourseDisplay)

public:
    explicit ResourseDisplay(std::shared_ptr<format::NodeAbstract> node, bool preload = false,
                             bool autoPrepare = false);

    // Not hidden: windows and sprites add the created object to their children.
    bool autoAdding() const { return mNodeDisplay && !mNodeDisplay->hidden; }
    bool fullScreen() const { return mNodeDisplay && mNodeDisplay->fullScreen; }

    // Built once the window has a texture or raster data under the key, is
    // served by the atlas cache, or the node is skipped; else the base rule.
    bool isBuildDone() override;
    double percentLoaded() override { return isBuildDone() ? 1 : 0; }

    // The resource key and the window the node belongs to.
    std::string key() const;
    const std::string& screenName() const;

    // The window's texture under the key; none before its atlases are built.
    std::optional<textures::TextureMapEntry> texture() const;
    // The picture to show without a texture: the one filed under the key,
    // else the builder's own first one; null when there is neither.
    const Bitmap* picture() const;

protected:
    // Places and configures a created object from the node.
    virtual void applyDisplayParams(display::IDisplayObject& obj);
    // Puts the images folder in front of the source unless it is absolute or
    // a web address; nothing is loaded when the texture exists.
    void loadImage(const std::string& url, const std::string& priority) override;

    // Whether prepare may file data under the key: the node is not skipped,
    // the window is not served by the atlas cache and holds neither a texture
    // nor data under the key.
    bool mayFile() const;
    // Files the builder's first bitmap under the key when it may; a lone
    // bitmap is moved there, not copied.
    void fileFirstPicture();
    // An OImage on the window's texture (the builder's bitmaps are freed then),
    // else on the picture; placed. Logs `error` and gives nothing without either.
    std::any createImage(const std::string& error);

    std::shared_ptr<format::NodeDisplay> mNodeDisplay;
};

}  // namespace engine::description::resourse
