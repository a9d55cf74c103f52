/*
 * Makes the armature's factory at 1 / the application scale, whatever the texture's size, and sets
 * the node's smoothing on the slots' pictures.
 */
#include "engine/description/resourse/ResourseBonesNative.h"

#include "engine/display/OBones.h"
#include "platform/bones/Factory.h"
#include "platform/bones/Slot.h"
#include "platform/display/Image.h"

namespace engine::description::resourse {

std::shared_ptr<platform::bones::Factory> ResourseBonesNative::makeFactory(
    const std::shared_ptr<platform::display::Texture>& texture, const pugi::xml_document& atlasXML,
    const std::shared_ptr<const platform::bones::SkeletonData>& skeleton, std::string& error) {
    const double scale = 1 / applicationScale();
    return atlasFactory(texture, atlasXML, skeleton, scale, error);
}

void ResourseBonesNative::configure(display::OBones& bones) {
    // An empty smoothing leaves the pictures' own setting in place.
    if (!mNodeBones || mNodeBones->smoothing.empty()) return;
    // The cast gives null for an empty slot or another kind of display, which is passed over.
    for (const auto& slot : bones.getSlots())
        if (auto* image = dynamic_cast<platform::display::Image*>(slot->display().get()))
            image->setSmoothing(mNodeBones->smoothing);
}

}  // namespace engine::description::resourse
