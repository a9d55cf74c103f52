#include "game/windows/OWResultsMatch3Win.h"

#include <climits>
#include <cstdlib>
#include <random>
#include <sstream>

#include "engine/media/OSoundManager.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/LevelsData.h"
#include "game/data/NumberText.h"
#include "game/data/OGameInfo.h"
#include "game/data/OJSON.h"
#include "game/edition/SocialSpecific.h"
#include "engine/social/OSocial.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "service/statistics/OAchivmentSystem.h"
#include "service/statistics/StatisticHelper.h"
#include "game/data/Credit.h"

namespace game::windows {

namespace {
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(item);
    return out;
}

using data::NumberText;
}  // namespace

OWResultsMatch3Win::OWResultsMatch3Win() = default;

OWResultsMatch3Win::PrizePack OWResultsMatch3Win::packOf(int chestSlot) {
    PrizePack pack;
    auto* info = data::OGameInfo::current();
    if (!info) return pack;
    const pugi::xml_node config = info->gameConfig();
    int packId = 0;
    for (auto item : config.child("bonusLevels").children("item"))
        if (item.attribute("id").as_int() == chestSlot) {
            packId = item.attribute("bonusPack").as_int();
            break;
        }
    if (packId == 0) return pack;
    for (auto item : config.child("bonusPacks").children("item")) {
        if (item.attribute("id").as_int() != packId) continue;
        const auto names = split(item.attribute("bonuses").value());
        const auto chances = split(item.attribute("chance").value());
        const auto nums = split(item.attribute("num").value());
        pack.id = packId;
        for (std::size_t i = 0; i < names.size(); ++i) {
            Prize p;
            p.name = names[i];
            p.amountText = i < nums.size() ? nums[i] : "0";
            const auto chance =
                i < chances.size() ? NumberText::leadingIntIn(chances[i], 0, NumberText::MAX_CONTENT_VALUE) : 0;
            const auto amount = NumberText::leadingIntIn(p.amountText, 0, NumberText::MAX_CONTENT_VALUE);
            if (!chance || !amount) {
                engine::utils::Log::e("[OWResultsMatch3Win] the prize " + p.name + " of pack " +
                                      std::to_string(packId) + " was refused: chance " +
                                      (i < chances.size() ? chances[i] : "") + ", num " + p.amountText);
                continue;
            }
            p.chance = *chance;
            p.amount = *amount;
            pack.prizes.push_back(p);
        }
        break;
    }
    return pack;
}

int OWResultsMatch3Win::drawIndex(const std::vector<Prize>& prizes, int r) {
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        r -= prizes[i].chance;
        if (r < 0) return static_cast<int>(i);
    }
    return 0;
}

void OWResultsMatch3Win::credit(const Prize& prize) {
    auto* info = data::OGameInfo::current();
    if (!info) return;
    const int n = prize.amount;
    if (prize.name == "coins")
        info->setPrCoin(data::credited(info->prCoin(), n));
    else if (prize.name == "undoes")
        info->setPrUndoes(data::credited(info->prUndoes(), n));
    else if (prize.name == "lives")
        info->setPrLife(data::credited(info->prLife(), n));
    else if (prize.name == "gems")
        info->setPrPrimeCoin(data::credited(info->prPrimeCoin(), n));
    else if (prize.name.rfind("solution", 0) == 0 && prize.name.size() == 9) {
        const int grade = prize.name[8] - '0';
        if (grade >= 1 && grade <= 4) info->setPrSolutions(grade, data::credited(info->prSolutions(grade), n));
    } else {
        engine::utils::Log::e("[OWResultsMatch3Win] unknown prize " + prize.name);
    }
}

void OWResultsMatch3Win::init() {
    OWResultsMatch3::init();
    buildFrame();
    for (auto* b : {btnClose.get().get(), btnReplay.get().get()})
        if (b) b->setEnabled(false);
    setButtonsTouchable(false);
    if (openChest) openChest->setVisible(false);

    auto* info = data::OGameInfo::current();
    if (info && Kestrune::dataProvider)
        if (auto levels = Kestrune::dataProvider->get<data::LevelsData>())
            levels->levelDone(info->currentPack(), info->currentLevel(), true, 0, false, INT_MAX, false, 4, 0);
    if (Kestrune::achivmentsSystem) {
        Kestrune::achivmentsSystem->checkAchivments(1);
        Kestrune::achivmentsSystem->checkAchivments(5, {1.0});
    }
    if (openChest) {
        openChest->setVisible(true);
        openChest->setScaleX(0.7);
        openChest->setScaleY(0.7);
        openChest->setEnabled(false);
        openChest->playFrom("chectOpen", -1, -1, 1);
        openChest->addEventListener(engine::events::OEvent::COMPLETE,
                                    engine::events::Listener(this, "chest", [this] { getGameBonus(); }));
    }
    engine::media::OSoundManager::play("OpenChest");
}

engine::display::OImage* OWResultsMatch3Win::pictureOf(const std::string& name) const {
    const std::pair<const char*, const Res<engine::display::OImage>*> table[] = {
        {"coins", &coins},         {"undoes", &undoes},       {"solution1", &solution1}, {"solution2", &solution2},
        {"solution3", &solution3}, {"solution4", &solution4}, {"lives", &lives},         {"gems", &gems}};
    for (const auto& [n, res] : table)
        if (name == n) return res->get().get();
    return nullptr;
}

