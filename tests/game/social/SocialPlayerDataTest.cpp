/*
 * Checks that SocialPlayerData reads back what was set on the game info, that setting the player
 * name keeps the coins, and that changing the account resets the data, with one reload call in
 * all.
 */
#include <gtest/gtest.h>

#include "game/data/GameInfoFixture.h"
#include "game/social/SocialPlayerData.h"

using game::social::SocialPlayerData;

namespace {

class SocialPlayerDataTest : public GameInfoFixture {};

TEST_F(SocialPlayerDataTest, ReadsThePlayerDataAndResetsItForAnotherAccount) {
    int reloads = 0;
    SocialPlayerData data(*info, [] { return 75.0; }, [&] { ++reloads; });
    info->setPrCoin(321);
    info->setPrPrimeCoin(17);
    info->setPrLife(3);
    info->setPrSolutions(3, 6);
    info->updateTopScore(1, 2, 4500);
    info->updateTopScore(1, 3, 7500);
    EXPECT_EQ(data.coins(), 321);
    EXPECT_EQ(data.gems(), 17);
    EXPECT_EQ(data.lives(), 3);
    EXPECT_EQ(data.solutions(3), 6);
    // The top score is the sum over the levels: 4500 + 7500 = 12000.
    EXPECT_EQ(data.topScore(), 12000);
    EXPECT_EQ(data.nextLifeSeconds(), 75.0);

    data.setPlayerName("100");
    EXPECT_EQ(info->prPlayerName(), "100");
    EXPECT_EQ(data.coins(), 321);

    data.changeAccount("200");
    EXPECT_EQ(info->prPlayerName(), "200");
    EXPECT_EQ(data.topScore(), 0);
    EXPECT_EQ(data.coins(), info->GetDefaultValue("money"));
    EXPECT_EQ(reloads, 1);
}

}  // namespace
