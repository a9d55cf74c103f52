#pragma once
#include "engine/description/resourse/ResourseBones.h"

namespace engine::description::resourse {

// The skeletal animation of the GPU display tree: every "bones" node is
// built by it. The factory's texture scale and the atlas's scale are both
// 1 / the application scale, so that with OBones' display scale the armature
// shows in design units.
class ResourseBonesGpu : public ResourseBones {
    O_CLASS(engine::description::resourse, ResourseBonesGpu)

public:
    using ResourseBones::ResourseBones;

protected:
    std::shared_ptr<platform::bones::Factory> makeFactory(
        const std::shared_ptr<platform::display::Texture>& texture, const pugi::xml_document& atlasXML,
        const std::shared_ptr<const platform::bones::SkeletonData>& skeleton, std::string& error) override;
};

}  // namespace engine::description::resourse
