/*
 * Builds a frame animation either from one source that holds all the frames or from child
 * resources that give one picture each. The constructor picks the mode, build() loads, prepare()
 * files the bitmaps with WindowTextures, and create() makes the OFrameAnimation from the atlas
 * textures or, failing those, from the bitmaps. mFiled carries the list positions from prepare()
 * to create(), so durations still match when some frames failed to load.
 */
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
        return;
    }
    // An animation of its own source shows every frame of the symbol; the
    // list that owns a frame makes it one picture (adoptChild).
    mMultiFrame = true;
    // The variables list stays empty here, so mKept is never set; this flag makes isBuildDone()
    // ask ResourseDisplay about the movie's own picture instead of returning true at once.
    ignoreMultiPreloader = true;
}

// ResoursePreloader::build() calls this before it builds the child, so the flag is in place when
// the child's image load starts.
void ResourseMovie::adoptChild(ResourseAbstract& child) {
    if (auto* frame = dynamic_cast<ResourseMovie*>(&child); frame && mFrameList) frame->mMultiFrame = false;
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

std::vector<FileLoader::Bitmap> ResourseMovie::frames(std::vector<std::size_t>* positions) const {
    if (const auto* filed = WindowTextures::current().getData(screenName(), key()); filed && !filed->empty()) {
        if (positions) *positions = mFiled;
        return *filed;
    }
    std::vector<Bitmap> out;
    if (positions) positions->clear();
    if (mFrameList) {
        // A frame whose picture failed has no place among the frames.
        for (std::size_t i = 0; i < resourses().size(); ++i) {
            auto* child = dynamic_cast<ResourseDisplay*>(resourses()[i].get());
            const Bitmap* picture = child ? child->picture() : nullptr;
            // With three frames of which the second failed, out gets two pictures and positions
            // becomes 0, 2.
            if (!picture) continue;
            out.push_back(*picture);
            if (positions) positions->push_back(i);
        }
    } else if (dataImage) {
        out = *dataImage;
    }
    return out;
}

void ResourseMovie::prepare() {
    if (!mayFile()) return;
    auto list = frames(&mFiled);
    if (!list.empty()) WindowTextures::current().addData(screenName(), std::move(list), key());
}

std::any ResourseMovie::create() {
    auto node = std::dynamic_pointer_cast<format::NodeMovie>(mNode);
    if (!node) return {};
    const double fps = node->fps > 0 ? node->fps : core::OApplication::frameRate();
    std::vector<std::size_t> positions;
    std::shared_ptr<display::OFrameAnimation> movie;
    try {
        display::OFrameAnimation::Textures textures;
        if (auto entry = texture()) {
            if (entry->isFrameList)
                textures = entry->frames;
            else if (entry->texture)
                textures = {entry->texture};
        }
        if (!textures.empty()) {
            positions = mFiled;
            // The atlas holds the pixels now.
            disposeDataImage();
            movie = std::make_shared<display::OFrameAnimation>(std::move(textures), fps);
        } else if (auto list = frames(&positions); !list.empty()) {
            movie = std::make_shared<display::OFrameAnimation>(std::move(list), fps);
        }
    } catch (const std::exception& e) {
        utils::Log::e(e.what());
        movie.reset();
    }
    if (!movie) {
        utils::Log::e("Изображение с id: " + id() + " не было создано.");
        return {};
    }
    applyDisplayParams(*movie);
    if (mFrameList) {
        // No positions are known when this object filed nothing itself, as after build() returned
        // early for a cached window; picture i is then taken to be frame i.
        if (positions.empty())
            for (std::size_t i = 0; i < node->frames.size(); ++i) positions.push_back(i);
        // Picture i takes the dur of the frame it came from: with positions 0, 2 the second
        // picture uses frames[2], and a dur of 3 at 24 fps gives 0.125 seconds.
        for (std::size_t i = 0; i < positions.size() && static_cast<int>(i) < movie->totalFrames(); ++i)
            if (positions[i] < node->frames.size())
                movie->setFrameDuration(static_cast<int>(i), node->frames[positions[i]]->dur / fps);
    }
    // std::any_cast needs the exact stored type, so the pointer is converted to the base class
    // before it is stored.
    return std::shared_ptr<platform::display::DisplayObject>(movie);
}

void ResourseMovie::disposeDataImage() {
    ResoursePreloader::disposeDataImage();
    for (const auto& child : resourses())
        if (child) child->disposeDataImage();
}

void ResourseMovie::dispose() {
    if (mNodeDisplay) WindowTextures::current().disposeData(screenName(), key());
    ResoursePreloader::dispose();
}

}  // namespace engine::description::resourse
