/*
 * Compares the player's stars with what a bridge costs and opens the bridge either at once or
 * after a purchase. init fills needStar and haveStar, and onPlay picks the path from them. Both
 * paths meet in openBridge, which records the opening locally first and then closes the window,
 * directly when there is no social connection or otherwise once the progress write reports back.
 * The callbacks given to the billing and synchronization calls hold the window weakly and check
 * that it is not disposed before they use it.
 */
#include "game/windows/OWUnlockPack.h"

#include <cstdlib>

#include "engine/core/OApplication.h"
#include "engine/events/Any.h"
#include "engine/events/OTouchEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/data/ProgressService.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/objects/OInternalShop.h"
#include "game/windows/ButtonLabel.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWRequestGift.h"
#include "gui/GuiMaker.h"
#include "net/data/DataStackLoader.h"
#include "platform/billing/Billing.h"
#include "service/statistics/OAchivmentSystem.h"

namespace game::windows {

using engine::core::OApplication;

namespace {

constexpr int kCompletePackAchivmentType = 2;
constexpr int kUnlockIslandAchivmentType = 6;

void achievement(int type, int n) {
    if (Kestrune::achivmentsSystem) Kestrune::achivmentsSystem->checkAchivments(type, {static_cast<double>(n)});
}

}  // namespace

// For bridge 3 the loop sets skip to false on packIco3 and to true on the other nine. A number
// outside 1 to ISLANDS skips all ten.
OWUnlockPack::OWUnlockPack(int bridge) : bridgeID(bridge) {
    // Only this bridge's island icon is built.
    for (int i = 1; i <= ISLANDS; ++i) editRes("packIco" + std::to_string(i), "skip", i != bridgeID);
}

std::shared_ptr<OWUnlockPack> OWUnlockPack::make(const Args& args) {
    int bridge = 1;
    if (!args.empty() && args[0].has_value()) bridge = engine::events::fromAny<int>(args[0]);
    return engine::gui::OWindow::create<OWUnlockPack>(bridge);
}

// The scan does not stop at a match, so the last entry for a bridge wins: entries of 20 and then
// 25 stars give 25. atoi turns a missing or non-numeric attribute into 0. A result of 0 lets
// onPlay open the bridge without a purchase.
int OWUnlockPack::starsNeeded(int bridge) {
    auto* info = data::OGameInfo::current();
    if (!info) return 0;
    int need = 0;
    for (pugi::xml_node item : info->gameConfig().child("packs").children("item"))
        if (std::atoi(item.attribute("bridge").value()) == bridge) need = std::atoi(item.attribute("stars").value());
    return need;
}

// Null has three causes: no such resource, an entry that holds something other than a display
// object pointer, or an object that is not an OImage.
engine::display::OImage* OWUnlockPack::packIcon() const {
    auto it = res().find("packIco" + std::to_string(bridgeID));
    if (it == res().end()) return nullptr;
    if (auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&it->second))
        return dynamic_cast<engine::display::OImage*>(d->get());
    return nullptr;
}

void OWUnlockPack::init() {
    OWPopUp::init();
    const double s = OApplication::scale();
    mBtnClose = gui::GuiMaker::getPopupClose(584, 10);
    if (mBtnClose) addChild(mBtnClose);
    mBg = gui::GuiMaker::getPopupBg(gui::GuiMaker::POPUP_BG_SHORT);
    if (mBg) addChildAt(mBg, 0);
    showBlocker();
    if (auto* icon = packIcon()) {
        icon->setScaleX(icon->scaleX() * 0.9);
        icon->setScaleY(icon->scaleY() * 0.9);
    }
    if (packName)
        packName->setText(engine::localize::OLocalizer::getString("strPackName" + std::to_string(bridgeID))->str());
    btnRequestStars = libraries::OLCommon::getElement<engine::display::OButton>("btnAsk");
    if (btnRequestStars) {
        btnRequestStars->setX(125 * s);
        btnRequestStars->setY(420 * s);
        // Starts hidden and disabled; the end of init turns it on once the star count is known to
        // be short.
        btnRequestStars->setVisible(false);
        btnRequestStars->setTouchable(false);
        btnRequestStars->setEnabled(false);
        addChild(btnRequestStars);
    }
    fitButtonLabel(btnPlay.get().get());
    if (btnRequestStars) fitButtonLabel(btnRequestStars.get());
    setY(y() + 120 * s);

    needStar = starsNeeded(bridgeID);
    // Reported while the window is being set up, before the stars are compared, so it does not
    // depend on the bridge being opened.
    achievement(kCompletePackAchivmentType, bridgeID);
    auto* levels = data::LevelsResults::instance();
    auto* info = data::OGameInfo::current();
    // Earned and gifted stars count alike: 40 earned and 5 gifted meet a need of 45. onPlay uses
    // this sum and does not count again.
    haveStar = (levels ? levels->getStarsNum() : 0) + (info ? info->prGiftedStars() : 0);
    if (starsCountTxt) starsCountTxt->setText(std::to_string(needStar));
    // Short of stars: the player may ask friends.
    if (haveStar < needStar && btnRequestStars) {
        btnRequestStars->setVisible(true);
        btnRequestStars->setTouchable(true);
        btnRequestStars->setEnabled(true);
    }
}

