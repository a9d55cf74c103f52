/*
 * Runs a timed match-3 level around a board object that holds the rules. The board reports time
 * and gems through callbacks, while the window reads booster charges each frame and hands over
 * dragged boosters and mix requests. Setup goes init(), createField(), startGame(); the board
 * stays paused and hidden until next321go() has counted m321goCounter down from 4 to -1.
 * mSelectedBoostID and mSelectedBoost carry a drag from touch begin to touch end, and
 * advanceTime() heeds the former when it lights the glows. Design units and device pixels are both
 * in use, with the application scale as the factor between them.
 */
#include "game/windows/OWGameMatch3.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/animation/Juggler.h"
#include "engine/core/OApplication.h"
#include "engine/media/OSoundManager.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLField.h"
#include "game/windows/OWPause.h"
#include "gui/GuiMaker.h"
#include "platform/display/Framework.h"
#include "platform/display/Stage.h"

namespace game::windows {

using engine::display::OFrameAnimation;
using engine::display::OImage;
using engine::events::Listener;
using engine::events::OTouchEvent;
using platform::display::DisplayObject;

namespace {
void setPr(DisplayObject& d, double x, double y) {
    if (auto* o = dynamic_cast<engine::display::IDisplayObject*>(&d)) {
        o->setPrX(x);
        o->setPrY(y);
    }
}
double designX(const DisplayObject& d) {
    auto* o = dynamic_cast<const engine::display::IDisplayObject*>(&d);
    return o ? o->prX() : d.x() / engine::core::OApplication::scale();
}
double designY(const DisplayObject& d) {
    auto* o = dynamic_cast<const engine::display::IDisplayObject*>(&d);
    return o ? o->prY() : d.y() / engine::core::OApplication::scale();
}
}  // namespace

// 150 design units in whole pixels, cut rather than rounded: a scale of 0.75 gives 112. The scale
// must therefore be set before the window is made.
OWGameMatch3::OWGameMatch3() : BOOST_SIZE(static_cast<int>(150 * engine::core::OApplication::scale())) {}

std::shared_ptr<engine::gui::OWindow> OWGameMatch3::make(const engine::utils::Args&) {
    return engine::gui::OWindow::create<OWGameMatch3>();
}

// Indices run from 0 to 2 here and in coverOf(), but glow() counts from 1, hence the k + 1 and k -
// 1 at the calls.
std::shared_ptr<DisplayObject> OWGameMatch3::iconOf(int i) const {
    switch (i) {
        case 0: return boost1.get();
        case 1: return boost2.get();
        case 2: return boost3.get();
        default: return nullptr;
    }
}

std::shared_ptr<OFrameAnimation> OWGameMatch3::coverOf(int i) const {
    switch (i) {
        case 0: return closeBoost1.get();
        case 1: return closeBoost2.get();
        case 2: return closeBoost3.get();
        default: return nullptr;
    }
}

std::shared_ptr<DisplayObject> OWGameMatch3::glow(int k) const {
    auto it = res().find("appearance" + std::to_string(k));
    if (it == res().end()) return nullptr;
    if (auto* d = std::any_cast<std::shared_ptr<DisplayObject>>(&it->second)) return *d;
    return nullptr;
}

DisplayObject* OWGameMatch3::boostIcon(int index) const { return iconOf(index).get(); }
OFrameAnimation* OWGameMatch3::boostCover(int index) const { return coverOf(index).get(); }
DisplayObject* OWGameMatch3::boostGlow(int index) const { return glow(index + 1).get(); }

bool OWGameMatch3::shown() const { return visible(); }

void OWGameMatch3::init() {
    // The controls first: the board, built when the art library is ready, uses them.
    mGemsCounter = libraries::OLCommon::getElement<OImage>("gemsCounter");
    if (mGemsCounter) {
        setPr(*mGemsCounter, 20, 40);
        addChild(mGemsCounter);
    }
    if (gemsCounterTxt) addChild(gemsCounterTxt.get());
    btnPause = libraries::OLCommon::getElement<engine::display::OButton>("backMatch3");
    if (btnPause) {
        setPr(*btnPause, 548, 30);
        addChild(btnPause);
    }
    mix = libraries::OLCommon::getElement<engine::display::OButton>("mix");
    if (mix) {
        mix->setScaleX(mix->scaleX() * 1.25);
        mix->setScaleY(mix->scaleY() * 1.25);
        setPr(*mix, 498, 848);
        addChild(mix);
    }
    progressLine = libraries::OLCommon::getElement<OImage>("progressLineMatch3");
    if (progressLine) {
        setPr(*progressLine, 50, 807);
        // createField() takes this width as the full bar, so it has to be set before the board is
        // built.
        progressLine->setWidth(520 * engine::core::OApplication::scale());
        addChild(progressLine);
    }
    if (wick) {
        wick->setEnabled(false);
        addChild(wick.get());
    }
    if (timeTxt) addChild(timeTxt.get());
    // Hidden until startGame(); openPause() relies on this to tell that a pause has to be put off.
    setVisible(false);
    OWGameBase::init();
}

// The background covers the whole visible stage, the letterbox too: from the
// stage's top-left corner, enlarged evenly where it falls short.
void OWGameMatch3::coverStage() {
    if (!bg) return;
    auto& picture = *bg.get();
    auto* fw = platform::display::Framework::current();
    if (!fw || picture.width() <= 0 || picture.height() <= 0) return;
    const auto& vp = engine::core::OApplication::viewPort();
    const double w = fw->stage().stageWidth(), h = fw->stage().stageHeight();
    // The larger ratio wins and 1 is the floor, so the picture never shrinks and no edge stays
    // bare: 640x960 on a 768x1200 stage gives 1.2 and 1.25, hence 800x1200, with 32 spilling over
    // on the right.
    const double grow = std::max({1.0, w / picture.width(), h / picture.height()});
    picture.setWidth(picture.width() * grow);
    picture.setHeight(picture.height() * grow);
    picture.setX(-vp.globalX());
    picture.setY(-vp.globalY());
}

void OWGameMatch3::createField() {
    const double s = engine::core::OApplication::scale();
    const auto& vp = engine::core::OApplication::viewPort();
    if (auto* fw = platform::display::Framework::current()) fw->stage().setColor(0x002A4F);
    coverStage();
    if (bg_line) {
        auto& line = *bg_line.get();
        line.setVisible(true);
        // Stretched before the bands are made from it, so that both have the extra height for the
        // letterbox.
        line.setHeight(line.height() + vp.globalY());
        auto top = gui::GuiMaker::getDuet(line, 0, 0);
        auto bottom = gui::GuiMaker::getDuet(line, 0, 0, true);
        for (auto* band : {top.get(), bottom.get()}) band->setWidth(band->width() + 2 * vp.globalX());
        top->setX(-vp.globalX());
        top->setY(-vp.globalY());
        bottom->setX(-vp.globalX());
        // The lower edge lands at 960 * s + globalY, the foot of the visible stage: with scale 1,
        // offset 40 and a band 100 high, y is 900 and the edge 1000.
        bottom->setY(960 * s + vp.globalY() - bottom->height());
        addChildAt(bottom, bg ? 1 : 0);
        addChildAt(top, bg ? 1 : 0);
        line.setVisible(false);
    }

    auto* info = data::OGameInfo::current();
    field::rules::match3::BoardConfig config;
    config.pack = info ? info->currentPack() : 1;
    config.originX = FIELD_X;
    config.originY = FIELD_Y;
    config.scale = s;
    config.random = [] { return std::uniform_real_distribution<double>(0.0, 1.0)(Kestrune::random()); };
    // The current info is looked up at each call, so no stale pointer is kept; with none, a
    // tutorial counts as not yet seen and setting its flag does nothing.
    config.flags.get = [](const std::string& id) {
        auto* i = data::OGameInfo::current();
        return i && i->getLastMatch3TutorialStatus(id);
    };
    config.flags.set = [](const std::string& id) {
        if (auto* i = data::OGameInfo::current()) i->setLastMatch3TutorialStatus(id, true);
    };
    mFieldMatch3 = field::FieldBase::create<field::match3::FieldMatch3>(config);
    mField = mFieldMatch3;
    mEffectConatiner = std::make_shared<engine::display::OSprite>();
    mEffectConatiner->setTouchable(false);
    mFieldMatch3->setEffectContainer(mEffectConatiner);
    const double side = field::rules::match3::Board::COLS * field::rules::match3::Board::CELL;
    mFieldMatch3->setClipRect(platform::display::Rectangle{0, 0, side * s, side * s});
    mFieldMatch3->setTouchable(false);
    if (wick) wick->setVisible(false);
    // Nothing may run during the countdown; next321go() resumes the board at its end.
    mFieldMatch3->pause();
    mFieldMatch3->setPrX(FIELD_X);
    mFieldMatch3->setPrY(FIELD_Y);

    // The frame: background quarters, top and bottom panels, the board above them.
    int at = 1 + (bg_line ? 2 : 0);
    // Index of the next layer, past the background and its two bands: 3 with both, 2 without bg, 1
    // with bg alone, 0 with neither. Each panel that exists moves it up by one, so the board ends
    // up over them.
    if (!bg) at = std::max(0, at - 1);
    if (Kestrune::fieldBgMatch3) addChildAt(gui::GuiMaker::getQuartet(*Kestrune::fieldBgMatch3.get(), FIELD_X - 19, FIELD_Y - 19, -8, -8), at++);
    if (Kestrune::fieldPanel) addChildAt(gui::GuiMaker::getDuet(*Kestrune::fieldPanel.get(), FIELD_X - 19 + 53, FIELD_Y - 19 - 31), at++);
    if (Kestrune::fieldPanelBot)
        addChildAt(gui::GuiMaker::getDuet(*Kestrune::fieldPanelBot.get(), FIELD_X - 19 + 48, FIELD_Y - 19 + 624), at++);
    addChildAt(mFieldMatch3, at);
    // Last in, so effects are drawn over the board and the controls added so far.
    addChild(mEffectConatiner);

    for (int k = 1; k <= 3; ++k) {
        auto light = glow(k);
        if (!light) continue;
        // The pivot goes near the middle so the glow can spin in place, and the position moves by
        // the same distance to keep the picture where it was. Pivots are in unscaled units: a
        // width of 195 at scale 0.5 gives px = 100, a pivot of 200 and x + 100.
        const double px = light->width() / 1.95, py = light->height() / 1.95;
        light->setPivotX(px / std::max(1e-9, light->scaleX()));
        light->setPivotY(py / std::max(1e-9, light->scaleY()));
        light->setX(light->x() + px);
        light->setY(light->y() + py);
        light->setVisible(false);
        light->setTouchable(false);
        auto icon = iconOf(k - 1);
        if (auto clip = std::dynamic_pointer_cast<OFrameAnimation>(icon)) clip->stop(), clip->setCurrentFrame(0);
        if (auto cover = coverOf(k - 1)) cover->stop(), cover->setCurrentFrame(0);
        if (icon) {
            const double ix = designX(*icon) * s, iy = designY(*icon) * s;
            // A square in pixels that reaches past the icon's corner to the upper left: at scale 1
            // an icon at (100, 800) gives the corner (55, 762.5) and a side of 180.
            mFieldMatch3->setBoostRect({ix - 0.3 * BOOST_SIZE, iy - 0.25 * BOOST_SIZE, 1.2 * BOOST_SIZE, 1.2 * BOOST_SIZE});
        }
    }

    mBaseProgress = progressLine ? progressLine->width() : 0;
    mFieldMatch3->setGemsUpdate([this](int c, int t) { updateCollectedGems(c, t); });
    mFieldMatch3->setTimeUpdate([this](int t) { updateTime(t); }, LEVEL_TIME);

    mFieldMatch3->setVisible(false);
    // One above the first picture, because next321go() counts down before it looks.
    m321goCounter = 4;
}

void OWGameMatch3::startGame() {
    mStarted = true;
    OWGameBase::startGame();
    if (auto* app = Kestrune::current())
        app->addEventListener(OTouchEvent::TOUCH_BEGIN, Listener(this, &OWGameMatch3::touchBeginHandler));
    setVisible(true);
    if (auto* app = Kestrune::current()) app->closeLoading();
    setTimeout([this](const std::vector<std::any>&) { next321go(); }, ANIM_321GO_PAUSE_BEFORE);
}

// Each call shows one picture and books the next call: 3, 2, 1, 0 stand for three, two, one and
// go, and at -1 play begins. By the constants this takes 500 + 3 * (225 + 500 + 200) + 225 + 167 +
// 200 ms, about 3.9 seconds, plus frame rounding.
void OWGameMatch3::next321go() {
    --m321goCounter;
    if (m321goImage) m321goImage->removeFromParent();
    m321goImage.reset();
    if (m321goCounter >= 0) {
        const Res<OImage>* pictures[] = {&go, &one, &two, &three};
        auto image = pictures[m321goCounter]->get();
        if (!image) {
            setTimeout([this](const std::vector<std::any>&) { next321go(); }, ANIM_321GO_PAUSE_MIDDLE);
            return;
        }
        const double s = engine::core::OApplication::scale();
        m321goImage = image;
        image->setVisible(true);
        image->setAlpha(0.5);
        // Scale is put back to 1 before the size is read, since width() and height() include it
        // and the pivot is in unscaled units.
        image->setScaleX(1);
        image->setScaleY(1);
        image->setPrRotation(0);
        image->setPivotX(image->width() / 2);
        image->setPivotY(image->height() / 2);
        image->setScaleX(0.75);
        image->setScaleY(0.75);
        const double side = field::rules::match3::Board::COLS * field::rules::match3::Board::CELL;
        image->setX((FIELD_X + side / 2) * s);
        image->setY((FIELD_Y + side / 2) * s);
        addChild(image);
        const bool isGo = m321goCounter == 0;
        auto show = std::make_shared<engine::animation::Tween>(image, ANIM_321go_SHOW_TIME / 1000, "easeOut");
        show->fadeTo(1);
        show->scaleTo(1);
        auto hide = std::make_shared<engine::animation::Tween>(image, isGo ? 1.0 / 6 : ANIM_321go_HIDE_TIME / 1000,
                                                               "easeIn");
        if (isGo) {
            hide->scaleTo(0.5);
            hide->fadeTo(0);
        } else {
            hide->scaleTo(0);
            hide->animate("prRotation", 720);
        }
        hide->setOnComplete([this] {
            setTimeout([this](const std::vector<std::any>&) { next321go(); }, ANIM_321GO_PAUSE_MIDDLE);
        });
        show->setNextTween(hide);
        m321goTween = show;
        return;
    }
    if (wick) wick->setVisible(true);
    mFieldMatch3->setVisible(true);
    // The tutorial is checked before the board resumes, so that play doesn't start ahead of it.
    mFieldMatch3->checkTutorial();
    mFieldMatch3->resume();
    m321goTween.reset();
}

void OWGameMatch3::advanceTime(double time) {
    if (isDisposed() || !mStarted || !active()) return;
    // A pause asked for while the window was hidden opens here, and the rest of the frame is
    // skipped so no time passes in the level.
    if (mDeactivated && shown()) {
        mDeactivated = false;
        openPause();
        return;
    }
    // The screen's timeouts, then the board.
    OWGameBase::advanceTime(time);
    if (isDisposed()) return;

    if (m321goTween) {
        auto tween = m321goTween;
        tween->advanceTime(time);
        // The comparison guards against a callback that replaced the tween. advanceTime(0) starts
        // the next tween within the same frame; after the last one nextTween() is null and the
        // member empties.
        if (tween == m321goTween && tween->isComplete()) {
            m321goTween = tween->nextTween();
            if (m321goTween) m321goTween->advanceTime(0);
        }
    }
    if (wick && wick->visible() && mFieldMatch3 && !mFieldMatch3->isShowTutorial()) wick->advanceTime(time);

    for (int k = 0; k < 3; ++k) {
        auto cover = coverOf(k);
        auto icon = iconOf(k);
        auto light = glow(k + 1);
        const int charge = mFieldMatch3 ? mFieldMatch3->booster(k) : 0;
        const double fraction = charge / 100.0;
        // Only changes are acted on. A full booster thus isn't relit each frame, which leaves
        // touchBeginHandler() free to hide its glow during a drag.
        if (fraction != mLastProgressBoost[static_cast<std::size_t>(k)]) {
            mLastProgressBoost[static_cast<std::size_t>(k)] = fraction;
            if (cover) {
                const int frames = cover->totalFrames();
                // The cap keeps a full charge on the last frame: with 20 frames, a charge of 50
                // gives frame 10 and 100 gives 20, cut to 19.
                cover->setCurrentFrame(std::min(frames - 1, static_cast<int>(std::floor(frames * fraction))));
            }
            if (charge >= 100) {
                if (auto clip = std::dynamic_pointer_cast<OFrameAnimation>(icon)) clip->play();
                if (cover) cover->setVisible(false), cover->setTouchable(false);
                if (light && mSelectedBoostID != k) light->setVisible(true);
            } else if (light) {
                light->setVisible(false);
            }
        }
        if (light && light->visible())
            if (auto* o = dynamic_cast<engine::display::IDisplayObject*>(light.get())) o->setPrRotation(o->prRotation() + 3);
    }
}

void OWGameMatch3::updateTime(int time) {
    const int minutes = time / 60;
    const int seconds = time - 60 * minutes;
    // The members start empty, so the first report is written even when it is 0.
    if (mMinutes == minutes && mSeconds == seconds) return;
    mMinutes = minutes;
    mSeconds = seconds;
    if (timeTxt) timeTxt->setText(std::to_string(minutes) + " : " + (seconds < 10 ? "0" : "") + std::to_string(seconds));
    if (progressLine) {
        progressLine->setWidth(std::max(0.0, mBaseProgress * time / LEVEL_TIME));
        progressLine->setVisible(time > 0);
        // Centres the fuse on the bar's shrinking end: a base of 520 at 45 of 90 puts it 260 from
        // the bar's left.
        if (wick) wick->setX(progressLine->x() + mBaseProgress * time / LEVEL_TIME - wick->width() / 2);
    }
}

void OWGameMatch3::updateCollectedGems(int collected, int total) {
    if (gemsCounterTxt) gemsCounterTxt->setText(std::to_string(collected) + " / " + std::to_string(total));
}

void OWGameMatch3::openPause() {
    if (!shown()) {
        mDeactivated = true;
        return;
    }
    if (auto* app = Kestrune::current()) app->openWindow<OWPause>(std::string("pause_match3"));
}

void OWGameMatch3::onTap(engine::events::OTouchEvent& event) {
    auto* app = Kestrune::current();
    // While a blended blocker is shown both buttons do nothing; mix also waits for the countdown,
    // pause doesn't.
    const bool cutOut = app && app->IsBlendedBlockerShowed;
    if (btnPause && event.target() == btnPause.get()) {
        if (!cutOut) openPause();
    } else if (mix && event.target() == mix.get()) {
        if (!cutOut && !introRunning() && mFieldMatch3) mFieldMatch3->mixBoard(true);
    }
}

void OWGameMatch3::touchBeginHandler(OTouchEvent& event) {
    if (!mFieldMatch3 || !active()) return;
    const double s = engine::core::OApplication::scale();
    // Event coordinates are design units; the icon bounds they're compared with are pixels.
    const double sx = event.stageX() * s, sy = event.stageY() * s;
    int selected = -1;
    for (int k = 0; k < 3; ++k) {
        auto icon = iconOf(k);
        if (!icon || !icon->stage()) continue;
        const auto b = icon->getBounds(nullptr);
        if (sx >= b.x && sx < b.x + b.width && sy >= b.y && sy < b.y + b.height && mFieldMatch3->booster(k) >= 100)
            selected = k;
    }
    if (selected >= 0) mSelectedBoostID = selected;
    // During a tutorial only booster 0 in the booster step may be dragged; another choice is
    // dropped unless a drag is already under way.
    if (mFieldMatch3->isShowTutorial() &&
        !(mFieldMatch3->tutorialType() == field::rules::match3::Board::TUTORIAL_BOOSTER && mSelectedBoostID == 0)) {
        if (!mSelectedBoost) mSelectedBoostID = -1;
        return;
    }
    if (mSelectedBoost || mSelectedBoostID < 0) return;
    auto* app = Kestrune::current();
    if (app) {
        app->addEventListener(OTouchEvent::TOUCH_MOVE, Listener(this, &OWGameMatch3::touchMoveHandler));
        app->addEventListener(OTouchEvent::TOUCH_END, Listener(this, &OWGameMatch3::touchEndHandler));
    }
    auto icon = iconOf(mSelectedBoostID);
    std::shared_ptr<DisplayObject> copy;
    if (auto clip = std::dynamic_pointer_cast<OFrameAnimation>(icon))
        copy = clip->clone();
    else if (auto image = std::dynamic_pointer_cast<OImage>(icon))
        copy = image->clone();
    mSelectedBoost = std::make_shared<engine::display::OSprite>();
    mSelectedBoost->setTouchable(false);
    if (copy) {
        copy->setVisible(true);
        setPr(*copy, 0, 0);
        copy->setTouchable(false);
        mSelectedBoost->addChild(copy);
    }
    const auto& vp = engine::core::OApplication::viewPort();
    // Stage to window coordinates. The copy sits centred over the finger with its lower edge at
    // the touch point: stageX 300, offset 20, scale 1 and width 100 give 230, or 240 for booster
    // 0.
    const double rootX = event.stageX() - vp.globalX() / s, rootY = event.stageY() - vp.globalY() / s;
    mSelectedBoost->setPrX(rootX - mSelectedBoost->width() / s / 2 + (mSelectedBoostID == 0 ? 10 : 0));
    mSelectedBoost->setPrY(rootY - mSelectedBoost->height() / s);
    addChild(mSelectedBoost);
    mLastTouchX = event.stageX();
    mLastTouchY = event.stageY();
    if (icon) icon->setVisible(false);
    if (auto light = glow(mSelectedBoostID + 1)) light->setVisible(false);
    mFieldMatch3->boostTouchBegin(mSelectedBoostID);
}

void OWGameMatch3::touchMoveHandler(OTouchEvent& event) {
    if (!mSelectedBoost) return;
    mSelectedBoost->setPrX(mSelectedBoost->prX() + event.stageX() - mLastTouchX);
    mSelectedBoost->setPrY(mSelectedBoost->prY() + event.stageY() - mLastTouchY);
    mLastTouchX = event.stageX();
    mLastTouchY = event.stageY();
}

void OWGameMatch3::touchEndHandler(OTouchEvent&) {
    if (!mSelectedBoost || !mFieldMatch3) {
        stopListeningDrag();
        return;
    }
    const double s = engine::core::OApplication::scale();
    const auto& vp = engine::core::OApplication::viewPort();
    const int k = mSelectedBoostID;
    // The board gets the copy's upper left corner in stage design units, not the finger's place;
    // the viewport offset taken off at the start is added back.
    const bool struck = mFieldMatch3->boostTouchEnd(k, mSelectedBoost->prX() + vp.globalX() / s,
                                                    mSelectedBoost->prY() + vp.globalY() / s);
    auto icon = iconOf(k);
    if (icon) icon->setVisible(true);
    // A strike puts the icon back in its covered state; a miss leaves it ready for another drag
    // and relights the glow.
    if (struck) {
        if (auto clip = std::dynamic_pointer_cast<OFrameAnimation>(icon)) clip->stop(), clip->setCurrentFrame(0);
        if (auto cover = coverOf(k)) {
            cover->setCurrentFrame(0);
            cover->setVisible(true);
            cover->setTouchable(true);
        }
        if (auto light = glow(k + 1)) light->setVisible(false);
    } else if (auto light = glow(k + 1)) {
        light->setVisible(true);
    }
    stopListeningDrag();
    // If the window has been disposed by now, dispose() has already dropped mSelectedBoost, which
    // the next line would dereference.
    if (isDisposed()) return;
    mSelectedBoost->removeFromParent(true);
    mSelectedBoost.reset();
    mSelectedBoostID = -1;
}

// Must name the same object and method pairs that touchBeginHandler() registered.
void OWGameMatch3::stopListeningDrag() {
    if (auto* app = Kestrune::current()) {
        app->removeEventListener(OTouchEvent::TOUCH_MOVE, Listener(this, &OWGameMatch3::touchMoveHandler));
        app->removeEventListener(OTouchEvent::TOUCH_END, Listener(this, &OWGameMatch3::touchEndHandler));
    }
}

void OWGameMatch3::dispose() {
    if (isDisposed()) return;
    // The listener is bound to this window, so it must come off before the window goes.
    if (auto* app = Kestrune::current())
        app->removeEventListener(OTouchEvent::TOUCH_BEGIN, Listener(this, &OWGameMatch3::touchBeginHandler));
    m321goImage.reset();
    m321goTween.reset();
    if (mSelectedBoost) {
        stopListeningDrag();
        mSelectedBoost->removeFromParent(true);
        mSelectedBoost.reset();
    }
    mEffectConatiner.reset();
    // The base releases the art library, leaves the frame clock, disposes the board and stops the touches.
    mFieldMatch3.reset();
    OWGameBase::dispose();
}

}  // namespace game::windows
