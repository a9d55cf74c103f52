/*
 * Gathers the resources of one window and passes their raster data to WindowTextures under the
 * screen's name. The constructor starts the loading; prepare() files data only when flushes()
 * holds, and otherwise flush() just calls the success callback.
 */
#include "engine/description/resourse/ResourseScreen.h"

#include "engine/description/resourse/WindowTextures.h"

namespace engine::description::resourse {

ResourseScreen::ResourseScreen(std::shared_ptr<format::NodeScreen> node, bool preload, bool proxy)
    : ResoursePreloader(node, preload, false, proxy), mScreen(std::move(node)) {
    if (mScreen) {
        mName = mScreen->name;
        variables = mScreen->variables;
    }
    // Must come after variables is set, since build() creates the children from that list.
    build();
}

bool ResourseScreen::flushes() const { return mScreen && !mScreen->variables.empty() && !mScreen->abstract; }

void ResourseScreen::init() {
    if (mScreen) WindowTextures::current().initWindow(mName, mScreen->async);
}

void ResourseScreen::prepare() {
    // Set even when nothing is filed, so isPrepared() tells that the step ran, not that there was
    // data.
    mPrepared = true;
    if (!flushes()) return;
    for (const auto& child : resourses())
        if (child) child->prepare();
}

void ResourseScreen::flush(std::function<void()> callBack, std::function<void()> callBackError) {
    if (!flushes()) {
        if (callBack) callBack();
        return;
    }
    prepare();
    WindowTextures::current().flush(mName, std::move(callBack), std::move(callBackError));
}

double ResourseScreen::percentLoaded() { return flushes() ? WindowTextures::current().getPercentLoaded(mName) : 1; }

}  // namespace engine::description::resourse
