#pragma once
#include "engine/description/resourse/ResourseBones.h"

namespace engine::description::resourse {

// The skeletal animation of the GPU display tree: every "bones" node is
// built by it. The factory's texture scale and the atlas's scale are one
// number, so that with OBones' display scale the armature shows in design
// units: the atlas picture's size (its XML's width and height) over the
// texture's, which is 1 / the application scale for a picture drawn at full
// size. A picture drawn smaller (a side cut to whole pixels, a picture shrunk
// to the texture limit) keeps its regions inside the texture.
class ResourseBonesGpu : public ResourseBones {
    O_CLASS(engine::description::resourse, ResourseBonesGpu)

public:
    using ResourseBones::ResourseBones;

    // The scale of an atlas over this texture; 1 / the application scale
    // when the XML gives no picture size.
    static double atlasScale(const platform::display::Texture& texture, const pugi::xml_document& atlasXML,
                             double applicationScale);

protected:
    std::shared_ptr<platform::bones::Factory> makeFactory(
        const std::shared_ptr<platform::display::Texture>& texture, const pugi::xml_document& atlasXML,
        const std::shared_ptr<const platform::bones::SkeletonData>& skeleton, std::string& error) override;
};

}  // namespace engine::description::resourse
