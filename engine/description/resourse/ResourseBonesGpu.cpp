#include "engine/description/resourse/ResourseBonesGpu.h"

#include "platform/bones/Factory.h"

namespace engine::description::resourse {

std::shared_ptr<platform::bones::Factory> ResourseBonesGpu::makeFactory(
    const std::shared_ptr<platform::display::Texture>& texture, const pugi::xml_document& atlasXML,
    const std::shared_ptr<const platform::bones::SkeletonData>& skeleton, std::string& error) {
    // An atlas texture measures xmlScale / application scale, whether it was
    // built now or read from the atlas cache; either way the texture's own
    // scale over its atlas scale is 1 / the application scale.
    const double scale = 1 / applicationScale();
    return atlasFactory(texture, atlasXML, skeleton, scale, error);
}

}  // namespace engine::description::resourse
