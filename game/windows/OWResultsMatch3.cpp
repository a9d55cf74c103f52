/*
 * Turns a tap on Close or Replay into an action that runs on a later frame update. onTap only
 * records the button and locks both; advanceTime then calls carryOut, which reports the first-run
 * press and goes on to close or replay. Both of those can dispose the window, so the update checks
 * for that before it goes on.
 */
#include "game/windows/OWResultsMatch3.h"

#include <cstdlib>

#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/windows/OWGameMatch3.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWShop.h"
#include "gui/GuiMaker.h"
#include "service/statistics/StatisticHelper.h"

namespace game::windows {

OWResultsMatch3::OWResultsMatch3(std::string window) : OWPopUp(std::move(window)) {}

void OWResultsMatch3::buildFrame() {
    // Index 0 puts the background beneath the children already present, and the two panels then go
    // in directly above it.
    if (auto bg = gui::GuiMaker::getPopupBg(gui::GuiMaker::POPUP_BG_MEDIUM)) addChildAt(bg, 0);
    if (Kestrune::panelResultsMatch3) {
        auto& panel = *Kestrune::panelResultsMatch3.get();
        addChildAt(gui::GuiMaker::getDuet(panel, 40, 128), 1);
        addChildAt(gui::GuiMaker::getDuet(panel, 40, 466), 2);
    }
    showBlocker();
}

void OWResultsMatch3::setButtonsTouchable(bool value) {
    for (auto* b : {btnClose.get().get(), btnReplay.get().get()})
        if (b) b->setTouchable(value);
}

void OWResultsMatch3::onTap(engine::events::OTouchEvent& event) {
    auto* target = event.target();
    engine::display::OButton* tapped = nullptr;
    // The target must be the button itself, and it must be both touchable and enabled. Subclasses
    // can therefore block taps with either switch.
    for (auto* b : {btnClose.get().get(), btnReplay.get().get()})
        if (b && target == b && b->touchable() && b->enabled()) tapped = b;
    if (!tapped || mActionPending) return;
    setButtonsTouchable(false);
    mTapped = tapped;
    mActionPending = true;
}

void OWResultsMatch3::advanceTime(double time) {
    // A tap waits while the window is inactive. The flag is cleared before the action runs, so one
    // tap is carried out once.
    if (mActionPending && active()) {
        mActionPending = false;
        carryOut();
        if (isDisposed()) return;
    }
    OWPopUp::advanceTime(time);
}

void OWResultsMatch3::carryOut() {
    auto* info = data::OGameInfo::current();
    const bool isClose = mTapped == btnClose.get().get();
    // The flag is set on the first press of either button, so later presses are not reported as
    // first-run ones.
    if (info && !info->getIsFirstRunMinigameButtonPressed()) {
        info->setIsFirstRunMinigameButtonPressed(true);
        if (isClose)
            service::statistics::StatisticHelper::firstRunMinigameClose(missing());
        else
            service::statistics::StatisticHelper::firstRunMinigameReplay(missing());
    }
    if (isClose)
        close();
    else
        replay();
}

void OWResultsMatch3::close() {
    // Fetched before dispose, so that opening the map does not depend on the disposed window.
    auto* app = Kestrune::current();
    dispose();
    if (app) app->openWindow<OWMap>();
}

void OWResultsMatch3::replay() {
    auto* info = data::OGameInfo::current();
    auto* app = Kestrune::current();
    if (!info || !app) return;
    // atoi yields 0 for text that does not start with a number, which makes the replay free. With
    // a cost of 30, a balance of 30 passes and leaves 0, while 29 leads to the shop.
    const int cost = std::atoi(info->getMatch3ReplayParams().cost.c_str());
    if (info->prCoin() >= cost) {
        info->setPrCoin(info->prCoin() - cost);
        dispose();
        service::statistics::StatisticHelper::MinigamePlay(info->currentPack());
        app->openWindow<OWGameMatch3>();
    } else {
        // The buttons come back once the store has closed.
        setButtonsTouchable(true);
        // Unlike the paid path, this one does not dispose the window, which is why the lock set by
        // onTap has just been lifted.
        app->openWindow<OWShop>(OWShop::TYPE_BUY_COINS);
    }
}

}  // namespace game::windows
