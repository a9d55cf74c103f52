// The level screen's win sequence: the coin flies to the middle, rays turn
// behind it, coins burst, both fly off the top and the results screen opens.
#include <cmath>

#include "engine/core/OApplication.h"
#include "engine/media/OSoundManager.h"
#include "game/Kestrune.h"
#include "game/objects/OPanelBlick.h"
#include "game/objects/ORayAnim.h"
#include "game/particles/GameParticleSystem.h"
#include "game/windows/OWGameMain.h"
#include "game/windows/OWResults.h"
#include "platform/particles/ParticleSystem.h"

namespace game::windows {

using engine::core::OApplication;

namespace {
double S() { return OApplication::scale(); }
}  // namespace

// Locks the screen and starts both flights; x and y are the pixel position the coin sets out from.
// mWon lets only the first call through, so a second win report can't restart the tweens.
void OWGameMain::animateResults(double x, double y, bool allCrushed) {
    if (mWon) return;
    mWon = true;
    if (!allCrushed) {
        if (mStars[1]) mStars[1]->setVisible(false);
        if (mStars[2]) mStars[2]->setVisible(false);
    }
    if (mBtnPause) mBtnPause->setTouchable(false);
    if (mBtnUndo) mBtnUndo->setTouchable(false);
    if (mPanelUp) animatePanel();
    if (mHandle) mHandle->setTouchable(false);
    mSwiping = false;
    disableTouches(true, true);

    // Device pixels in the screen's space (the design origin).
    const double vx = OApplication::viewPort().globalX(), vy = OApplication::viewPort().globalY();
    // The device's middle minus the viewport offset: a device 800 wide with an offset of 80 gives
    // 400 - 80 = 320.
    const double halfW = deviceWidth() / 2 - vx, halfH = deviceHeight() / 2 - vy;
    const double s = std::floor(61 * S());
    if (mCoins) {
        mCoins->setVisible(true);
        mCoins->setWidth(s);
        mCoins->setHeight(s);
        mCoins->setX(x - s + 8 * S());
        mCoins->setY(y + 56 * S());
        mCoinTween = std::make_shared<engine::animation::Tween>(mCoins, 1.0, "easeIn");
        const double sx = mCoins->scaleX(), sy = mCoins->scaleY();
        (void)sx, (void)sy;
        // The size set above forced the coin to s, so running both scales to 1 brings it to its
        // natural size in flight.
        mCoinTween->animate("scaleX", 1);
        mCoinTween->animate("scaleY", 1);
        mCoinTween->moveTo(halfW - s - 1.6 * s, halfH - 2.7 * s);
        // The window owns the tween and the tween owns this callback, so a shared pointer captured
        // here would keep the window alive in a cycle.
        std::weak_ptr<OWGameMain> weak = std::static_pointer_cast<OWGameMain>(shared_from_this());
        mCoinTween->setOnComplete([weak] {
            if (auto self = weak.lock()) self->onCoinFlightComplete();
        });
    }
    if (mGetCoin) {
        addChild(mGetCoin);
        mGetCoin->setVisible(true);
        mGetCoin->setAlpha(0.2);
        mSkeletonTween = std::make_shared<engine::animation::Tween>(mGetCoin, 1.0, "easeIn");
        mSkeletonTween->moveTo(halfW, halfH);
        mSkeletonTween->fadeTo(1);
    }
    // Added after mGetCoin so that the coin is drawn in front of it.
    if (mCoins) addChild(mCoins);
}

void OWGameMain::onCoinFlightComplete() {
    if (mGetCoin) mGetCoin->playFrom("getCoin3");
    mEffectRunning = true;
    mEffectTimer = 0;
    if (mCoins) {
        if (auto r = ray.get()) {
            mRays = std::make_shared<objects::ORayAnim>(r);
            mRays->setX(mCoins->x() + mCoins->width() / 2);
            mRays->setY(mCoins->y() + mCoins->width() / 2);
            mRays->setTouchable(false);
            // Taking the coin's own index pushes the coin one place up, which leaves the rays
            // directly behind it.
            addChildAt(mRays, getChildIndex(mCoins.get()));
        }
    }
    engine::media::OSoundManager::play("getCoin");
    mParticles = std::make_shared<particles::GameParticleSystem>(particles::GameParticleSystem::getCoinParticleType);
    mParticles->setTouchable(false);
    addChild(mParticles);
    if (mCoins) {
        // Pixels to whole design units, 30% in from the coin's corner: x 200, width 100 and scale
        // 2 give (200 + 30) / 2 = 115.
        const int ex = static_cast<int>((mCoins->x() + 0.3 * mCoins->width()) / S());
        const int ey = static_cast<int>((mCoins->y() + 0.3 * mCoins->width()) / S());
        if (auto effect = mParticles->playParticle("sysGetCoins", ex, ey, 1)) mEffects.push_back(effect);
    }
}

void OWGameMain::stepWin(double time) {
    if (mCoinTween && mCoins && mCoins->visible()) {
        // The local copy keeps the tween alive while it runs, even if its completion callback
        // leads to the member being replaced or released.
        auto t = mCoinTween;
        t->advanceTime(time);
    }
    if (mSkeletonTween && mGetCoin && mGetCoin->visible()) {
        auto t = mSkeletonTween;
        t->advanceTime(time);
    }
    if (mRays) mRays->advanceTime(time);
    // The exit waits until mEffectTimer has passed 1.6, and mExitStarted makes it begin once;
    // without that flag each later step would build the tweens anew.
    if (!mEffectRunning || mExitStarted || mEffectTimer <= 1.6) return;
    mExitStarted = true;
    if (mRays) mRays->fadeOut();
    const double vx = OApplication::viewPort().globalX();
    const double halfW = deviceWidth() / 2 - vx;
    // The visible top lies at -globalY here, so with scale 1 and an offset of 40 the target of
    // -580 is 540 above it.
    const double exitY = -500 * S() - 2 * OApplication::viewPort().globalY();
    if (mCoins) {
        mCoinTween = std::make_shared<engine::animation::Tween>(mCoins, 1.0, "easeIn");
        mCoinTween->moveTo(halfW + 0.1 * mCoins->width(), exitY);
        mCoinTween->fadeTo(0.3);
    }
    // The results wait on this flight, not on the coin's; with no mGetCoin they open at once.
    if (mGetCoin) {
        mSkeletonTween = std::make_shared<engine::animation::Tween>(mGetCoin, 1.0, "easeIn");
        mSkeletonTween->moveTo(halfW, exitY);
        mSkeletonTween->fadeTo(0.3);
        std::weak_ptr<OWGameMain> weak = std::static_pointer_cast<OWGameMain>(shared_from_this());
        mSkeletonTween->setOnComplete([weak] {
            if (auto self = weak.lock()) self->onExitFlightComplete();
        });
    } else {
        onExitFlightComplete();
    }
}

void OWGameMain::onExitFlightComplete() {
    if (mHandedOver) return;
    mHandedOver = true;
    if (auto* app = Kestrune::current()) app->openWindow<OWResults>();
}

}  // namespace game::windows
