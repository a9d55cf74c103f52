/*
 * Runs the root of the display tree: it clears the background, draws the children and puts the
 * native layer on top. Window frames and captured images share draw() and differ in the target set
 * up around it. Without a renderer, render() does nothing and capture() gives an empty bitmap.
 * advanceTime() gathers its targets before it dispatches, so handlers do not change who is called
 * in that pass.
 */
#include "platform/display/Stage.h"

#include <cmath>
#include <vector>

#include "engine/events/OEvent.h"
#include "platform/display/NativeLayer.h"
#include "platform/display/Renderer.h"
#include "platform/display/TextureBase.h"

namespace platform::display {

using engine::events::OEnterFrameEvent;
using engine::events::OEvent;

Stage::Stage(int width, int height, std::uint32_t color)
    : mWidth(width > 0 ? width : 0), mHeight(height > 0 ? height : 0), mColor(color & 0xFFFFFF) {}

Stage::~Stage() = default;

void Stage::setStageSize(int width, int height) {
    if (width == mWidth && height == mHeight) return;
    mWidth = width > 0 ? width : 0;
    mHeight = height > 0 ? height : 0;
    dispatchEventWith(OEvent::RESIZE, false, Point{double(mWidth), double(mHeight)});
}

void Stage::setFrameRate(double fps) {
    // Written as a negated test so that NaN is turned away along with zero and negative rates.
    if (!(fps > 0) || fps == mFrameRate) return;
    mFrameRate = fps;
    if (mFrameRateHook) mFrameRateHook(fps);
}

void Stage::advanceTime(double seconds) {
    std::vector<DisplayObject*> all;
    collectSubtree(all);
    std::vector<std::shared_ptr<engine::events::OEventDispatcher>> listeners;
    std::vector<DisplayObject*> targets;
    for (DisplayObject* o : all) {
        if (!o->hasEventListener(OEvent::ENTER_FRAME)) continue;
        targets.push_back(o);
        // Keeps the object alive until the pass ends, even if an earlier handler drops its last
        // other owner. An object that no shared pointer manages yields null here.
        listeners.push_back(o->weak_from_this().lock());
    }
    if (targets.empty()) return;
    OEnterFrameEvent event(OEvent::ENTER_FRAME, seconds);
    for (DisplayObject* o : targets) {
        event.reset(OEvent::ENTER_FRAME, false, seconds);
        o->dispatchEvent(event);
    }
}

void Stage::draw(Renderer& renderer) {
    renderer.clear(mColor, 1);
    renderChildren(renderer, 1);
    if (mNativeLayer) mNativeLayer->render(renderer, mWidth, mHeight);
}

void Stage::render() {
    if (!mRenderer) return;
    mRenderer->beginFrame();
    draw(*mRenderer);
    mRenderer->endFrame();
}

Bitmap Stage::capture() {
    if (!mRenderer || mWidth <= 0 || mHeight <= 0) return Bitmap();
    auto target = TextureBase::create(mRenderer->sdl(), mWidth, mHeight, true);
    if (!target) return Bitmap();
    mRenderer->beginTarget(target);
    draw(*mRenderer);
    // The pixels are read while the target is still in use, before endTarget().
    Bitmap out = mRenderer->readTarget();
    mRenderer->endTarget();
    return out;
}

bool Stage::savePng(const std::string& path) {
    Bitmap b = capture();
    return !b.empty() && b.savePng(path);
}

DisplayObject* Stage::hitTest(const Point& p, bool forTouch) {
    // The right and bottom edges lie outside: on a stage 800 wide, x = 799.5 can hit and x = 800
    // cannot.
    if (p.x < 0 || p.y < 0 || p.x >= mWidth || p.y >= mHeight) return nullptr;
    DisplayObject* hit = DisplayObjectContainer::hitTest(p, forTouch);
    return hit ? hit : this;
}

Rectangle Stage::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformBounds({0, 0, double(mWidth), double(mHeight)});
}

}  // namespace platform::display
