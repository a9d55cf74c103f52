/*
 * Covers the screen while another one is prepared, in one of two modes chosen by show(). The coin
 * mode is animated by hand in advanceTime(), which the juggler calls once init() has registered
 * the window. The clouds mode plays a skeletal clip and waits for its COMPLETE event, and both
 * closing and opening end in onCloudsComplete(), which passes control to the stored callback.
 * There is one callback slot, so a new cloud movement replaces the callback of the one before.
 */
#include "game/windows/OWLoading.h"

#include <numbers>

#include "engine/animation/Juggler.h"
#include "engine/core/OApplication.h"
#include "engine/display/OBonesEvent.h"
#include "engine/errors/OError.h"
#include "engine/events/Listener.h"
#include "engine/events/OTouchEvent.h"
#include "game/edition/PlatformSpecific.h"
#include "gui/GuiMaker.h"

namespace game::windows {

using edition::PlatformSpecific;
using engine::core::OApplication;

namespace {
constexpr double kDegree = std::numbers::pi / 180;

void setShown(platform::display::DisplayObject* d, bool on) {
    if (!d) return;
    d->setVisible(on);
    d->setTouchable(on);
}
}  // namespace

OWLoading::OWLoading(std::string window, int) : OWindow(std::move(window)) {}

void OWLoading::init() {
    OWindow::init();
    setShown(wellTxt.get().get(), false);
    setShown(loadingTxtWeb.get().get(), false);
    if (bg) {
        mBackground = gui::GuiMaker::getFullscreenBg(*bg);
        addChildAt(mBackground, 0);
    }
    // Moves the pivot to the middle so that the glow turns and pulses around its centre, then
    // shifts the position by the same half to keep it in place: an unscaled image 100 wide at x 40
    // gets pivot 50 and x 90.
    for (engine::display::OImage* blick : {blick1.get().get(), blick2.get().get()}) {
        if (!blick) continue;
        const double w = blick->width(), h = blick->height();
        blick->setPivotX(w / 2);
        blick->setPivotY(h / 2);
        blick->setX(blick->x() + w / 2);
        blick->setY(blick->y() + h / 2);
    }
    const double scale = OApplication::scale();
    if (coin) {
        coin->setPivotX(coin->width() / 2);
        coin->setPivotY(coin->height() / 2);
        const auto rect = PlatformSpecific::getScrollRect();
        const auto& vp = OApplication::viewPort();
        // The middle of the scroll rectangle is a screen position; taking off the viewport's
        // offset and the window's own position turns it into a child coordinate.
        coin->setX(rect.width / 2 - vp.globalX() - x());
        coin->setY(rect.height / 2 - vp.globalY() - y());
    } else if ((mLoader = gui::GuiMaker::getLoadingIcon())) {
        mLoader->setPivotX(mLoader->width() / 2);
        mLoader->setPivotY(mLoader->height() / 2);
        const auto& vp = OApplication::viewPort();
        mLoader->setX(vp.engineWidth() / 2 * scale - x());
        mLoader->setY(vp.engineHeight() / 2 * scale - y());
        addChild(mLoader);
    }
    if (clouds) {
        clouds->setVisible(false);
        // Only the loading screen advances the clouds: once a frame.
        clouds->setEnabled(false);
    }
    // shared_from_this() needs the window to be owned by a shared_ptr already, so init() can't be
    // run on a bare object.
    if (auto* juggler = OApplication::juggler())
        if (auto self = std::dynamic_pointer_cast<IAnimatable>(shared_from_this())) juggler->add(self);
}

void OWLoading::setCoinSet(bool on) {
    using D = platform::display::DisplayObject*;
    for (D d : std::initializer_list<D>{bg.get().get(), coin.get().get(), blick1.get().get(), blick2.get().get(),
                                        loadingTxt.get().get(), mBackground.get()})
        if (d) d->setVisible(on);
}

// mWaiting mirrors whether the listener is attached, so repeated calls with the same value do
// nothing and the handler is never added twice.
void OWLoading::waitForClouds(bool on) {
    if (!clouds || on == mWaiting) return;
    mWaiting = on;
    engine::events::Listener listener(this, &OWLoading::onCloudsComplete);
    if (on)
        clouds->addEventListener(engine::display::OBonesEvent::COMPLETE, listener);
    else
        clouds->removeEventListener(engine::display::OBonesEvent::COMPLETE, listener);
}

// The mode is checked before anything changes, so a throw leaves the screen as it was. The
// callback is taken only in clouds mode; coin mode covers the screen at once and returns without
// calling it.
void OWLoading::show(int mode, Callback callBack) {
    if (mode != MODE_DEFAULT && mode != MODE_CLOUDS) throw engine::OError("Неизвестный режим");
    mMode = mode;
    if (mode == MODE_DEFAULT) {
        setCoinSet(true);
        if (clouds) clouds->setVisible(false);
        return;
    }
    setCoinSet(false);
    mCallback = std::move(callBack);
    if (!clouds) {
        // Nothing to close: the screen counts as covered at once.
        onCloudsComplete();
        return;
    }
    clouds->setVisible(true);
    const double s = 0.5 + 0.1 + PlatformSpecific::cloudScale;
    clouds->setScaleX(s);
    clouds->setScaleY(s);
    // With a zero correction the clouds stand at (-511, -176), and with a cloudScale of 0 they are
    // drawn at 0.6 of their size.
    clouds->setPrX(-386 - (125 + PlatformSpecific::cloudPosKorrect.x));
    clouds->setPrY(-76 - (100 + PlatformSpecific::cloudPosKorrect.y));
    mShow = true;
    // Listening starts before the clip does, so its COMPLETE can't slip by.
    waitForClouds(true);
    clouds->playFrom("show");
}

// In coin mode, or without clouds, there is nothing to open and the callback runs before hide()
// returns. Callers must be ready for both the immediate and the delayed call.
void OWLoading::hide(Callback callBack) {
    if (mMode == MODE_DEFAULT || !clouds) {
        if (callBack) callBack();
        return;
    }
    mCallback = std::move(callBack);
    mShow = false;
    setShown(wellTxt.get().get(), false);
    setShown(loadingTxtWeb.get().get(), false);
    waitForClouds(true);
    clouds->playFrom("hide");
}

void OWLoading::onCloudsComplete() {
    waitForClouds(false);
    // mShow tells which clip has ended: wellTxt appears only after the clouds have closed, not
    // after they have opened.
    if (wellTxt && mShow) {
        wellTxt->setVisible(true);
        wellTxt->setTouchable(PlatformSpecific::isMoreGamesMouseEnabled());
    }
    if (loadingTxtWeb) loadingTxtWeb->setVisible(true);
    // The slot is emptied before the call because the callback may itself call hide() or
    // dispose(). Clearing it afterwards would wipe a callback that was just stored.
    Callback call = std::move(mCallback);
    mCallback = {};
    if (call) call();
}

void OWLoading::advanceTime(double time) {
    if (isDisposed()) return;
    if (mMode == MODE_DEFAULT) {
        // Steps are per call and ignore the elapsed time: the first glow turns by 12.5 degrees,
        // the second by 10 and the loader by 5.
        if (blick1) blick1->setRotation(blick1->rotation() + mRotationStep * 2.5 * kDegree);
        if (blick2) blick2->setRotation(blick2->rotation() + mRotationStep * 2 * kDegree);
        platform::display::DisplayObject* blicks[2] = {blick1.get().get(), blick2.get().get()};
        for (int i = 0; i < 2; ++i) {
            if (!blicks[i]) continue;
            // Turns the pulse round at its ends. From 1 the step becomes -0.15 and the scale runs
            // 0.85, 0.70 and so on down to about -0.05, where the step turns positive and gives
            // 0.10. Testing the direction as well keeps a value still past the limit from being
            // turned back again.
            if ((mBlickScale[i] < 0 && mBlickStep[i] < 0) || (mBlickScale[i] >= 1 && mBlickStep[i] > 0))
                mBlickStep[i] = -mBlickStep[i];
            mBlickScale[i] += mBlickStep[i];
            blicks[i]->setScaleX(mBlickScale[i]);
            blicks[i]->setScaleY(mBlickScale[i]);
        }
        if (mLoader) mLoader->setRotation(mLoader->rotation() + mRotationStep * kDegree);
    } else if (clouds && clouds->visible()) {
        clouds->advanceTime(time);
    }
}

void OWLoading::onTap(engine::events::OTouchEvent& event) {
    if (wellTxt && event.target() == wellTxt.get().get()) PlatformSpecific::navToURL(0);
}

void OWLoading::dispose() {
    if (isDisposed()) return;
    // Has to come before the base dispose, while the clouds resource can still be reached to
    // detach the listener.
    waitForClouds(false);
    if (auto* juggler = OApplication::juggler())
        if (auto self = std::dynamic_pointer_cast<IAnimatable>(weak_from_this().lock())) juggler->remove(self);
    if (mBackground) mBackground->removeFromParent();
    mBackground.reset();
    // A callback still waiting for the clouds is dropped here and will not be called.
    mCallback = {};
    OWindow::dispose();
}

}  // namespace game::windows
