/*
 * Shows a hint bubble for one of three tutorial types, places it above or below the hinted spot
 * and, for two of the types, swings an arrow at it. make unpacks the loosely typed window
 * arguments, init lays the bubble out from the type, and advanceTime then moves the arrow around
 * the rest position that init recorded. A tap on the visible button runs the caller's callback and
 * closes the window. dispose lifts the darkening and reports statistics for two of the types.
 */
#include "game/windows/OWTutorialMatch3.h"

#include <cmath>

#include "engine/core/OApplication.h"
#include "platform/runtime/Runtime.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "game/Kestrune.h"
#include "game/libraries/OLCommon.h"
#include "game/windows/WindowText.h"
#include "gui/GuiMaker.h"
#include "service/statistics/StatisticHelper.h"

namespace game::windows {

namespace {
constexpr double ARROW_SWING = 0.8;

}  // namespace

OWTutorialMatch3::OWTutorialMatch3(std::string type, std::optional<platform::display::Rectangle> rect, double posY,
                                   Callback callback)
    : mType(std::move(type)), mRect(rect), mPosY(posY), mCallback(std::move(callback)) {}

std::shared_ptr<OWTutorialMatch3> OWTutorialMatch3::make(const Args& args) {
    std::string type = TYPE_TUTORIAL_MATCH3;
    std::optional<platform::display::Rectangle> rect;
    double posY = -1;
    Callback callback;
    if (!args.empty()) {
        // any_cast matches the stored type exactly, so a string literal, kept as const char*,
        // needs its own test beside std::string. An argument of another type leaves the default.
        if (auto* s = std::any_cast<std::string>(&args[0])) type = *s;
        if (auto* c = std::any_cast<const char*>(&args[0])) type = *c;
    }
    if (args.size() > 1)
        if (auto* r = std::any_cast<platform::display::Rectangle>(&args[1])) rect = *r;
    if (args.size() > 2 && args[2].has_value()) posY = engine::events::fromAny<double>(args[2]);
    if (args.size() > 3)
        if (auto* c = std::any_cast<Callback>(&args[3])) callback = *c;
    return engine::gui::OWindow::create<OWTutorialMatch3>(std::move(type), rect, posY, std::move(callback));
}

void OWTutorialMatch3::init() {
    OWPopUp::init();
    bg = gui::GuiMaker::getAlertBg(gui::GuiMaker::ALERT_BG, true, true);
    if (bg) {
        bg->setPrY(6);
        addChildAt(bg, 0);
    }
    btnAccept = libraries::OLCommon::getElement<engine::display::OButton>("btnAcceptAllert");
    if (btnAccept) {
        btnAccept->setText(text("strOk"));
        btnAccept->setPrX(97 + 135);
        btnAccept->setPrY(170);
        addChild(btnAccept);
    }
    const double s = engine::core::OApplication::scale();
    const double h = height();
    auto* stage = engine::core::OApplication::stage();
    const double stageH = stage ? stage->stageHeight() : 960 * s;
    auto hideFrame = [&] {
        // Hiding the button also turns off the tap path in onTap, so a window without its frame
        // has to be closed by other code.
        if (btnAccept) btnAccept->setVisible(false), btnAccept->setTouchable(false);
        if (bg) bg->setVisible(false);
        if (titleTxt) titleTxt->setVisible(false);
    };
    if (MessTxt) MessTxt->setText(text(mType == TYPE_TUTORIAL_MATCH3            ? "strMatch3Tutorial1"
                                       : mType == TYPE_TUTORIAL_MATCH3_SPECSTONE ? "strMatch3Tutorial2"
                                                                                 : "strMatch3Tutorial3"));
    const platform::display::Rectangle rect = mRect.value_or(platform::display::Rectangle{});
    showBlandedBlocker(true, mRect);
    if (mType == TYPE_TUTORIAL_MATCH3) {
        if (MessTxt) {
            MessTxt->setColor(0xFFFFFF);
            MessTxt->setFontSize(MessTxt->fontSize() + 3 * s);
        }
        hideFrame();
        // A spot in the lower half gets the bubble above it, otherwise below. With a stage height
        // of 960 and h of 200, posY 700 gives 420 and posY 300 gives 340.
        setY(mPosY > stageH / 2 ? mPosY - 1.4 * h : mPosY + 0.2 * h);
    } else if (mType == TYPE_TUTORIAL_MATCH3_SPECSTONE) {
        if (mPosY > stageH / 2) {
            setY(mPosY - 1.7 * h);
            // The window's y must be set by now, since subtracting x() and y() turns screen pixels
            // into window ones. The arrow goes in at 0 first because its height is known only once
            // it exists; setPr then puts its tail 0.75 of that height above the rectangle, so the
            // tip reaches a quarter of it inside.
            addArrow((rect.x + 0.75 * rect.width - x()) / s, 0, -30, 180);
            if (mArrow) setPr(*mArrow, (rect.x + 0.75 * rect.width - x()) / s,
                              (rect.y - y() - 0.75 * mArrow->height()) / s);
        } else {
            setY(mPosY + 0.7 * h);
            addArrow((rect.x + 0.28 * rect.width - x()) / s, 0, 30, 0);
            if (mArrow) setPr(*mArrow, (rect.x + 0.28 * rect.width - x()) / s,
                              (rect.y - y() + 1.7 * mArrow->height()) / s);
        }
    } else {
        if (MessTxt) MessTxt->setColor(0xFFFFFF);
        hideFrame();
        setY(rect.y - h);
        addArrow((rect.x + rect.width / 2 - x()) / s, h / s, -30, 180);
    }
    // Read after the last setPr, because the place addArrow gives is provisional for one type.
    if (mArrow)
        if (auto* o = dynamic_cast<engine::display::IDisplayObject*>(mArrow.get())) mArrowY0 = o->prY();
}

void OWTutorialMatch3::addArrow(double x, double y, double dy, double rotation) {
    mArrow = libraries::OLCommon::getElementByID("strelka");
    if (!mArrow) return;
    auto* o = dynamic_cast<engine::display::IDisplayObject*>(mArrow.get());
    // Placed by the middle of its tail: the picture points up, and turned by
    // 180 degrees it hangs down from its place with the tip at the bottom.
    mArrow->setPivotX(mArrow->width() / 2 / std::max(1e-9, mArrow->scaleX()));
    // The height includes the scale, so dividing by it gives the picture's own units: 60 high at
    // scale 0.5 puts the pivot at 120. The floor of 1e-9 avoids a division by zero.
    mArrow->setPivotY(mArrow->height() / std::max(1e-9, mArrow->scaleY()));
    if (o) o->setPrRotation(rotation);
    setPr(*mArrow, x, y);
    mArrow->setTouchable(false);
    mArrowDy = dy;
    addChild(mArrow);
}

void OWTutorialMatch3::advanceTime(double time) {
    OWPopUp::advanceTime(time);
    // Tested after the base call, in case that disposed the window. The clock stands still while
    // the window is inactive, so the swing resumes where it stopped.
    if (isDisposed() || !mArrow || !active()) return;
    mArrowTime += time;
    // Linear swings there and back, ARROW_SWING seconds each.
    const double phase = std::fmod(mArrowTime, 2 * ARROW_SWING) / ARROW_SWING;
    // Folds the range 0 to 2 into a rise and a fall: at 1.2 seconds phase is 1.5 and k is 0.5, so
    // with mArrowDy of -30 the arrow is 15 units above its rest place.
    const double k = phase <= 1 ? phase : 2 - phase;
    if (auto* o = dynamic_cast<engine::display::IDisplayObject*>(mArrow.get())) o->setPrY(mArrowY0 + mArrowDy * k);
}

void OWTutorialMatch3::onTap(engine::events::OTouchEvent& event) {
    if (!btnAccept || event.target() != btnAccept.get() || !btnAccept->visible()) return;
    // The callback may close this window, so a copy of it and a strong pointer to the window are
    // held until the tap is handled.
    auto callback = mCallback;
    auto self = shared_from_this();
    if (callback) callback();
    if (auto* app = Kestrune::current()) app->closeWindow<OWTutorialMatch3>();
}

void OWTutorialMatch3::dispose() {
    if (isDisposed()) return;
    showBlandedBlocker(false);
    if (mType == TYPE_TUTORIAL_MATCH3)
        service::statistics::StatisticHelper::firstRunStoneSwipe();
    else if (mType == TYPE_TUTORIAL_MATCH3_BOMBBOOST)
        service::statistics::StatisticHelper::firstRunBombUse();
    if (mArrow) {
        mArrow->removeFromParent(true);
        mArrow.reset();
    }
    OWPopUp::dispose();
}

}  // namespace game::windows
