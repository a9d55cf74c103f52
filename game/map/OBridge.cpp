/*
 * Shows a bridge's closed or open picture and runs the star that pulses over it. setActiveStatus
 * places the star in a container that the bridge does not own, joins the juggler and starts the
 * first pulse. From then on the juggler's advanceTime drives the current tween, and each finished
 * tween starts the next in the other direction. deleteActiveStatus undoes all of this and dispose
 * begins with it. The bridge must be owned by a shared_ptr, since it hands itself to the juggler
 * through shared_from_this.
 */
#include "game/map/OBridge.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/OApplication.h"
#include "engine/display/DisplayHost.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/display/OSprite.h"

namespace game::map {

using engine::animation::Tween;

OBridge::OBridge(std::shared_ptr<engine::display::OFrameAnimation> res) : mArt(std::move(res)) {
    if (mArt) {
        addChild(mArt);
        mArt->stopAt(0);
    }
}

OBridge::~OBridge() = default;

void OBridge::setStatus(int status) {
    bridgeStatus = status;
    // Closed and openable bridges share frame 0; the star is what tells them apart.
    if (mArt) mArt->stopAt(status == STATUS_OPEN ? 1 : 0);
}

void OBridge::setActiveStatus(std::shared_ptr<platform::display::DisplayObject> star,
                              std::shared_ptr<engine::display::OSprite> container, double x, double y) {
    if (mStar) {
        // The container is held weakly, so it may already be gone; then there is nothing to detach
        // from.
        if (auto old = mStarContainer.lock()) old->removeChild(mStar.get());
        mStar.reset();
    }
    if (!star || !container) return;
    const double scale = engine::display::DisplayHost::scale();
    mStar = std::move(star);
    mStar->setX(x * scale);
    mStar->setY(y * scale);
    const double w = mStar->width(), h = mStar->height();
    // The pivot is in unscaled units, hence the division: width 80 at scale 0.5 gives pivot 80,
    // while the position moves by 40. The star then grows about its centre and its top-left stays
    // at (x, y).
    mStar->setPivotX(w / 2 / mStar->scaleX());
    mStar->setPivotY(h / 2 / mStar->scaleY());
    mStar->setX(mStar->x() + w / 2);
    mStar->setY(mStar->y() + h / 2);
    container->addChild(mStar);
    mStarContainer = container;
    // A second call with a new star must not add the bridge twice, or each tick would advance the
    // tween twice.
    if (!mOnJuggler) {
        if (auto* juggler = engine::core::OApplication::juggler()) {
            juggler->add(std::dynamic_pointer_cast<engine::animation::IAnimatable>(shared_from_this()));
            mOnJuggler = true;
        }
    }
    pulse(PULSE_SCALE);
}

void OBridge::pulse(double scale) {
    if (!mStar) return;
    mStarTween = std::make_shared<Tween>(mStar, PULSE_TIME);
    mStarTween->scaleTo(scale);
    // The bridge owns the tween and the tween owns this callback, so a strong pointer here would
    // keep the bridge alive forever.
    std::weak_ptr<OBridge> weak = std::dynamic_pointer_cast<OBridge>(shared_from_this());
    mStarTween->setOnComplete([weak, scale] {
        if (auto self = weak.lock()) self->pulse(scale == 1 ? PULSE_SCALE : 1);
    });
}

void OBridge::advanceTime(double time) {
    if (mStarTween) {
        // The completion callback replaces mStarTween during this call; the local copy keeps the
        // running tween alive until it returns.
        auto tween = mStarTween;
        tween->advanceTime(time);
    }
}

void OBridge::leaveJuggler() {
    if (!mOnJuggler) return;
    mOnJuggler = false;
    if (auto* juggler = engine::core::OApplication::juggler())
        juggler->remove(std::dynamic_pointer_cast<engine::animation::IAnimatable>(shared_from_this()));
}

void OBridge::deleteActiveStatus() {
    // Clearing the callback first means a tween still held elsewhere cannot start another pulse.
    if (mStarTween) mStarTween->setOnComplete({});
    mStarTween.reset();
    if (mStar) {
        if (auto container = mStarContainer.lock()) container->removeChild(mStar.get());
        mStar->dispose();
        mStar.reset();
    }
    leaveJuggler();
}

void OBridge::dispose() {
    deleteActiveStatus();
    if (mArt) mArt->dispose();
    mArt.reset();
    circle = engine::utils::Circle();
    objects::OSpriteSilent::dispose();
}

}  // namespace game::map
