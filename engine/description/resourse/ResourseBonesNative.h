#pragma once
#include "engine/description/resourse/ResourseBones.h"

namespace engine::description::resourse {

// The skeletal animation registered for "bones" by the type registry, which
// the engine boot displaces by ResourseBonesGpu. This runtime has one kind of
// display object, so its factory is made as the GPU member's; the slots'
// pictures take the node's smoothing.
class ResourseBonesNative : public ResourseBones {
    O_CLASS(engine::description::resourse, ResourseBonesNative)

public:
    using ResourseBones::ResourseBones;

protected:
    std::shared_ptr<platform::bones::Factory> makeFactory(
        const std::shared_ptr<platform::display::Texture>& texture, const pugi::xml_document& atlasXML,
        const std::shared_ptr<const platform::bones::SkeletonData>& skeleton, std::string& error) override;
    void configure(display::OBones& bones) override;
};

}  // namespace engine::description::resourse
