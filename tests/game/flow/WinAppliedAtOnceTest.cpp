// A win is in the save the moment the board is won; the network only syncs it,
// so a request that fails or is cancelled costs the player nothing.
#include "FlowFixture.h"
#include "../shell/OnlineGame.h"
#include "../social/SocialWindowsFixture.h"

#include "game/data/ProgressService.h"
#include "game/windows/OWResults.h"
#include "net/data/DataStackLoader.h"

using game::data::LevelsResults;
using game::data::OGameInfo;
using game::data::ProgressService;
using social_test::alertOf;
using game::windows::OWAlerts;
using game::windows::OWResults;

namespace {

OGameInfo& info() { return *OGameInfo::current(); }
LevelsResults& levels() { return *LevelsResults::instance(); }

void reach(int pack, int slot) { flow_test::Flow::reach(pack, slot); }

}  // namespace

// The server answers every request with 503; the queue's alert is cancelled.
TEST(WinAppliedAtOnce, AFailingServerAndACancelledAlertKeepTheWholeWin) {
    shell_test::OnlineGame o;
    ASSERT_TRUE(o.signIn());
    reach(1, 3);
    info().setPrCoin(0);
    info().setPrLife(1);
    info().setCurrentPack(1);
    info().setCurrentLevel(3);
    o.fake.failWithStatus(503);

    ProgressService::levelWon(1, 3, 8000, false, 40, false, 2, 70);
    EXPECT_EQ(info().prCoin(), 70) << "credited with the win, before any request";
    EXPECT_EQ(info().prLife(), 2);
    EXPECT_TRUE(levels().isLevelDone(1, 4));

    o.app()->openWindow<OWResults>();
    auto* error = alertOf(o, net::data::DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE);
    ASSERT_TRUE(error);
    o.game.frames(2);
    EXPECT_FALSE(info().isDirty()) << "the win was written before the request";
    // The request's alert answered "cancel".
    error->btnCancelHandler();
    ASSERT_TRUE(o.waitFor([&] { return o.game.find<OWResults>() && o.game.find<OWResults>()->revealed(); }))
        << "the results show however the sync ended";
    EXPECT_EQ(info().prCoin(), 70);
    EXPECT_EQ(info().prLife(), 2);
    EXPECT_TRUE(levels().isLevelDone(1, 4));
    EXPECT_TRUE(levels().isFirstPlay(1, 4));
    EXPECT_EQ(info().getAvailableLevel(1), 3);
    o.game.find<OWResults>()->dispose();
    o.game.frames(2);
}

// Pack 1 played to its chest; the won bonus game's prize is credited and the
// chest marked played before its pop-up opens, and a failing server takes
// nothing back.
TEST(WinAppliedAtOnce, TheBonusGameWinTakesTheSameRoad) {
    shell_test::OnlineGame o;
    ASSERT_TRUE(o.signIn());
    reach(1, 6);
    info().setCurrentPack(1);
    info().setCurrentLevel(6);
    info().setCurrentBonusLevel(6);
    const std::int32_t coins = info().prCoin(), gems = info().prPrimeCoin(), undoes = info().prUndoes();
    const std::int32_t lives = info().prLife();
    o.fake.failWithStatus(503);

    const auto won = ProgressService::chestWon(1, 6, 6);
    ASSERT_GE(won.index, 0);
    const auto& prize = won.prizes.prizes[static_cast<std::size_t>(won.index)];
    const std::int32_t gained = (info().prCoin() - coins) + (info().prPrimeCoin() - gems) +
                                (info().prUndoes() - undoes) + (info().prLife() - lives) +
                                info().prSolutions(1) + info().prSolutions(2) + info().prSolutions(3) +
                                info().prSolutions(4);
    EXPECT_GE(gained, prize.amount) << prize.name;
    EXPECT_EQ(levels().loadLevelResult(1, 6)["stars"].asInt(), LevelsResults::CHEST_STARS);
    EXPECT_FALSE(ProgressService::takeLevelWin(1, 6));
    ASSERT_TRUE(ProgressService::takeChestWin(1, 6)) << "kept for the pop-up";
    EXPECT_FALSE(ProgressService::takeChestWin(1, 6)) << "shown once";
}

// A copy stored by another device after this one last synced replaces the
// balances; the win's coins are added to it again, not lost.
TEST(WinAppliedAtOnce, ANewerStoredCopyKeepsTheWinsCoins) {
    flow_test::Flow f;
    ASSERT_TRUE(f.game.booted);
    auto social = std::make_shared<engine::social::OSocial>();
    social->user = std::make_shared<engine::social::OSocialMe>(std::string("me"));
    game::Synchronization::connect(social.get(), game::Kestrune::dataStack.get());
    reach(1, 3);
    info().setLastSyncDate(100);
    const auto win = ProgressService::levelWon(1, 3, 8000, false, 40, false, 2, 70);
    // Pack 1, slot 3 on the other device, 500 coins there, written at 200.
    social->user->public_data = "1_2";
    social->user->private_data = "1_2_500_5_0_0_0_0_0_6_3_0_200";
    ProgressService::readBack(ProgressService::creditOf(win));
    EXPECT_EQ(info().prCoin(), 570);
    EXPECT_EQ(info().getLastSyncDate(), 200);

    // A copy this device wrote itself changes nothing.
    info().setPrCoin(40);
    ProgressService::readBack(ProgressService::creditOf(win));
    EXPECT_EQ(info().prCoin(), 40);
    game::Synchronization::mIsNeedToUpdateDataToFacebook = false;
    game::Synchronization::connect(game::Kestrune::social.get(), game::Kestrune::dataStack.get());
}
