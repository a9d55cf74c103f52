/*
 * Runs the main level screen: the HUD with stars and time line, the sliding panel of four
 * solutions, the undo button and the tutorials laid over the board. init builds the controls while
 * the window is hidden; createField then reads the level data, makes the board, hooks its
 * callbacks and shows the window. Taps change the player's stock through the game info and tell
 * the board to undo or to play a solution, and the board reports back when the playback ends.
 * advanceTime runs the clock that shortens the time line and takes away the third star, and
 * mPaused stops that clock during a playback. Places set with setPrX and setPrY are in design
 * units, while those set with setX and setY are already multiplied by the scale.
 */
#include "game/windows/OWGameMain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/OApplication.h"
#include "engine/localize/OLocalizer.h"
#include "engine/media/OSoundManager.h"
#include "game/Kestrune.h"
#include "game/data/LevelSkipData.h"
#include "game/data/LevelsData.h"
#include "game/data/LevelsTimeData.h"
#include "game/data/OGameInfo.h"
#include "game/data/OJSON.h"
#include "game/data/PacksData.h"
#include "game/data/TeleportsData.h"
#include "game/edition/PlatformSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLField.h"
#include "game/objects/OPanelBlick.h"
#include "game/objects/ORayAnim.h"
#include "game/objects/OTimedUndo.h"
#include "game/objects/OTutorial.h"
#include "game/particles/GameParticleSystem.h"
#include "game/windows/OWPause.h"
#include "game/windows/OWResults.h"
#include "game/windows/OWShop.h"
#include "game/windows/OWTutorial.h"
#include "game/windows/WindowText.h"
#include "gui/GuiMaker.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/runtime/Runtime.h"
#include "service/statistics/OAchivmentSystem.h"
#include "service/statistics/StatisticHelper.h"