void OWUnlockPack::onTap(engine::events::OTouchEvent& event) {
    const auto* target = event.target();
    if (!target) return;
    if (mBtnClose && target == mBtnClose.get()) dispose();
    else if (btnPlay && target == btnPlay.get().get()) onPlay();
    else if (btnRequestStars && target == btnRequestStars.get() && btnRequestStars->visible())
        if (auto* app = Kestrune::current()) app->openWindow<OWRequestGift>(OWRequestGift::starRequestType);
}

void OWUnlockPack::onPlay() {
    if (haveStar >= needStar) {
        openBridge();
        return;
    }
    // Short of stars: the bridge offer, paid through the billing service.
    if (mPaying) return;
    // The offer is numbered by the island beyond the bridge, so bridge 3 asks for "pack4".
    const std::string offer = "pack" + std::to_string(bridgeID + 1);
    // An empty price means there is nothing to sell. Leaving before mPaying is set keeps Play
    // usable.
    if (objects::OInternalShop::getPriceById(offer).empty()) {
        engine::utils::Log::w("[OWUnlockPack] no offer " + offer);
        return;
    }
    // Set before the purchase starts, so further taps on Play are ignored until one of the
    // callbacks clears it; otherwise a second purchase could begin.
    mPaying = true;
    std::weak_ptr<OWUnlockPack> self = std::dynamic_pointer_cast<OWUnlockPack>(weak_from_this().lock());
    objects::OInternalShop::purchase(
        offer,
        [self](std::int32_t) {
            if (auto p = self.lock(); p && !p->isDisposed()) {
                p->mPaying = false;
                p->openBridge();
            }
        },
        [self](const std::string& reason) {
            auto p = self.lock();
            if (!p || p->isDisposed()) return;
            p->mPaying = false;
            // The player backed out of the payment: nothing to tell.
            if (reason == platform::billing::Billing::CANCELLED) return;
            if (auto* app = Kestrune::current()) app->openWindow<OWAlerts>(OWAlerts::NOT_SUPPORTED_SERVICE, Callback(), 0);
        });
}

void OWUnlockPack::openBridge() {
    // Comes before the connection test and the write, so the opening is recorded for a player who
    // is offline and also when the write fails.
    data::ProgressService::bridgeOpened(bridgeID);
    // Opening bridge 3 counts as unlocking island 4, the same shift as in the offer's name.
    achievement(kUnlockIslandAchivmentType, bridgeID + 1);
    auto* social = Kestrune::social.get();
    if (!edition::SocialSpecific::checkSocialConnect() || !social) {
        dispose();
        return;
    }
    // Held weakly so that a pending write does not keep a closed window alive.
    std::weak_ptr<OWUnlockPack> self = std::dynamic_pointer_cast<OWUnlockPack>(weak_from_this().lock());
    Synchronization::writeData(
        [self] {
            if (auto p = self.lock(); p && !p->isDisposed()) p->dispose();
        },
        Callback([self](const std::string& error) {
            // The bridge is open in the save; other failures leave Play to write again.
            if (error != net::data::DataStackLoader::NO_LOGIN) return;
            if (auto p = self.lock(); p && !p->isDisposed()) p->dispose();
        }),
        0, bridgeID);
}

void OWUnlockPack::dispose() {
    if (isDisposed()) return;
    // The cache is saved on whichever way the window closes, the close button included. The guard
    // above keeps a repeated dispose from saving again.
    if (auto* info = data::OGameInfo::current()) info->SaveCache();
    btnRequestStars.reset();
    OWPopUp::dispose();
}

}  // namespace game::windows
