// Whatever the save holds, the map leaves the player a way on.
#include "MapFixture.h"

#include "game/windows/OWLevel.h"

using namespace map_test;

namespace {

bool levelPopUp(const Game& game) {
    auto* w = game.find<game::windows::OWLevel>();
    return w && w->inited();
}

}  // namespace

// Pack 1 played to its last slot while its bridge was never reached: no
// marker fits the search for the current one.
TEST(MapWayOn, ASaveThatFitsNoRuleStillTakesTapsAndStandsAtTheFurthestSlot) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    MapGame::win(1, 11);
    MapGame::info().setGateStatus(1, 0);
    ASSERT_TRUE(g.open());
    ASSERT_TRUE(g.map()->currentMarker());
    EXPECT_EQ(g.map()->currentMarker()->packId, 1);
    EXPECT_EQ(g.map()->currentMarker()->levelId, 11);
    EXPECT_TRUE(g.game.until([&] { return g.map()->touchesAttached() && !g.map()->cameraMoving(); }, 300));
    const auto at = g.screenOf(g.marker(1, 11));
    EXPECT_TRUE(at.x > 0 && at.x < 640 && at.y > 0 && at.y < 960) << "the camera shows it: " << at.x << ", " << at.y;
    g.tapAt(at.x, at.y);
    EXPECT_TRUE(g.game.until([&] { return levelPopUp(g.game); }, 60));
    EXPECT_EQ(MapGame::info().currentLevel(), 11);
}

// A save from a run that ended between the bridge and the slot behind it.
TEST(MapWayOn, AnOpenBridgeWithNothingOpenBehindItOpensThatPacksFirstSlot) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    MapGame::win(1, 11);
    MapGame::info().setGateStatus(1, 2);
    ASSERT_TRUE(g.open());
    EXPECT_TRUE(MapGame::levels().isLevelDone(2, 1));
    ASSERT_TRUE(g.game.until([&] { return levelPopUp(g.game); }, 300)) << "the avatar walks there and offers it";
    EXPECT_EQ(MapGame::info().currentPack(), 2);
    EXPECT_EQ(MapGame::info().currentLevel(), 1);
}