namespace game::windows {

using engine::core::OApplication;
using engine::display::OButton;
using engine::display::OImage;
using engine::display::OSprite;
using engine::display::OTextField;
using engine::events::OTouchEvent;
using libraries::OLCommon;
using objects::OTutorial;
using platform::display::DisplayObject;

// Set by the constructor and used by getRes. It holds the latest screen made, not an owner's
// reference.
OWGameMain* OWGameMain::sInstance = nullptr;

namespace {

double S() { return OApplication::scale(); }
data::OGameInfo* info() { return Kestrune::info.get(); }

template <class T>
std::shared_ptr<T> childRes(OSprite* container, const std::string& id) {
    // Resources are stored as std::any, which gives a value back only under the exact type it was
    // stored with. So the pointer is tried first as a DisplayObject and cast down, then as T
    // itself. A missing id or a wrong type gives null.
    if (!container) return nullptr;
    auto it = container->res().find(id);
    if (it == container->res().end()) return nullptr;
    if (auto* d = std::any_cast<std::shared_ptr<DisplayObject>>(&it->second)) return std::dynamic_pointer_cast<T>(*d);
    if (auto* d = std::any_cast<std::shared_ptr<T>>(&it->second)) return *d;
    return nullptr;
}

void show(const std::shared_ptr<DisplayObject>& o, bool on) {
    if (o) o->setVisible(on);
}

double nowMs() {
    auto* stage = OApplication::stage();
    // Without a stage or clock the time is 0, so a swipe then seems to take no time at all.
    return stage && stage->clock() ? stage->clock()->nowMs() : 0;
}

}  // namespace

OWGameMain::OWGameMain() : OWGameBase("game.windows.OWGameMain") { sInstance = this; }

std::any OWGameMain::getRes(const std::string& id, const std::string& container) {
    // An empty container name searches the window's own resources, any other name searches inside
    // that sprite. An empty any means that the screen, the container or the id was not found.
    if (!sInstance) return {};
    auto& top = sInstance->res();
    if (container.empty()) {
        auto it = top.find(id);
        return it == top.end() ? std::any{} : it->second;
    }
    auto box = childRes<OSprite>(sInstance, container);
    if (!box) return {};
    auto it = box->res().find(id);
    return it == box->res().end() ? std::any{} : it->second;
}

// Height of the strip above the view port, in design units. Multiply by S() again before using it
// with setY.
double OWGameMain::letterbox() const { return OApplication::viewPort().globalY() / S(); }

double OWGameMain::deviceWidth() const {
    auto* stage = OApplication::stage();
    return stage ? stage->stageWidth() : 640 * S();
}

double OWGameMain::deviceHeight() const {
    auto* stage = OApplication::stage();
    return stage ? stage->stageHeight() : 960 * S();
}

int OWGameMain::levelNumber() const {
    if (!info()) return 0;
    const int pack = info()->currentPack(), slot = info()->currentLevel();
    // Slots 6 and 7 share a number, and later slots move down by one: in pack 2, slot 6 gives 16,
    // slot 7 also gives 16 and slot 8 gives 17. Without game info the number is 0.
    return (pack - 1) * 10 + slot - (slot > 6 ? 1 : 0);
}

// ---------------------------------------------------------------- building

void OWGameMain::init() {
    mPanel = solutions.get();
    // The window stays hidden until createField has placed the board, so a half-built screen is
    // not seen.
    setVisible(false);
    buildPanelBackground();
    buildHud();
    // The win skeleton waits below the screen.
    mCoins = coins.get();
    mGetCoin = getCoin.get();
    show(mCoins, false);
    if (mGetCoin) {
        // The x is the middle of the device screen, moved into the view port's coordinates by
        // taking off its left offset.
        mGetCoin->setX(deviceWidth() / 2 - OApplication::viewPort().globalX());
        mGetCoin->setY(1.5 * deviceHeight() + letterbox() * S());
        mGetCoin->setVisible(false);
    }
    buildStars();
    buildSolutionButtons();
    // dispose stores which solutions were used, and they are taken over here so that a used one
    // shows as reusable and is not charged again.
    if (Kestrune::solutionsPack) {
        const auto& p = *Kestrune::solutionsPack;
        const bool used[4] = {p.solution1, p.solution2, p.solution3, p.solution4};
        for (int n = 1; n <= 4; ++n)
            if (used[n - 1]) {
                mUsed[n - 1] = true;
                setSolutionState(n);
            }
    }
    setUndoLabel();
    // The full width must be read before the clock runs, because advanceTime computes each new
    // width from it and reStartLevel puts it back.
    if (mTimeLine) mTimeLineWidth = mTimeLine->width();
    mSunEffect = childRes<OImage>(mPanel.get(), "sunEffect");
    // This registers the library callback that leads to createField, which uses the panel and the
    // undo button, so those are built first.
    OWGameBase::init();

    // The HUD keeps to the top edge of the device screen.
    const double off = letterbox();
    for (const auto& o : std::initializer_list<std::shared_ptr<engine::display::IDisplayObject>>{
             mBtnPause, mBtnUndo, mTimeBg, mTimeLine, mTimeIcon})
        if (o) o->setPrY(o->prY() - off);
    // Stars are moved through y, which is scaled, so the offset is multiplied by S() here, unlike
    // in the loop above.
    for (auto& star : mStars)
        if (star) star->setY(star->y() - off * S());
    for (auto& base : mStarBases)
        if (base) base->setY(base->y() - off * S());
    buildStrips();
    if (bg.get()) {
        // The negative offsets move the picture from the view port's origin to the device's
        // corner, so it also covers the borders around the view port.
        bg.get()->setY(-off * S());
        bg.get()->setX(-OApplication::viewPort().globalX());
        bg.get()->setWidth(deviceWidth());
        bg.get()->setHeight(deviceHeight());
    }
}

void OWGameMain::buildPanelBackground() {
    auto corner = childRes<OImage>(mPanel.get(), "bg");
    if (!mPanel || !corner) return;
    auto quartet = gui::GuiMaker::getQuartet(*corner, 1, -11, -6, -4);
    // Index 0 puts the background behind the panel's buttons and icons.
    mPanel->addChildAt(quartet, 0);
}

void OWGameMain::buildHud() {
    mBtnPause = OLCommon::getElement<OButton>("backMain");
    mBtnUndo = OLCommon::getElement<OButton>("undo");
    mTimeBg = OLCommon::getElement<OImage>("progressBg");
    mTimeLine = OLCommon::getElement<OImage>("progressLineMain");
    mTimeIcon = OLCommon::getElement<OImage>("timeIcon");
    if (mBtnPause) {
        mBtnPause->setPrX(14);
        mBtnPause->setPrY(14);
        addChild(mBtnPause);
    }
    if (mBtnUndo) {
        mBtnUndo->setPrX(110);
        mBtnUndo->setPrY(14);
        addChild(mBtnUndo);
    }
    if (mTimeBg) {
        mTimeBg->setScaleX(0.9);
        mTimeBg->setPrX(268);
        mTimeBg->setPrY(70);
        addChild(mTimeBg);
    }
    if (mTimeLine) {
        mTimeLine->setScaleX(0.9);
        // The inset of 4 units inside the time background shrinks with its scale of 0.9, which
        // gives an x of 271.6.
        mTimeLine->setPrX(268 + 4 * 0.9);
        mTimeLine->setPrY(74);
        addChild(mTimeLine);
    }
    if (mTimeIcon) {
        mTimeIcon->setScaleX(0.8);
        mTimeIcon->setScaleY(0.8);
        mTimeIcon->setPrX(214);
        mTimeIcon->setPrY(62);
        addChild(mTimeIcon);
    }
}

void OWGameMain::buildStars() {
    for (int n = 0; n < 3; ++n) {
        // Base and star share a place, at x 265, 315 and 365. When the star is hidden the base
        // stays, so the slot is seen as empty.
        if (auto base = starsBaseLv.get() ? starsBaseLv.get()->clone() : nullptr) {
            base->setSmoothing("trilinear");
            base->setPrX(265 + 50 * n);
            base->setPrY(10);
            addChild(base);
            mStarBases[n] = base;
        }
        // The holder is made even when its pictures are missing, so after this loop each entry of
        // mStars is set. The array counts from 0 but hudStar counts from 1, so the third star is
        // mStars[2].
        auto holder = std::make_shared<OSprite>();
        if (auto real = starsRealLv.get() ? starsRealLv.get()->clone() : nullptr) {
            real->setSmoothing("trilinear");
            holder->addChild(real);
        }
        if (auto icon = OLCommon::getElement<OImage>("icon" + std::to_string(n))) {
            icon->setSmoothing("trilinear");
            icon->setPrX(16);
            icon->setPrY(17);
            icon->setScaleX(icon->scaleX() * 0.5);
            icon->setScaleY(icon->scaleY() * 0.5);
            holder->addChild(icon);
        }
        holder->setPrX(265 + 50 * n);
        holder->setPrY(10);
        addChild(holder);
        mStars[n] = holder;
    }
}

DisplayObject* OWGameMain::hudStar(int n) const { return n >= 1 && n <= 3 ? mStars[n - 1].get() : nullptr; }

void OWGameMain::buildSolutionButtons() {
    for (int n = 1; n <= 4; ++n) {
        auto& b = mSolutions[n - 1];
        const std::string k = std::to_string(n);
        b.button = childRes<OButton>(mPanel.get(), "solution" + k);
        b.icon = childRes<OImage>(mPanel.get(), "solutionIco" + k);
        b.lockBg = childRes<OImage>(mPanel.get(), "unlockItemBG" + k);
        b.lock = childRes<OImage>(mPanel.get(), "lock" + k);
        b.count = childRes<OTextField>(mPanel.get(), "countTxt" + k);
        b.reuse = OLCommon::getElement<OImage>("btnReuse");
        b.buy = OLCommon::getElement<OImage>("undoAddBtn");
        // Without a button there is nothing to hang the parts on, and setSolutionState skips that
        // number as well.
        if (!b.button) continue;
        auto put = [&](const std::shared_ptr<DisplayObject>& part, double x, double y) {
            if (!part) return;
            if (auto* d = dynamic_cast<engine::display::IDisplayObject*>(part.get())) {
                d->setPrX(x);
                d->setPrY(y);
            }
            // The parts become children of the button so that they travel with it when setBlock
            // lifts it out of the panel. They take no touches, because onTap compares the event's
            // target with the button itself.
            part->setTouchable(false);
            b.button->addChild(part);
        };
        put(b.icon, 30, 12);
        put(b.count, 0, 100);
        // Parts added later are drawn above earlier ones, so the lock and its background cover the
        // icon and the count.
        put(b.lockBg, 0, 0);
        put(b.lock, 40, 34);
        put(b.reuse, 82, 110);
        if (b.reuse) {
            b.reuse->setScaleX(0.7);
            b.reuse->setScaleY(0.7);
        }
        put(b.buy, 101, 132);
        setSolutionState(n);
    }
    if (mBtnUndo) {
        mUndoBadge = OLCommon::getElement<OImage>("countUndo");
        mUndoPlus = OLCommon::getElement<OImage>("undoAddBtn");
        for (const auto& badge : {mUndoBadge, mUndoPlus}) {
            if (!badge) continue;
            badge->setPrX(52);
            badge->setPrY(-6);
            badge->setTouchable(false);
            mBtnUndo->contents()->addChild(badge);
        }
        // The text box starts where the badges sit, at 52 and -6, but it takes scaled units and so
        // each number is multiplied by S().
        mBtnUndo->setTextBounds({52 * S(), -6 * S(), 40 * S(), 40 * S()});
        mBtnUndo->textField().setFontSize(22 * S());
        mBtnUndo->textField().setColor(0xFFFFFF);
        // setUndoLabel sets this size again whenever it writes a plain count.
        mUndoTextSize = 22 * S();
    }
}

bool OWGameMain::isUnlocked(int n) const {
    if (!info()) return true;
    // The required level matters only in the first pack. A solution that asks for level 6 is
    // locked at slot 5 of pack 1, open from slot 6 on, and open at every slot of pack 2. Without
    // game info all are open.
    return info()->currentLevel() >= info()->getSolutionsParams(n, "level") || info()->currentPack() > 1;
}

engine::display::OButton* OWGameMain::solutionButton(int n) const {
    return n >= 1 && n <= 4 ? mSolutions[n - 1].button.get() : nullptr;
}
engine::display::OTextField* OWGameMain::countText(int n) const {
    return n >= 1 && n <= 4 ? mSolutions[n - 1].count.get() : nullptr;
}
engine::display::OImage* OWGameMain::reuseSign(int n) const {
    return n >= 1 && n <= 4 ? mSolutions[n - 1].reuse.get() : nullptr;
}
engine::display::OImage* OWGameMain::buySign(int n) const {
    return n >= 1 && n <= 4 ? mSolutions[n - 1].buy.get() : nullptr;
}
engine::display::OImage* OWGameMain::lockPicture(int n) const {
    return n >= 1 && n <= 4 ? mSolutions[n - 1].lock.get() : nullptr;
}

void OWGameMain::setSolutionState(int n) {
    // The number must be 1 to 4, as the index is not checked. One of four looks is chosen: locked,
    // used, owned with a count, or for sale. Each branch sets the visibility of the count, buy and
    // reuse signs, so nothing of the previous look remains.
    auto& b = mSolutions[n - 1];
    if (!b.button) return;
    if (!isUnlocked(n)) {
        b.button->setTouchable(false);
        b.button->setText(text("strLevel") + std::to_string(info() ? info()->getSolutionsParams(n, "level") : 0));
        if (b.icon) {
            // A saturation of -1 takes all colour out of the icon. The unlocked path below clears
            // the filter again.
            auto grey = std::make_shared<platform::display::ColorMatrixFilter>();
            grey->adjustSaturation(-1);
            b.icon->setFilter(grey);
        }
        show(b.count, false);
        show(b.buy, false);
        show(b.reuse, false);
        show(b.lock, true);
        show(b.lockBg, true);
        return;
    }
    b.button->setText("");
    show(b.lock, false);
    show(b.lockBg, false);
    if (b.icon) b.icon->setFilter(nullptr);
    const int owned = info() ? info()->prSolutions(n) : 0;
    // Used comes before the stock, because replaying a used solution costs nothing and its
    // remaining count does not matter in this game.
    if (mUsed[n - 1]) {
        show(b.reuse, true);
        show(b.count, false);
        show(b.buy, false);
    } else if (owned > 0) {
        if (b.count) b.count->setText(std::to_string(owned));
        show(b.count, true);
        show(b.buy, false);
        show(b.reuse, false);
    } else {
        show(b.buy, true);
        show(b.count, false);
        show(b.reuse, false);
    }
}

void OWGameMain::refreshSolutionCounts() {
    // Runs when the window becomes active again, so a solution gained meanwhile changes from the
    // buy sign to its count. Locked and used ones keep their look.
    for (int n = 1; n <= 4; ++n)
        if (isUnlocked(n) && !mUsed[n - 1] && info() && info()->prSolutions(n) > 0) setSolutionState(n);
}

void OWGameMain::setUndoLabel() {
    if (!mBtnUndo || !info()) return;
    std::shared_ptr<objects::OTimedUndo> boost;
    // A bought timed undo replaces the count, and the first kind wins if both are bought. If its
    // boost object is missing, boost stays null and the plain count is shown.
    if (info()->getBoughtTimedUndo(objects::OTimedUndo::TYPE_TIMEDUNDO1))
        boost = Kestrune::undoBoost1;
    else if (info()->getBoughtTimedUndo(objects::OTimedUndo::TYPE_TIMEDUNDO2))
        boost = Kestrune::undoBoost2;
    if (boost) {
        boost->makeText(mBtnUndo);
        show(mUndoBadge, true);
        show(mUndoPlus, false);
        return;
    }
    mBtnUndo->textField().setFontSize(mUndoTextSize);
    const int undoes = info()->prUndoes();
    // At zero the text is empty and the plus sign replaces the badge; with 3 undos the badge shows
    // "3".
    mBtnUndo->setText(undoes > 0 ? std::to_string(undoes) : "");
    show(mUndoBadge, undoes > 0);
    show(mUndoPlus, undoes <= 0);
}

void OWGameMain::buildStrips() {
    auto line = bgLine.get();
    if (!line) return;
    const double off = letterbox();
    const double left = -OApplication::viewPort().globalX();
    // The source picture itself is made taller first, so that both strips copied from it include
    // the height of the border above the view port.
    line->setHeight(line->height() + off * S());
    mTopStrip = gui::GuiMaker::getDuet(*line);
    mTopStrip->setX(left);
    mTopStrip->setY(-off * S());
    mTopStrip->setWidth(deviceWidth());
    mTopStrip->setHeight(mTopStrip->height() * 3.01);
    addChildAt(mTopStrip, 1);
    mBottomStrip = gui::GuiMaker::getDuet(*line, 0, 0, true);
    mBottomStrip->setX(left);
    mBottomStrip->setWidth(deviceWidth());
    mBottomStrip->setHeight(mBottomStrip->height() * 3);
    // The device's bottom edge is converted to view port coordinates before the strip's height is
    // taken off. At scale 1, with a device height of 1136, a border of 88 and a strip of 60, the y
    // is 988.
    mBottomStrip->setY(deviceHeight() - off * S() - mBottomStrip->height());
    addChildAt(mBottomStrip, 1);
}

void OWGameMain::createField() {
    // From here on setActive no longer hides the window and openPause no longer waits for the
    // board.
    mStarted = true;
    auto* gi = info();
    const int pack = gi ? gi->currentPack() : 1, slot = gi ? gi->currentLevel() : 1;
    field::rules::Level level;
    field::rules::LevelContext context;
    context.pack = pack;
    context.slot = slot;
    context.coinMultiplier = static_cast<int>(edition::PlatformSpecific::coinsMulty);
    // Each data source is optional: a missing one leaves the defaults of the level, the context or
    // mLevelTime in place. The level id must be found first, because layout, teleports, moves and
    // time are all looked up by it.
    if (auto& dp = Kestrune::dataProvider) {
        if (auto packs = dp->get<data::PacksData>())
            if (auto id = packs->getLevelID(pack, slot)) context.levelId = *id;
        level.id = context.levelId;
        if (auto levels = dp->get<data::LevelsData>())
            if (auto layout = levels->getLayout(context.levelId)) level.layout = *layout;
        if (auto t = dp->get<data::TeleportsData>()) level.teleport = t->getPair(context.levelId);
        if (auto skips = dp->get<data::LevelSkipData>()) level.solution = skips->getMoves(context.levelId);
        if (auto times = dp->get<data::LevelsTimeData>()) mLevelTime = times->getLevelTime(pack, context.levelId);
    }
    // The board's rules and the time line share this limit.
    context.timeLimit = mLevelTime;
    mLevelId = context.levelId;
    auto board = field::FieldBase::create<field::FieldMain>(level, context);
    mField = board;
    board->setPrX(19);
    board->setPrY(129);
    if (auto* frame = Kestrune::fieldBgMain.get().get()) {
        mFieldFrame = gui::GuiMaker::getQuartet(*frame, 0, 110, -2, -2);
        // The frame goes in low in the child order, and the board is added on top of it
        // afterwards.
        addChildAt(mFieldFrame, 1);
    }
    addChild(board);

    if (mPanel) {
        // The panel moves down by the border's height, and the resulting place becomes
        // mPanelRestY, the closed position that all panel moves are measured from. A smaller y
        // means further open.
        mPanel->setPrY(mPanel->prY() + letterbox());
        mPanelRestY = mPanel->prY();
        mHandle = childRes<OImage>(mPanel.get(), "panel_btn");
        if (mHandle) mHandleY = mHandle->prY();
        // The closed panel keeps clear of the board's frame, so the bottom row shows.
        if (mFieldFrame) {
            // Bounds are scaled, so they are divided by S() before being compared. If the frame
            // ends at 900 and the panel starts at 880, the resting place moves down by 20.
            const double frameBottom = mFieldFrame->getBounds(this).bottom() / S();
            const double panelTop = mPanel->getBounds(this).y / S();
            if (panelTop < frameBottom) {
                mPanelRestY += frameBottom - panelTop;
                mPanel->setPrY(mPanelRestY);
            }
        }
    }
    // The loading screen closes only after the window is visible, so the finished level is what
    // appears behind it.
    setVisible(true);
    if (auto* app = Kestrune::current()) app->closeLoading();

    // The window owns the board and the board owns these callbacks. Strong pointers here would
    // form a cycle and neither would be freed.
    std::weak_ptr<OWGameMain> weak = std::static_pointer_cast<OWGameMain>(shared_from_this());
    board->onWin = [weak, b = std::weak_ptr<field::FieldMain>(board)](const field::rules::WinResult& r) {
        auto self = weak.lock();
        auto fb = b.lock();
        if (!self || !fb) return;
        // The point is relative to the board, so the board's place is added to get window
        // coordinates.
        const auto p = fb->winPoint(r);
        self->animateResults(p.x + fb->x(), p.y + fb->y(), r.allGemsCrushed);
    };
    board->onSolutionComplete = [weak] {
        if (auto self = weak.lock()) self->onCompleateSolution();
    };
    checkSpecialTutorial();

    // Each move to index 0 pushes the earlier ones up, so the order from the back ends as
    // background, bottom strip, top strip. The panel goes to the front, and the shines added next
    // lie above it.
    if (mTopStrip) setChildIndex(mTopStrip.get(), 0);
    if (mBottomStrip) setChildIndex(mBottomStrip.get(), 0);
    if (bg.get()) setChildIndex(bg.get().get(), 0);
    if (mPanel) setChildIndex(mPanel.get(), numChildren() - 1);
    if (auto shine = blickPanel.get()) {
        if (mPanel) {
            mPanelBlick = std::make_shared<objects::OPanelBlick>(shine->clone(), mPanel->width(), mPanel->height() / 3);
            mPanelBlick->setX(mPanel->x());
            mPanelBlick->setY(mPanel->y());
            // The shine lies over the panel, so it must let touches through to the buttons below.
            mPanelBlick->setTouchable(false);
            addChild(mPanelBlick);
        }
        if (mBtnUndo) {
            mUndoBlick = std::make_shared<objects::OPanelBlick>(shine->clone(), mBtnUndo->width() * 0.88,
                                                                mBtnUndo->height() * 0.9);
            mUndoBlick->setSpeed(10);
            mUndoBlick->setX(mBtnUndo->x());
            mUndoBlick->setY(mBtnUndo->y());
            mUndoBlick->setTouchable(false);
            addChild(mUndoBlick);
        }
    }
}

void OWGameMain::setActive(bool value) {
    OWGameBase::setActive(value);
    if (!value) return;
    // An activation that comes before the board exists must not show the unfinished screen.
    if (!mStarted) {
        setVisible(false);
        return;
    }
    refreshSolutionCounts();
    setUndoLabel();
}

// ---------------------------------------------------------------- special pieces

void OWGameMain::checkSpecialTutorial() {
    struct Demo {
        const char* level;
        // These are references to the type strings in OWTutorial, which must live as long as this
        // static table.
        const std::string& type;
        const char* word;
    };
    static const Demo demos[] = {{"10_simple", OWTutorial::TYPE_STONES, "movingBlock"},
                                 {"18", OWTutorial::TYPE_LIFT_H, nullptr},
                                 {"19", OWTutorial::TYPE_LIFT_V, nullptr},
                                 {"28", OWTutorial::TYPE_DYNAMITE_V, "dynamite"},
                                 {"29", OWTutorial::TYPE_DYNAMITE_H, "dynamite"},
                                 {"42", OWTutorial::TYPE_BOMB, "bomd"},
                                 {"55", OWTutorial::TYPE_TELEPORT, "teleport"}};
    if (!info()) return;
    for (const auto& d : demos) {
        // The match is on the level's id, not its slot, so a demonstration follows its level if
        // the packs are rearranged. Once the stored progress has reached the type's mark, it is
        // not opened again.
        if (mLevelId != d.level) continue;
        if (info()->getLastTutorialID() >= OWTutorial::seenProgress(d.type)) return;
        if (d.word && Kestrune::achivmentsSystem) Kestrune::achivmentsSystem->checkAchivments(7, {std::string(d.word)});
        if (auto* app = Kestrune::current()) app->openWindow<OWTutorial>(d.type);
        return;
    }
}

// ---------------------------------------------------------------- taps

void OWGameMain::onTap(OTouchEvent& event) {
    auto* target = event.target();
    // After a win all buttons are dead, so no undo or solution can be spent on a finished board.
    if (!target || mWon) return;
    if (target == mBtnPause.get()) {
        removeWarning();
        openPause();
        return;
    }
    if (target == mBtnUndo.get()) {
        onUndoTap();
        return;
    }
    for (int n = 1; n <= 4; ++n)
        if (target == mSolutions[n - 1].button.get()) {
            onSolutionTap(n);
            return;
        }
}

void OWGameMain::onUndoTap() {
    removeWarning();
    auto* fb = field();
    if (!fb || !info()) return;
    // The tap is what this tutorial was waiting for, so its block and text go away and progress
    // moves past this slot: at slot 5 it becomes 6. This happens even if no undo follows.
    if (mTutorial && mTutorial->getTutorialType() == OTutorial::TUTORIAL5) {
        setBlock(false, 2);
        removeTutorial();
        info()->setLastTutorialID(info()->currentLevel() + 1);
    }
    const bool boost = info()->getBoughtTimedUndo(objects::OTimedUndo::TYPE_TIMEDUNDO1) ||
                       info()->getBoughtTimedUndo(objects::OTimedUndo::TYPE_TIMEDUNDO2);
    const bool canUndo = fb->board().checkAvaliableUndo() && !fb->board().checkUndo();
    // With a timed boost an undo costs nothing, and an impossible one is ignored without opening
    // the shop.
    if (boost) {
        if (canUndo) fb->undoTouched();
        return;
    }
    const int undoes = info()->prUndoes();
    if (canUndo) {
        if (undoes > 0) {
            // The stock is lowered and the label redrawn before the board starts to undo. With 1
            // left, the count goes to 0 and the plus sign appears at once.
            info()->setPrUndoes(undoes - 1);
            setUndoLabel();
            fb->undoTouched();
            return;
        }
        if (auto* app = Kestrune::current()) app->openWindow<OWShop>(OWShop::TYPE_BUY_UNDO);
        return;
    }
    // An undo is not possible now: nothing is charged.
    if (undoes <= 0 && !fb->board().checkUndo())
        if (auto* app = Kestrune::current()) app->openWindow<OWShop>(OWShop::TYPE_BUY_UNDO);
}

void OWGameMain::onSolutionTap(int n) {
    removeWarning();
    if (!info()) return;
    // A used solution remains usable with an empty stock, since the player has already paid for it
    // on this screen.
    const bool usable = (info()->prSolutions(n) > 0 || mUsed[n - 1]) && isUnlocked(n);
    if (!usable) {
        if (auto* app = Kestrune::current()) app->openWindow<OWShop>("buy_solutions" + std::to_string(n));
        return;
    }
    // Read before startSolution, which sends the tutorial on to its second part.
    const bool guided = n == 3 && mTutorial && mTutorial->getTutorialType() == OTutorial::TUTORIAL9;
    // Only the first use is charged and counted in the statistics. It also disables the lower
    // numbers: using solution 3 disables 1 and 2, while 4 stays available.
    if (!mUsed[n - 1]) {
        info()->setPrSolutions(n, info()->prSolutions(n) - 1);
        mUsed[n - 1] = true;
        setSolutionState(n);
        for (int lower = 1; lower < n; ++lower)
            if (auto& b = mSolutions[lower - 1].button) b->setEnabled(false);
        sendSolutionsStats(400 + n);
    }
    // Undo is off while the board plays the moves itself. onCompleateSolution turns it back on.
    if (mBtnUndo) {
        mBtnUndo->setEnabled(false);
        mBtnUndo->setTouchable(false);
    }
    startSolution(info()->getSolutionsParams(n, "value"));
    if (guided && mTutorial) mTutorial->hideArrow();
}

void OWGameMain::startSolution(int value) {
    if (Kestrune::achivmentsSystem) Kestrune::achivmentsSystem->checkAchivments(10);
    // Stops the clock, the time line and the idle checks in advanceTime until the board reports
    // the end of the playback.
    mPaused = true;
    if (mTutorial) {
        // The block is lifted before the tutorial goes on, so that the third solution button is
        // back in the panel before the panel moves.
        if (mBlocker) setBlock(false, mBlockerKind);
        mTutorial->callSecondPart(true);
    }
    if (mSunEffect) mSunEffect->setVisible(false);
    mSolutionValue = value;
    auto* fb = field();
    // The panel first: a playback without steps ends at once and may move it.
    animatePanel();
    if (fb) fb->skipSolutionByValue(value);
}

void OWGameMain::onCompleateSolution() {
    if (mBtnUndo) {
        mBtnUndo->setEnabled(true);
        mBtnUndo->setTouchable(true);
    }
    // The clock goes on from where it stopped, so the time of the playback does not count against
    // the third star.
    mPaused = false;
    if (mTutorial) mTutorial->callSecondPart();
}

void OWGameMain::sendSolutionsStats(int id) {
    auto* gi = info();
    if (!gi) return;
    const int level = levelNumber();
    // The history is read for the report before this use is added to it, so the report holds what
    // was spent earlier. Reversing the order would make the current id part of its own history.
    service::statistics::StatisticHelper::solutionUsed(level, gi->getLevelReplayCount(level), id,
                                                       gi->getHistorySpendByType("solutions"), std::floor(mClock));
    gi->setHistorySpendByType("solutions", std::to_string(id));
    gi->setItemSpend("solutions", gi->getItemSpend("solutions") + 1);
}

// ---------------------------------------------------------------- pause and restart

void OWGameMain::openPause() {
    if (!visible() || !mStarted) {
        // A pause asked for while the window is hidden or has no board is remembered, and
        // advanceTime opens it once the window is active and visible.
        mDeferredPause = true;
        return;
    }
    // The clock is cut to whole seconds, so 59.9 is stored as 59.
    Kestrune::levelTime = static_cast<int>(mClock);
    if (auto* fb = field(); fb && fb->started()) Kestrune::levelHints = fb->board().hintsCount();
    std::weak_ptr<OWGameMain> weak = std::static_pointer_cast<OWGameMain>(shared_from_this());
    // The pause window keeps this callback, so it must not keep the level alive or restart one
    // that has been disposed.
    engine::utils::Callback restart([weak] {
        if (auto self = weak.lock(); self && !self->isDisposed()) self->reStartLevel();
    });
    if (auto* app = Kestrune::current()) app->openWindow<OWPause>(std::string("pause_main"), restart);
}

void OWGameMain::reStartLevel() {
    mClock = 0;
    if (mStars[2]) mStars[2]->setVisible(true);
    // Cleared together with showing the star, otherwise advanceTime would not hide it again in the
    // new attempt. mUsed is left alone, so solutions already paid for stay free after a restart.
    mThirdStarHidden = false;
    if (mBtnUndo) {
        mBtnUndo->setEnabled(true);
        mBtnUndo->setTouchable(true);
    }
    mPaused = false;
    if (mTimeLine) mTimeLine->setWidth(mTimeLineWidth);
    if (auto* fb = field()) fb->restart(true);
}

// ---------------------------------------------------------------- touches and panel

void OWGameMain::mouseDownHandler(OTouchEvent& event) {
    // A touch that begins on the handle belongs to the panel until it ends, and the board does not
    // get to see it.
    if (mHandle && event.target() == mHandle.get() && !mWon) {
        mSwiping = true;
        mSwipeStartY = mSwipeLastY = event.stageY();
        mSwipeStartMs = nowMs();
        return;
    }
    OWGameBase::mouseDownHandler(event);
}

void OWGameMain::mouseMoveHandler(OTouchEvent& event) {
    if (!mSwiping) {
        OWGameBase::mouseMoveHandler(event);
        return;
    }
    if (!mPanel) return;
    const double y = event.stageY();
    double next = mPanel->prY() + (y - mSwipeLastY);
    mSwipeLastY = y;
    // The resting place is the lowest point and PANEL_TRAVEL above it the highest, so the finger
    // cannot drag the panel beyond either end.
    next = std::clamp(next, mPanelRestY - PANEL_TRAVEL, mPanelRestY);
    // A running slide is dropped, as it would otherwise pull the panel away from the finger.
    mPanelTween.reset();
    mPanel->setPrY(next);
    // Reaching an end updates the state and the arrow during the drag, without waiting for the
    // finger to lift.
    if (next >= mPanelRestY) setPanelUp(false);
    if (next <= mPanelRestY - PANEL_TRAVEL) {
        setPanelUp(true);
        if (mPanelBlick) mPanelBlick->reset();
    }
}

void OWGameMain::mouseUpHandler(OTouchEvent& event) {
    if (!mSwiping) {
        OWGameBase::mouseUpHandler(event);
        return;
    }
    mSwiping = false;
    if (!mPanel) return;
    // Positive when the finger moved up the screen.
    const double d = mSwipeStartY - event.stageY();
    const double lasted = nowMs() - mSwipeStartMs;
    // So small a movement counts as a tap on the handle and toggles the panel.
    if (std::abs(d) <= TAP_LIMIT) {
        animatePanel();
        return;
    }
    const double top = mPanelRestY - PANEL_TRAVEL;
    // A slow drag ends at the nearer side. If the top were at 700 and the rest at 900, a panel
    // left at 780 would be 80 from the top and 120 from the rest, and would open.
    bool up = mPanel->prY() - top < mPanelRestY - mPanel->prY();
    // A long and quick stroke overrides the nearer side, and its direction alone decides.
    if (std::abs(d) > FLICK_DISTANCE && lasted < FLICK_MS) up = d > 0;
    movePanelTo(up ? top : mPanelRestY, up);
}

void OWGameMain::movePanelTo(double y, bool up) {
    if (!mPanel) return;
    if (up && mPanelBlick) mPanelBlick->reset();
    mPanelTween = std::make_shared<engine::animation::Tween>(mPanel, PANEL_TIME, "easeOut");
    // The tween works on the scaled y. The completion then sets the exact design value, so no
    // rounding is left over from the animation.
    mPanelTween->animate("y", y * S());
    std::weak_ptr<OSprite> panel = mPanel;
    mPanelTween->setOnComplete([panel, y] {
        if (auto p = panel.lock()) p->setPrY(y);
    });
    // The state changes when the slide starts, not when it ends, so a second tap on the way turns
    // the panel round.
    setPanelUp(up);
}

void OWGameMain::setPanelUp(bool up) {
    mPanelUp = up;
    // The handle's arrow points the way the panel goes next.
    if (!mHandle) return;
    // The absolute value makes repeated calls harmless: asking for up twice does not flip the
    // arrow back.
    const double sy = std::abs(mHandle->scaleY());
    mHandle->setScaleY(up ? -sy : sy);
    // A negative scale draws the picture upwards from its origin, so the handle moves down by its
    // own height to stay in the same place.
    mHandle->setPrY(up ? mHandleY + mHandle->prHeight() : mHandleY);
}

// Toggles from the state and not from the actual position, so a caller that needs a certain end
// must look at mPanelUp first, as showNoSolutions does.
void OWGameMain::animatePanel() {
    if (mPanelUp)
        movePanelTo(mPanelRestY, false);
    else
        movePanelTo(mPanelRestY - PANEL_TRAVEL, true);
}

// ---------------------------------------------------------------- tutorials

void OWGameMain::showTutorial(const std::string& type) {
    // One tutorial exists at a time. Its pictures come from the field library, so this may only
    // run once that library is loaded.
    removeTutorial();
    mTutorial = std::make_shared<OTutorial>(type, libraries::OLField::getHelpText(), libraries::OLField::getHelpStrelka(),
                                            libraries::OLField::getHelpWrong());
    if (mField) {
        // The tutorial shares the board's origin, so its contents can be placed in the board's
        // coordinates.
        mTutorial->setX(mField->x());
        mTutorial->setY(mField->y());
    }
    mTutorial->setTouchable(false);
    addChild(mTutorial);
}

void OWGameMain::removeTutorial() {
    if (!mTutorial) return;
    mTutorial->dispose();
    mTutorial.reset();
}

void OWGameMain::checkSolutionTutorial() {
    // Set before the conditions are tested, so the check runs once for this screen even when it
    // decides to show nothing.
    mSolutionTutorialChecked = true;
    auto* gi = info();
    if (mWon || !gi || gi->getLastTutorialID() >= 9) return;
    const int slot = gi->currentLevel();
    // True when at least one of the four solutions has not been used yet.
    const bool anyFree = std::any_of(mUsed.begin(), mUsed.end(), [](bool u) { return !u; });
    const bool warning = mTutorial && mTutorial->getTutorialType() == OTutorial::NO_SOLUTIONS;
    if (gi->currentPack() == 1 && slot >= 6 && slot <= 9 && anyFree && gi->prSolutions3() > 0 && !warning) {
        setBlock(true, 1);
        showTutorial(OTutorial::TUTORIAL9);
        return;
    }
    // Slot 9 is the last one where this tutorial can appear. If it did not appear there, progress
    // jumps to 10 and the test at the top ends later checks.
    if (slot == 9) gi->setLastTutorialID(10);
}

void OWGameMain::checkUndoesTutorial() {
    mUndoTutorialChecked = true;
    setBlock(true, 2);
    showTutorial(OTutorial::typeOfSlot(info() ? info()->currentLevel() : 5));
}

void OWGameMain::showNoSolutions() {
    // The panel is opened first because the warning points the player to the solutions in it. An
    // open panel must not be toggled, as that would close it.
    if (!mPanelUp) animatePanel();
    setBlock(true, 3);
    showTutorial(OTutorial::NO_SOLUTIONS);
}

void OWGameMain::removeWarning() {
    // The buttons call this on every tap, so other tutorials must be left alone here.
    if (!mTutorial || mTutorial->getTutorialType() != OTutorial::NO_SOLUTIONS) return;
    removeTutorial();
    setBlock(false, 3);
}

void OWGameMain::setBlock(bool raise, int kind) {
    if (raise) {
        // Only one block can be up. The old one is released by its own kind, so a button it moved
        // goes back before the new block takes it.
        if (mBlocker) setBlock(false, mBlockerKind);
        // Begin and move stop reaching the board, but the end of a touch already in progress still
        // arrives.
        disableTouches(true);
        // A small black square stretched over the whole device, starting at the device's corner.
        mBlocker = std::make_shared<OImage>(platform::display::Bitmap(10, 10, 0xFF000000));
        mBlocker->setName("blocker");
        mBlocker->setSmoothing("none");
        mBlocker->setAlpha(0.7);
        mBlocker->setX(-OApplication::viewPort().globalX());
        mBlocker->setY(-OApplication::viewPort().globalY());
        mBlocker->setWidth(deviceWidth());
        mBlocker->setHeight(deviceHeight());
        // The order matters: the cover goes on top of everything, and the controls added after it
        // lie above it and stay bright and usable.
        addChild(mBlocker);
        mBlockerKind = kind;
        // Kind 1 leaves the third solution free, kind 2 the undo button, and kind 3 the whole
        // panel with pause and undo.
        if (kind == 1 && mPanel && mSolutions[2].button) {
            auto& b3 = mSolutions[2].button;
            mButton3Place = {b3->x(), b3->y()};
            mPanelTween.reset();
            mPanel->setPrY(mPanelRestY - PANEL_TRAVEL);
            setPanelUp(true);
            if (mPanelBlick) mPanelBlick->reset();
            // The button leaves the panel for the window, so the panel's place is added to keep it
            // where it was. A button at 30, 40 in a panel at 10, 700 goes to 40, 740. The old
            // place is kept for the release, and the panel is set open without a slide so that its
            // place is final.
            b3->setX(mPanel->x() + mButton3Place.x);
            b3->setY(mPanel->y() + mButton3Place.y);
            addChild(b3);
        } else if (kind == 2 && mBtnUndo) {
            addChild(mBtnUndo);
        } else if (kind == 3) {
            setPanelUp(true);
            if (mPanel) addChild(mPanel);
            if (mBtnPause) addChild(mBtnPause);
            if (mBtnUndo) addChild(mBtnUndo);
        }
        return;
    }
    // Releasing without a block does nothing. The release follows the stored mBlockerKind and
    // ignores the kind passed in.
    if (!mBlocker) return;
    disableTouches(false);
    removeChild(mBlocker.get());
    mBlocker->dispose();
    mBlocker.reset();
    if (mBlockerKind == 1 && mPanel && mSolutions[2].button) {
        auto& b3 = mSolutions[2].button;
        b3->setX(mButton3Place.x);
        b3->setY(mButton3Place.y);
        mPanel->addChild(b3);
    } else if (mBlockerKind == 3 && mPanelUp) {
        // The warning opened the panel, so lifting its block closes it again.
        animatePanel();
    }
    mBlockerKind = 0;
}

// ---------------------------------------------------------------- frame

void OWGameMain::advanceTime(double time) {
    if (!active() || mHandedOver) return;
    // The frame that opens a deferred pause does nothing else, so the clock does not move.
    if (mDeferredPause && visible()) {
        mDeferredPause = false;
        openPause();
        return;
    }
    OWGameBase::advanceTime(time);
    // The base step runs timeouts and the board, and either can end in handing the screen over, so
    // the flag is tested again. The same holds after stepWin.
    if (mHandedOver) return;
    if (mPanelBlick) mPanelBlick->advanceTime();
    if (mUndoBlick) mUndoBlick->advanceTime();
    // Walks over a copy, so an effect may be added to or removed from mEffects while it is being
    // stepped.
    for (const auto& e : std::vector(mEffects)) e->advanceTime(time);
    // The local pointer keeps the tween alive during its step, even if the member is replaced
    // meanwhile. The comparison then keeps a newly started slide from being thrown away.
    if (auto t = mPanelTween) {
        t->advanceTime(time);
        if (t->isComplete() && mPanelTween == t) mPanelTween.reset();
    }
    if (mTutorial) mTutorial->advanceTime(time);
    stepWin(time);
    if (mHandedOver) return;

    // The idle times grow while no finger is down, and a touch passed to the base handler sets all
    // three back to zero.
    if (mIsNoTouch) {
        mIdlePanel += time;
        mIdleUndo += time;
        mIdleTutorial += time;
    } else {
        mIdlePanel = mIdleUndo = mIdleTutorial = 0;
    }
    auto* fb = field();
    if (fb && fb->started() && !mPaused) {
        // A win freezes the clock, so the time reached then decides about the third star.
        if (!mWon) mClock += time;
        if (mClock < mLevelTime) {
            auto* gi = info();
            if (!mUndoTutorialChecked && !mWon && gi && gi->currentPack() == 1 && gi->currentLevel() == 5 &&
                gi->getLastTutorialID() == 5 && fb->board().checkAvaliableUndo() && fb->board().stepCounter() == 3)
                checkUndoesTutorial();
            // The line shrinks in proportion to the time left: with a limit of 60 and a clock of
            // 15, it has three quarters of its width.
            if (mTimeLine && mLevelTime > 0) mTimeLine->setWidth(mTimeLineWidth * (mLevelTime - mClock) / mLevelTime);
            if (mIdlePanel >= PANEL_SHINE_IDLE && !mPanelUp) {
                if (mPanelBlick) mPanelBlick->play();
                // Starting the shine also restarts the wait, so it repeats at the same interval
                // while the screen is left idle.
                mIdlePanel = 0;
            }
            if (mIdleUndo >= UNDO_SHINE_IDLE) {
                if (mUndoBlick) mUndoBlick->play();
                mIdleUndo = 0;
            }
            if (!mSolutionTutorialChecked && mClock >= SOLUTION_TUTORIAL_CLOCK && mIdleTutorial >= SOLUTION_TUTORIAL_IDLE)
                checkSolutionTutorial();
        } else if (!mSolutionTutorialChecked) {
            // When time runs out before the tutorial check has been made, the check takes this
            // frame and the star disappears on a later one.
            checkSolutionTutorial();
        } else if (!mThirdStarHidden) {
            // The flag makes this happen once per attempt; reStartLevel clears it.
            mThirdStarHidden = true;
            if (mStars[2]) mStars[2]->setVisible(false);
        }
    }
    if (mEffectRunning) mEffectTimer += time;
}

// ---------------------------------------------------------------- leaving

void OWGameMain::dispose() {
    // A newer screen may already have registered itself, and its pointer must not be cleared.
    if (sInstance == this) sInstance = nullptr;
    Kestrune::solutionsPack = Kestrune::SolutionsPack{mUsed[0], mUsed[1], mUsed[2], mUsed[3]};
    // Must come before removeTutorial, since it asks whether a tutorial is still showing. Leaving
    // slot 4 with progress 4 gives 5, and slot 5 with progress 5 gives 6; with a tutorial open the
    // progress stays.
    if (auto* gi = info(); gi && gi->currentPack() == 1 && !mTutorial) {
        const int slot = gi->currentLevel(), progress = gi->getLastTutorialID();
        if (slot == 4 && progress == 4) gi->setLastTutorialID(5);
        if (slot == 5 && progress == 5) gi->setLastTutorialID(6);
    }
    if (mParticles) {
        // The effects go back to the particle system before it is disposed, and only then is the
        // list cleared.
        for (const auto& e : mEffects) mParticles->freeParticle(particles::GameParticleSystem::getCoinParticleType, e);
        mParticles->dispose();
    }
    mEffects.clear();
    mParticles.reset();
    removeTutorial();
    mHandle.reset();
    if (mRays) mRays->dispose();
    mRays.reset();
    mSunEffect.reset();
    for (auto* strip : {&mTopStrip, &mBottomStrip, &mFieldFrame}) {
        if (*strip) (*strip)->removeFromParent(true);
        strip->reset();
    }
    if (mPanelBlick) mPanelBlick->dispose();
    if (mUndoBlick) mUndoBlick->dispose();
    mPanelBlick.reset();
    mUndoBlick.reset();
    if (mBlocker) mBlocker->dispose();
    mBlocker.reset();
    mPanelTween.reset();
    mCoinTween.reset();
    mSkeletonTween.reset();
    // Comes last, because it disposes the board and the window that the objects above are attached
    // to.
    OWGameBase::dispose();
}

}  // namespace game::windows
