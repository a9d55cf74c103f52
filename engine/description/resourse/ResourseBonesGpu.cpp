/*
 * Works out the one scale an armature's factory is made with, the declared size of the atlas
 * picture over the size of the texture held, and passes it on to the inherited atlasFactory.
 */
#include "engine/description/resourse/ResourseBonesGpu.h"

#include <algorithm>
#include <cmath>

#include "platform/bones/Factory.h"
#include "platform/display/Texture.h"

namespace engine::description::resourse {

namespace {

// Turns a missing, negative, infinite or NaN attribute into 0, so the caller has one value to test
// for no usable size.
double positive(const pugi::xml_attribute& a) {
    const double v = a ? a.as_double() : 0;
    return std::isfinite(v) && v > 0 ? v : 0;
}

}  // namespace

double ResourseBonesGpu::atlasScale(const platform::display::Texture& texture, const pugi::xml_document& atlasXML,
                                    double applicationScale) {
    const double fallback = 1 / applicationScale;
    const pugi::xml_node root = atlasXML.document_element();
    const double pictureW = positive(root.attribute("width")), pictureH = positive(root.attribute("height"));
    const double textureW = texture.width(), textureH = texture.height();
    if (!pictureW || !pictureH || !(textureW > 0) || !(textureH > 0)) return fallback;
    // The larger ratio keeps every region inside a side that was cut short.
    const double scale = std::max(pictureW / textureW, pictureH / textureH);
    // A 1000 x 500 picture held in a 500 x 249 texture has the ratios 2 and about 2.008; the
    // second is returned.
    return std::isfinite(scale) && scale > 0 ? scale : fallback;
}

std::shared_ptr<platform::bones::Factory> ResourseBonesGpu::makeFactory(
    const std::shared_ptr<platform::display::Texture>& texture, const pugi::xml_document& atlasXML,
    const std::shared_ptr<const platform::bones::SkeletonData>& skeleton, std::string& error) {
    // Without a texture there is nothing to measure.
    const double scale = texture ? atlasScale(*texture, atlasXML, applicationScale()) : 1 / applicationScale();
    return atlasFactory(texture, atlasXML, skeleton, scale, error);
}

}  // namespace engine::description::resourse
