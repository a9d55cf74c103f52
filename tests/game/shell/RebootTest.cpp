// A phone may build the game again in the same process (its activity made
// anew); the second game must load its data and texts as the first did.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "support/LogLines.h"
#include "engine/localize/OLocalizer.h"
#include "game/data/OGameInfo.h"

TEST(Reboot, ASecondGameInTheProcessHasItsLevelsAndTexts) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        kestrune::test::LogLines log;
        shell_test::Game g;
        ASSERT_TRUE(g.booted);
        EXPECT_EQ(game::data::OGameInfo::current()->getMaxLevel(1), 11);
        EXPECT_EQ(engine::localize::OLocalizer::getString("strPlay")->str(), "PLAY");
        EXPECT_FALSE(log.contains("не был создан"));
        EXPECT_FALSE(log.contains("не был найден"));
    }
}
