#include "engine/description/resourse/ResourseMovie.h"

#include "engine/core/OApplication.h"
#include "engine/description/format/NodeMovie.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/utils/Log.h"

namespace engine::description::resourse {

ResourseMovie::ResourseMovie(std::shared_ptr<format::NodeAbstract> node, bool preload, bool autoPrepare)
    : ResoursePreloader(node, preload, autoPrepare) {
    auto movie = std::dynamic_pointer_cast<format::NodeMovie>(node);
    if (movie && !movie->frames.empty()) {
        mFrameList = true;
        for (const auto& frame : movie->frames) variables.push_back(frame);
    } else {
        mMultiFrame = true;
        ignoreMultiPreloader = true;
    }
}

void ResourseMovie::build() {
    if (!mNodeDisplay || WindowTextures::current().isWindowCached(screenName())) return;
    if (mFrameList) {
        ResoursePreloader::build();
        return;
    }
    buildStarted = true;
    if (!mNodeDisplay->skip) loadImage(mNodeDisplay->source, mNodeDisplay->priority);
}

std::vector<FileLoader::Bitmap> ResourseMovie::frames() const {
    if (const auto* filed = WindowTextures::current().getData(screenName(), key()); filed && !filed->empty())
        return *filed;
    std::vector<Bitmap> out;
    if (mFrameList) {
        for (const auto& child : resourses())
            if (child && child->dataImage && !child->dataImage->empty()) out.push_back(child->dataImage->front());
    } else if (dataImage) {
        out = *dataImage;
    }
    return out;
}

void ResourseMovie::prepare() {
    if (!mNodeDisplay || mNodeDisplay->skip) return;
    WindowTextures& textures = WindowTextures::current();
    const std::string k = key();
    if (textures.isWindowCached(screenName()) || textures.hasTexture(screenName(), k) ||
        textures.getData(screenName(), k))
        return;
    auto list = frames();
    if (!list.empty()) textures.addData(screenName(), std::move(list), k);
}

std::any ResourseMovie::create() {
    auto node = std::dynamic_pointer_cast<format::NodeMovie>(mNode);
    auto list = node ? frames() : std::vector<Bitmap>{};
    if (list.empty()) {
        utils::Log::e("Изображение с id: " + id() + " не было создано.");
        return {};
    }
    const double fps = node->fps > 0 ? node->fps : core::OApplication::frameRate();
    auto movie = std::make_shared<display::OFrameAnimation>(std::move(list), fps);
    applyDisplayParams(*movie);
    if (mFrameList) {
        for (int i = 0; i < static_cast<int>(node->frames.size()) && i < movie->totalFrames(); ++i)
            movie->setFrameDuration(i, node->frames[i]->dur / fps);
    }
    return std::shared_ptr<platform::display::DisplayObject>(movie);
}

void ResourseMovie::dispose() {
    if (mNodeDisplay) WindowTextures::current().disposeData(screenName(), key());
    ResoursePreloader::dispose();
}

}  // namespace engine::description::resourse
