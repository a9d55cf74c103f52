#pragma once
#include <functional>
#include <memory>

#include "engine/description/format/NodeScreen.h"
#include "engine/description/resourse/ResoursePreloader.h"

namespace engine::description::resourse {

// Every resource of one window. Construction starts all of them loading; the
// window polls isBuildDone, then flushes the screen into its atlases and binds
// the children.
class ResourseScreen : public ResoursePreloader {
    O_CLASS(engine::description::resourse, ResourseScreen)

public:
    explicit ResourseScreen(std::shared_ptr<format::NodeScreen> node, bool preload = false, bool proxy = false);

    // Opens the window's entry with the texture library.
    void init();
    // Every child files its raster data.
    void prepare() override;
    bool isPrepared() const { return mPrepared; }
    // Builds the window's atlases; callBack at once when there is nothing to build.
    void flush(std::function<void()> callBack = {}, std::function<void()> callBackError = {});
    // The atlas progress; 1 for a screen without resources or an abstract one.
    double percentLoaded() override;

    const std::shared_ptr<format::NodeScreen>& screenNode() const { return mScreen; }

private:
    bool flushes() const;

    std::shared_ptr<format::NodeScreen> mScreen;
    std::string mName;
    bool mPrepared = false;
};

}  // namespace engine::description::resourse
