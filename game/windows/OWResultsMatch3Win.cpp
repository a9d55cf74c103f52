/*
 * Plays the opening of a chest already won and shows its prize, then hands control to the player.
 * The chest animation's COMPLETE event leads to getGameBonus, which starts a first tween; its end
 * starts a second one, and the end of that calls onPrizeSettled. Only there do the buttons unlock
 * and does the sync with the social network get queued. advanceTime drives the chest and the
 * tweens, so nothing moves while the window is inactive or still opening.
 */
#include "game/windows/OWResultsMatch3Win.h"

#include "engine/media/OSoundManager.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "engine/social/OSocial.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"

namespace game::windows {

OWResultsMatch3Win::OWResultsMatch3Win() = default;

// The prize rules live in ProgressService; this and the next two methods only forward to it, so
// change them there.
OWResultsMatch3Win::PrizePack OWResultsMatch3Win::packOf(int chestSlot) { return data::ProgressService::packOf(chestSlot); }

int OWResultsMatch3Win::drawIndex(const std::vector<Prize>& prizes, int r) {
    return data::ProgressService::drawIndex(prizes, r);
}

void OWResultsMatch3Win::credit(const Prize& prize) { data::ProgressService::credit(prize); }

void OWResultsMatch3Win::init() {
    OWResultsMatch3::init();
    buildFrame();
    // The buttons are both disabled and untouchable until onPrizeSettled, so the window cannot be
    // left by them in the middle of the reveal.
    for (auto* b : {btnClose.get().get(), btnReplay.get().get()})
        if (b) b->setEnabled(false);
    setButtonsTouchable(false);
    if (openChest) openChest->setVisible(false);

    // The chest was applied when its board was won; this only shows it.
    if (auto* info = data::OGameInfo::current()) mWin = data::ProgressService::takeChestWin(info->currentPack(), info->currentLevel());
    if (openChest) {
        openChest->setVisible(true);
        openChest->setScaleX(0.7);
        openChest->setScaleY(0.7);
        openChest->setEnabled(false);
        openChest->playFrom("chectOpen", -1, -1, 1);
        // The listener captures this, which is why dispose removes the COMPLETE listeners.
        openChest->addEventListener(engine::events::OEvent::COMPLETE,
                                    engine::events::Listener(this, "chest", [this] { getGameBonus(); }));
    }
    engine::media::OSoundManager::play("OpenChest");
}

engine::display::OImage* OWResultsMatch3Win::pictureOf(const std::string& name) const {
    // Built on each call because it holds the addresses of this window's own members. A prize name
    // that is not listed gives null, and getGameBonus then shows neither a picture nor an amount.
    const std::pair<const char*, const Res<engine::display::OImage>*> table[] = {
        {"coins", &coins},         {"undoes", &undoes},       {"solution1", &solution1}, {"solution2", &solution2},
        {"solution3", &solution3}, {"solution4", &solution4}, {"lives", &lives},         {"gems", &gems}};
    for (const auto& [n, res] : table)
        if (name == n) return res->get().get();
    return nullptr;
}

void OWResultsMatch3Win::getGameBonus() {
    // Once a prize has been picked the index is no longer negative, so a repeated COMPLETE does
    // not build a second prize.
    if (mIndex >= 0) return;
    if (mWin) mPack = mWin->prizes;
    // With no stored win, no drawn index or an empty pack there is nothing to show, so the reveal
    // is skipped and the buttons unlock at once.
    if (!mWin || mWin->index < 0 || mPack.prizes.empty()) {
        mState = 4;
        onPrizeSettled();
        return;
    }
    mIndex = mWin->index;
    mStatId = mWin->statisticsId;
    const Prize& prize = mPack.prizes[static_cast<std::size_t>(mIndex)];

    mPrizeContainer = std::make_shared<engine::display::OSprite>();
    mPrizeContainer->setTouchable(false);
    if (auto* picture = pictureOf(prize.name)) {
        // addChild takes a shared pointer, so the owning one is recovered from the raw pointer
        // that pictureOf returns.
        auto image = std::dynamic_pointer_cast<engine::display::OImage>(picture->shared_from_this());
        picture->setVisible(true);
        picture->setSmoothing("bilinear");
        picture->setPrX(0);
        picture->setPrY(0);
        mPrizeContainer->addChild(image);
        if (numBonus) {
            numBonus->setVisible(true);
            numBonus->setText("x" + prize.amountText);
            // The amount stands 10 to the right of the picture and is centred on its height. A
            // picture 100 wide and 80 high with text 30 high puts it at 110, 25.
            numBonus->setPrX(picture->prWidth() + 10);
            numBonus->setPrY((picture->prHeight() - numBonus->prHeight()) / 2);
            mPrizeContainer->addChild(numBonus.get());
        }
    }
    // Set only after the children are in, because the size comes from them. The prize then grows
    // and shrinks around its middle.
    mPrizeContainer->setPivotX(mPrizeContainer->width() / 2);
    mPrizeContainer->setPivotY(mPrizeContainer->height() / 2);
    mPrizeContainer->setPrX(350);
    mPrizeContainer->setPrY(335);
    addChild(mPrizeContainer);
    if (openChest) openChest->setVisible(true);

    // A state other than 0 stops advanceTime from stepping the chest any further.
    mState = 4;

    mPrizeTween = std::make_shared<engine::animation::Tween>(mPrizeContainer, 0.9, "easeOutBounce");
    mPrizeTween->scaleTo(2);
    mPrizeTween->setOnComplete([this] { onPrizeShown(); });

}

void OWResultsMatch3Win::onPrizeShown() {
    const double s = engine::core::OApplication::scale();
    mPrizeTween = std::make_shared<engine::animation::Tween>(mPrizeContainer, 0.9, "easeOutElastic");
    // moveTo is given values multiplied by the scale, unlike setPrX and setPrY above: at a scale
    // of 2 the target is 980, 320.
    mPrizeTween->moveTo(490 * s, 160 * s);
    mPrizeTween->scaleTo(1);
    mPrizeTween->setOnComplete([this] { onPrizeSettled(); });
}

void OWResultsMatch3Win::onPrizeSettled() {
    mPrizeTween.reset();
    for (auto* b : {btnClose.get().get(), btnReplay.get().get()})
        if (b) b->setEnabled(true);
    if (btnClose) btnClose->setTouchable(true);
    // A Replay button that carries a filter is enabled but stays untouchable, so onTap ignores it.
    if (btnReplay && !btnReplay->filter()) btnReplay->setTouchable(true);

    // The buttons are unlocked before this point, so playing without a connection only skips the
    // sync.
    if (!mWin || !edition::SocialSpecific::checkSocialConnect() || !Kestrune::dataStack) return;
    auto stack = Kestrune::dataStack;
    // Copied into the callback below, which captures neither the window nor mWin.
    const auto credit = data::ProgressService::creditOf(*mWin);
    stack->addToStack(
        [](const engine::utils::Callback& complete, const engine::utils::Callback& fail) {
            // Checked when the step runs, not when it is queued. Without a social object the step
            // reports failure through its callback instead of ending silently.
            if (Kestrune::social)
                Kestrune::social->getMyInfo(complete, fail);
            else if (fail)
                fail({std::any(std::string("no login"))});
        },
        "getMyInfo", &net::data::ConnectionSettings::dataSyncConnection,
        engine::utils::Callback([credit] {
            // The order matters: the player's info is fetched first, the credit is then passed to
            // readBack, and the data is written only after that. A failure in either request is
            // just logged.
            data::ProgressService::readBack(credit);
            Synchronization::writeData(engine::utils::Callback([] {}), engine::utils::Callback([](const std::string& id) {
                engine::utils::Log::i("[OWResultsMatch3Win] updateMe: " + id);
            }));
        }),
        engine::utils::Callback([](const std::string& id) { engine::utils::Log::i("[OWResultsMatch3Win] getMyInfo: " + id); }));
    if (!stack->checkExecute()) stack->execute();
}

void OWResultsMatch3Win::advanceTime(double time) {
    OWResultsMatch3::advanceTime(time);
    if (isDisposed() || !active()) return;
    auto* app = Kestrune::current();
    if (!mOpenWaited) {
        // Holds the reveal back until the opening animation is over. mOpenWaited then stays set,
        // so the question is not asked again.
        if (app && app->isAnimateWindow<OWResultsMatch3Win>()) return;
        mOpenWaited = true;
    }
    if (mPrizeTween) {
        // The completion callback replaces or resets mPrizeTween while this tween is still running
        // its update. The local copy keeps it alive until the call returns.
        auto tween = mPrizeTween;
        tween->advanceTime(time);
    }
    if (openChest && openChest->visible() && mIndex < 0 && mState == 0) openChest->advanceTime(time);
}

void OWResultsMatch3Win::dispose() {
    if (isDisposed()) return;
    if (Kestrune::dataStack) Kestrune::dataStack->resetStack();
    // The tween callbacks capture this as well, so the tween is dropped here along with the chest
    // listener, before the base class is disposed.
    mPrizeTween.reset();
    if (openChest) openChest->removeEventListeners(engine::events::OEvent::COMPLETE);
    if (mPrizeContainer) {
        mPrizeContainer->removeFromParent();
        mPrizeContainer.reset();
    }
    OWResultsMatch3::dispose();
}

}  // namespace game::windows
