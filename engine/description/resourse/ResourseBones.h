#pragma once
#include <any>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/description/format/NodeBones.h"
#include "engine/description/resourse/ResourseDisplay.h"

namespace platform::bones {
class Factory;
class SkeletonData;
}  // namespace platform::bones
namespace platform::display {
class Texture;
}
namespace engine::display {
class OBones;
}

namespace engine::description::resourse {

// A skeletal animation: the atlas picture, filed as raster data of the window
// like any image, then the atlas XML, then the skeleton XML, loaded in turn.
// The skeleton and its armatures are filed under "undefined" whatever the
// file calls them. The first create makes one factory, shared by every
// OBones created afterwards. The members of the family differ in the factory
// they make.
class ResourseBones : public ResourseDisplay {
    O_CLASS(engine::description::resourse, ResourseBones)

public:
    explicit ResourseBones(std::shared_ptr<format::NodeAbstract> node, bool preload = false,
                           bool autoPrepare = false);
    ~ResourseBones() override;

    void build() override;
    // As an image: the first bitmap is filed under the key unless the window
    // has a texture or data there, is served by the atlas cache, or the node
    // is skipped.
    void prepare() override;
    // Both XML files are in, or a load failed; no short cut for cached windows.
    bool isBuildDone() override;
    // A new OBones (as a DisplayObject), or nothing with a logged error.
    std::any create() override;

    // Engine-internal: the loading state and the factory once made.
    int state() const { return mState; }
    const std::shared_ptr<platform::bones::Factory>& factory() const { return mFactory; }

    static inline const std::string NAME = "undefined";

protected:
    void afterLoadImageComplete() override;
    void onLoadXMLComplete() override;

    // The factory over the window's texture, the atlas XML and the skeleton;
    // null, and the reason, when the atlas cannot be made.
    virtual std::shared_ptr<platform::bones::Factory> makeFactory(
        const std::shared_ptr<platform::display::Texture>& texture, const pugi::xml_document& atlasXML,
        const std::shared_ptr<const platform::bones::SkeletonData>& skeleton, std::string& error) = 0;
    // Last touches on a created object, before it is placed.
    virtual void configure(display::OBones& bones) { (void)bones; }

    // Device pixels per design unit of the application.
    static double applicationScale();
    // A factory of the runtime's display tree holding the skeleton and an
    // atlas of the texture, both under NAME, at one scale.
    static std::shared_ptr<platform::bones::Factory> atlasFactory(
        const std::shared_ptr<platform::display::Texture>& texture, const pugi::xml_document& atlasXML,
        const std::shared_ptr<const platform::bones::SkeletonData>& skeleton, double scale, std::string& error);

    std::shared_ptr<format::NodeBones> mNodeBones;

private:
    static constexpr int STATE_INIT = 0;
    static constexpr int STATE_TEXTURE_LOADED = 1;
    static constexpr int STATE_TEXTURE_XML_LOADED = 2;
    static constexpr int STATE_ANIMATION_XML_LOADED = 3;

    void textureLoaded();
    void loadTextureXML();
    void loadAnimationXML();
    void parseSkeleton();
    // The window's texture under the key; when the window's atlases hold
    // none (the base texture seam builds none), one made of the raster data.
    std::shared_ptr<platform::display::Texture> findTexture();

    int mState = STATE_INIT;
    std::shared_ptr<pugi::xml_document> mTextureXML;
    std::shared_ptr<pugi::xml_document> mAnimationXML;
    std::shared_ptr<const platform::bones::SkeletonData> mSkeleton;
    std::shared_ptr<platform::bones::Factory> mFactory;
};

}  // namespace engine::description::resourse
