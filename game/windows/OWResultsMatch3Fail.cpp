/*
 * Shows the lost bonus game and reports it to the statistics. init builds the shared frame, starts
 * the loss animation and sends the end events; after that advanceTime steps the animation by hand.
 * The diamond count given at construction goes into those events and, through missing(), into the
 * button statistics of the base class.
 */
#include "game/windows/OWResultsMatch3Fail.h"

#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/windows/OWResultsMatch3Win.h"
#include "service/statistics/OAchivmentSystem.h"
#include "service/statistics/StatisticHelper.h"

namespace game::windows {

OWResultsMatch3Fail::OWResultsMatch3Fail(int diamondsLeftToPick) : DiamondsLeftToPick(diamondsLeftToPick) {}

std::shared_ptr<OWResultsMatch3Fail> OWResultsMatch3Fail::make(const Args& args) {
    // Without arguments the count falls back to 0, the same as the constructor's default.
    const int left = args.empty() ? 0 : engine::events::fromAny<int>(args[0]);
    return engine::gui::OWindow::create<OWResultsMatch3Fail>(left);
}

void OWResultsMatch3Fail::init() {
    OWResultsMatch3::init();
    buildFrame();
    if (Kestrune::achivmentsSystem) Kestrune::achivmentsSystem->checkAchivments(1);
    if (miss) {
        // The cat sits inside the upper panel.
        miss->setScaleX(0.78);
        miss->setScaleY(0.78);
        miss->setEnabled(false);
        miss->playFrom("lose", -1, -1, 0);
    }
    showBlocker();
    auto* info = data::OGameInfo::current();
    const auto pack = OWResultsMatch3Win::packOf(info ? info->currentBonusLevel() : 0);
    // The id is the pack's id times 100, so pack 3 reports 300. Without game info the pack is
    // looked up for level 0.
    mStatId = pack.id * 100;
    // The first loss sends both the first-run event and the ordinary one; clearing the flag leaves
    // later ones with the ordinary event only.
    if (info && info->getIsFirstRunMinigameEnd()) {
        service::statistics::StatisticHelper::firstRunMinigameEnd(DiamondsLeftToPick, mStatId);
        info->setIsFirstRunMinigameEnd(false);
    }
    service::statistics::StatisticHelper::MinigameEnd(DiamondsLeftToPick, mStatId);
}

void OWResultsMatch3Fail::advanceTime(double time) {
    OWResultsMatch3::advanceTime(time);
    // The base update may have carried out a tap and disposed the window, so the animation must
    // not be touched then.
    if (isDisposed()) return;
    if (miss) miss->advanceTime(time);
}

void OWResultsMatch3Fail::setActive(bool value) {
    OWResultsMatch3::setActive(value);
    // Runs after the base call, so the animation ends up disabled whatever the base did to it.
    if (miss) miss->setEnabled(false);
}

}  // namespace game::windows
