#include "engine/description/resourse/ResourseImage.h"

#include "engine/description/resourse/WindowTextures.h"
#include "engine/display/OImage.h"
#include "engine/utils/Log.h"

namespace engine::description::resourse {

void ResourseImage::build() {
    if (!mNodeDisplay || mNodeDisplay->skip || WindowTextures::current().isWindowCached(screenName())) return;
    loadImage(mNodeDisplay->source, mNodeDisplay->priority);
}

void ResourseImage::prepare() {
    if (!mNodeDisplay || mNodeDisplay->skip) return;
    WindowTextures& textures = WindowTextures::current();
    const std::string k = key();
    if (textures.isWindowCached(screenName()) || textures.hasTexture(screenName(), k) ||
        textures.getData(screenName(), k))
        return;
    if (dataImage && !dataImage->empty()) textures.addData(screenName(), {dataImage->front()}, k);
}

const FileLoader::Bitmap* ResourseImage::picture() {
    if (const auto* filed = WindowTextures::current().getData(screenName(), key()); filed && !filed->empty())
        return &filed->front();
    if (dataImage && !dataImage->empty()) return &dataImage->front();
    return nullptr;
}

std::any ResourseImage::create() {
    const Bitmap* bitmap = mNodeDisplay ? picture() : nullptr;
    if (!bitmap) {
        utils::Log::e("Изображение с id: " + id() + " не было создано.");
        return {};
    }
    auto image = std::make_shared<display::OImage>(*bitmap);
    applyDisplayParams(*image);
    return std::shared_ptr<platform::display::DisplayObject>(image);
}

void ResourseImage::dispose() {
    if (mNodeDisplay) WindowTextures::current().disposeData(screenName(), key());
    ResourseDisplay::dispose();
}

}  // namespace engine::description::resourse