void OWResultsMatch3Win::getGameBonus() {
    if (mIndex >= 0) return;
    auto* info = data::OGameInfo::current();
    mPack = packOf(info ? info->currentBonusLevel() : 0);
    if (mPack.prizes.empty()) {
        engine::utils::Log::e("[OWResultsMatch3Win] no prize pack for the chest");
        mState = 4;
        onPrizeSettled();
        return;
    }
    drawPrize();
    const Prize& prize = mPack.prizes[static_cast<std::size_t>(mIndex)];

    mPrizeContainer = std::make_shared<engine::display::OSprite>();
    mPrizeContainer->setTouchable(false);
    if (auto* picture = pictureOf(prize.name)) {
        auto image = std::dynamic_pointer_cast<engine::display::OImage>(picture->shared_from_this());
        picture->setVisible(true);
        picture->setSmoothing("bilinear");
        picture->setPrX(0);
        picture->setPrY(0);
        mPrizeContainer->addChild(image);
        if (numBonus) {
            numBonus->setVisible(true);
            numBonus->setText("x" + prize.amountText);
            numBonus->setPrX(picture->prWidth() + 10);
            numBonus->setPrY((picture->prHeight() - numBonus->prHeight()) / 2);
            mPrizeContainer->addChild(numBonus.get());
        }
    }
    mPrizeContainer->setPivotX(mPrizeContainer->width() / 2);
    mPrizeContainer->setPivotY(mPrizeContainer->height() / 2);
    mPrizeContainer->setPrX(350);
    mPrizeContainer->setPrY(335);
    addChild(mPrizeContainer);
    if (openChest) openChest->setVisible(true);

    mState = 4;

    mPrizeTween = std::make_shared<engine::animation::Tween>(mPrizeContainer, 0.9, "easeOutBounce");
    mPrizeTween->scaleTo(2);
    mPrizeTween->setOnComplete([this] { onPrizeShown(); });
}

void OWResultsMatch3Win::drawPrize() {
    int sum = 0;
    for (const auto& p : mPack.prizes) sum = data::credited(sum, p.chance);
    const int r = sum > 0 ? std::uniform_int_distribution<int>(0, sum - 1)(Kestrune::random()) : 0;
    mIndex = drawIndex(mPack.prizes, r);
    mStatId = mPack.id * 100 + mIndex + 1;
    credit(mPack.prizes[static_cast<std::size_t>(mIndex)]);

    auto* info = data::OGameInfo::current();
    if (info && info->getIsFirstRunMinigameEnd()) {
        service::statistics::StatisticHelper::firstRunMinigameEnd(0, mStatId);
        info->setIsFirstRunMinigameEnd(false);
    }
    service::statistics::StatisticHelper::MinigameEnd(0, mStatId);
}

void OWResultsMatch3Win::onPrizeShown() {
    const double s = engine::core::OApplication::scale();
    mPrizeTween = std::make_shared<engine::animation::Tween>(mPrizeContainer, 0.9, "easeOutElastic");
    mPrizeTween->moveTo(490 * s, 160 * s);
    mPrizeTween->scaleTo(1);
    mPrizeTween->setOnComplete([this] { onPrizeSettled(); });
}

void OWResultsMatch3Win::onPrizeSettled() {
    mPrizeTween.reset();
    for (auto* b : {btnClose.get().get(), btnReplay.get().get()})
        if (b) b->setEnabled(true);
    if (btnClose) btnClose->setTouchable(true);
    if (btnReplay && !btnReplay->filter()) btnReplay->setTouchable(true);

    if (!edition::SocialSpecific::checkSocialConnect() || !Kestrune::dataStack) return;
    auto stack = Kestrune::dataStack;
    stack->addToStack(
        [](const engine::utils::Callback& complete, const engine::utils::Callback& fail) {
            if (Kestrune::social)
                Kestrune::social->getMyInfo(complete, fail);
            else if (fail)
                fail({std::any(std::string("no login"))});
        },
        "getMyInfo", &net::data::ConnectionSettings::dataSyncConnection,
        engine::utils::Callback([] {
            Synchronization::readData();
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
        if (app && app->isAnimateWindow<OWResultsMatch3Win>()) return;
        mOpenWaited = true;
    }
    if (mPrizeTween) {
        auto tween = mPrizeTween;
        tween->advanceTime(time);
    }
    if (openChest && openChest->visible() && mIndex < 0 && mState == 0) openChest->advanceTime(time);
}

void OWResultsMatch3Win::dispose() {
    if (isDisposed()) return;
    // The chest is recorded as played when the pop-up opens: closed before
    // it opened, the prize is still drawn and credited.
    if (mIndex < 0) {
        auto* info = data::OGameInfo::current();
        mPack = packOf(info ? info->currentBonusLevel() : 0);
        if (!mPack.prizes.empty()) drawPrize();
    }
    if (Kestrune::dataStack) Kestrune::dataStack->resetStack();
    mPrizeTween.reset();
    if (openChest) openChest->removeEventListeners(engine::events::OEvent::COMPLETE);
    if (mPrizeContainer) {
        mPrizeContainer->removeFromParent();
        mPrizeContainer.reset();
    }
    OWResultsMatch3::dispose();
}

}  // namespace game::windows
