/*
 * Loads the node's source, files the first picture under the node's key and shows it through the
 * base class's createImage.
 */
#include "engine/description/resourse/ResourseImage.h"

#include "engine/description/resourse/WindowTextures.h"

namespace engine::description::resourse {

void ResourseImage::build() {
    // isBuildDone already reports a skipped node and a cached window as done, so neither waits for
    // a load.
    if (!mNodeDisplay || mNodeDisplay->skip || WindowTextures::current().isWindowCached(screenName())) return;
    loadImage(mNodeDisplay->source, mNodeDisplay->priority);
}

void ResourseImage::prepare() { fileFirstPicture(); }

std::any ResourseImage::create() { return createImage("Изображение с id: " + id() + " не было создано."); }

void ResourseImage::dispose() {
    if (mNodeDisplay) WindowTextures::current().disposeData(screenName(), key());
    ResourseDisplay::dispose();
}

}  // namespace engine::description::resourse
