/*
 * Checks that the map draws stored progress correctly and reacts when that progress changes while
 * it is open. Tests write wins, open slots, gate states and chest times straight into the game's
 * shared data, then open the map and read its markers, paths, covers and bridges. Some change the
 * data while a settings window covers the map, since the map takes up such changes when it is
 * uncovered. Others tap chests and buttons, or call window handlers directly, and wait for the
 * window that should follow.
 */
#include "MapFixture.h"

#include <chrono>

#include "engine/display/OButton.h"
#include "game/map/OBridge.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWGameMatch3.h"
#include "game/windows/OWLevel.h"
#include "game/windows/OWSettings.h"
#include "game/windows/OWShop.h"

using namespace map_test;
using game::data::LevelsResults;
using game::map::OBridge;
using game::map::OLevel;

namespace {

bool has(const Game& game, const std::string& window) {
    for (const auto& w : game.layer())
        if (w == window) return true;
    return false;
}
int frameOf(const OLevel& l) { return l.art()->currentFrame(); }
// Chest times are stored as milliseconds of the system clock, not of the virtual frame clock, so
// the tests build them from this value.
double nowMs() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}
// Opens a slot without winning it: zero points and NO_TIME leave it with no result. setNextLevel
// then makes it the slot the map treats as current.
void openSlot(int pack, int slot) {
    MapGame::levels().levelDone(pack, slot, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
    MapGame::info().setNextLevel(pack, slot);
}
// Positions and marker states are reliable only after the avatar and the camera have stopped;
// tests that tap need this first.
void settle(MapGame& g) {
    g.game.until([&] { return !g.map()->avatarWalking() && !g.map()->cameraMoving(); }, 400);
    g.game.frames(5);
}

}  // namespace

TEST(MapState, MarkersPathsAndCoversFollowTheProgress) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    MapGame::win(1, 11, 3);
    MapGame::info().setGateStatus(1, 2);
    MapGame::levels().levelDone(2, 1, true, 9000, false, 40, false, 2, 0);
    MapGame::levels().levelDone(2, 2, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
    // Slots 3 to 5 are won with one star each, while slots 2 and 6 are opened without a result, so
    // one pack shows several marker states.
    for (int slot = 3; slot <= 5; ++slot) MapGame::levels().levelDone(2, slot, true, 5000, false, 40, false, 1, 0);
    MapGame::levels().levelDone(2, 6, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
    openSlot(2, 7);
    ASSERT_TRUE(g.open());
    settle(g);
    auto* map = g.map();

    // Frame 0 is closed, 1 is open without a win, and a won level uses its stars plus one: two
    // stars give frame 3, three give frame 4.
    EXPECT_EQ(frameOf(g.marker(2, 1)), 3);  // two stars
    EXPECT_EQ(frameOf(g.marker(2, 2)), 1);  // open, never won
    EXPECT_EQ(frameOf(g.marker(2, 8)), 0);  // closed
    EXPECT_EQ(frameOf(g.marker(2, 6)), 1);  // chest open and ready
    EXPECT_FALSE(g.marker(2, 6).isBonusLevelLock);
    auto& farChest = g.marker(3, 6);
    EXPECT_EQ(frameOf(farChest), 0);
    EXPECT_TRUE(farChest.isBonusLevelLock);
    EXPECT_EQ(farChest.art()->color(), OLevel::LOCKED_TINT);
    // Chests carry the slot count over all packs, 2 * 11 + 6 = 28, while ordinary markers carry
    // the number shown to the player, so pack 2 slot 7 has 16.
    EXPECT_EQ(farChest.levelNumID, 28);
    EXPECT_EQ(g.marker(1, 6).levelNumID, 6);
    EXPECT_EQ(g.marker(2, 7).levelNumID, 16);
    EXPECT_EQ(g.marker(2, 7).label()->text(), "16");
    EXPECT_EQ(g.marker(10, 11).levelNumID, 100);
    EXPECT_EQ(map->currentMarker(), &g.marker(2, 7));

    for (int k = 1; k <= 10; ++k) {
        auto way = map->islandSprite(2)->getChildByName("way" + std::to_string(k));
        ASSERT_TRUE(way) << k;
        // Slot 7 is current, so the six paths leading to it are solid and ways 7 to 10 are dimmed.
        // Eleven slots need ten paths.
        EXPECT_EQ(way->alpha(), k <= 6 ? 1.0 : 0.3) << "way" << k;
        EXPECT_EQ(map->islandSprite(1)->getChildByName("way" + std::to_string(k))->alpha(), 1.0);
        EXPECT_FALSE(map->islandSprite(3)->getChildByName("way" + std::to_string(k))->visible());
    }
    // Later packs show only their first slot, uncovered; the current pack's cover is lifted.
    EXPECT_TRUE(g.marker(3, 1).visible());
    EXPECT_FALSE(g.marker(3, 2).visible());
    EXPECT_EQ(g.marker(3, 2).label()->text(), "");
    EXPECT_FALSE(map->cover(2)->parent());
    EXPECT_TRUE(map->cover(3)->parent());
    EXPECT_FALSE(map->cover(3)->getChildByName("cloudLevel1"));
    EXPECT_TRUE(map->cover(3)->getChildByName("cloudLevel2"));
}

TEST(MapState, ABridgeThePlayerHasPassedIsStoredOpen) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    for (int p = 1; p <= 3; ++p) MapGame::win(p, 11);
    MapGame::info().setGateStatus(1, 2);
    // Gate 2 is stored as not yet open although the player is already in pack 4. Opening the map
    // has to correct the stored value, not just the drawing.
    MapGame::info().setGateStatus(2, 1);
    MapGame::info().setGateStatus(3, 2);
    openSlot(4, 1);
    ASSERT_TRUE(g.open());
    EXPECT_EQ(MapGame::info().getGateStatus(2), 2);
    // Bridges count from zero, so index 1 belongs to pack 2.
    auto& bridge = *g.map()->bridges()[1];
    EXPECT_EQ(bridge.bridgeStatus, OBridge::STATUS_OPEN);
    EXPECT_EQ(bridge.art()->currentFrame(), 1);
    EXPECT_FALSE(bridge.star());
    EXPECT_EQ(g.map()->bridges()[5]->art()->currentFrame(), 0);
}

TEST(MapState, AChestClockCountsDownAndTheChestBecomesReady) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    MapGame::win(1, 7);
    // The extra 40 seconds keep the clock at 23:59 while the map opens and runs its first frames,
    // since seconds are not shown.
    MapGame::info().setChestOpenTime(1, nowMs() + (23 * 3600 + 59 * 60 + 40) * 1000.0);
    ASSERT_TRUE(g.open());
    g.game.frames(5);
    EXPECT_EQ(g.map()->chestClockText(1), "23:59");
    EXPECT_TRUE(g.marker(1, 6).isBonusLevelLock);
    EXPECT_EQ(frameOf(g.marker(1, 6)), 0);

    // The map is not opened again; it has to notice the new time by itself while it is running.
    MapGame::info().setChestOpenTime(1, nowMs() + 1000);
    EXPECT_TRUE(g.game.until([&] { return !g.marker(1, 6).isBonusLevelLock; }, 600));
    EXPECT_EQ(g.map()->chestClockText(1), "");
    EXPECT_EQ(frameOf(g.marker(1, 6)), 1);
    EXPECT_TRUE(MapGame::levels().isFirstPlay(1, 6));
}

TEST(MapState, TheAvatarWalksToANewlyOpenedLevelAndThenOffersIt) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    // A stored position away from the marker gives the avatar a distance to walk.
    MapGame::info().setPrLastUserKoords({100, 100});
    MapGame::win(1, 1);
    openSlot(1, 2);
    MapGame::levels().setIsFirstPlay(1, 2, true);
    // The window is opened here directly and waited on only until it is inited, so that the walk
    // can be seen from its start.
    g.game.app()->openWindow<OWMap>();
    ASSERT_TRUE(g.game.until([&] { return g.map() && g.map()->inited(); }, 600));
    auto* map = g.map();
    EXPECT_EQ(map->currentMarker(), &g.marker(1, 2));
    // The slot is already open in the data, but its marker stays closed until the avatar arrives.
    EXPECT_EQ(frameOf(g.marker(1, 2)), 0);
    EXPECT_FALSE(map->touchesAttached());
    EXPECT_TRUE(map->avatarWalking());
    EXPECT_TRUE(g.game.until([&] { return !map->avatarWalking(); }, 400));
    EXPECT_EQ(frameOf(g.marker(1, 2)), 1);
    EXPECT_FALSE(MapGame::levels().isFirstPlay(1, 2));
    // The pop-up follows some frames after the walk, so it must not be there yet.
    EXPECT_FALSE(has(g.game, "game::windows::OWLevel"));
    EXPECT_TRUE(g.game.until([&] { return has(g.game, "game::windows::OWLevel"); }, 200));
    EXPECT_TRUE(map->touchesAttached());
    EXPECT_EQ(MapGame::info().currentLevel(), 2);
}

TEST(MapState, ABridgeOpenedMeanwhileOpensTheNextPackWhenTheMapIsUncovered) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    MapGame::win(1, 11);
    MapGame::info().setGateStatus(1, 1);
    MapGame::info().setStarTutorialStatus(2);
    ASSERT_TRUE(g.open());
    settle(g);
    auto* map = g.map();
    ASSERT_TRUE(map->bridges()[0]->star());
    ASSERT_TRUE(map->cover(2)->parent());

    g.game.app()->openWindow<game::windows::OWSettings>();
    g.game.frames(20);
    // The gate changes while the settings window covers the map, and the map picks it up only when
    // that window closes.
    MapGame::info().setGateStatus(1, 2);
    g.game.app()->closeWindow<game::windows::OWSettings>();
    g.game.frames(5);
    EXPECT_EQ(map->bridges()[0]->bridgeStatus, OBridge::STATUS_OPEN);
    EXPECT_FALSE(map->bridges()[0]->star());
    // The test never opens slot 1 of pack 2 itself, so this shows that the map recorded it when it
    // handled the open bridge.
    EXPECT_TRUE(MapGame::levels().isLevelDone(2, 1));
    EXPECT_EQ(map->currentMarker(), &g.marker(2, 1));
    EXPECT_FALSE(map->cover(2)->parent());
    EXPECT_TRUE(g.marker(2, 5).visible());
    EXPECT_TRUE(g.game.until([&] { return has(g.game, "game::windows::OWLevel"); }, 600));
}

TEST(MapChest, AReadyChestStartsTheBonusGameAndIsReadyAgainTomorrow) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    MapGame::win(1, 7);
    ASSERT_TRUE(g.open());
    settle(g);
    const auto at = g.screenOf(g.marker(1, 6));
    // Taken before the tap, because the start of the bonus game sets the next opening to 24 hours
    // from then. The one-minute tolerance covers the time the test itself takes.
    const double before = nowMs();
    g.tapAt(at.x, at.y);
    EXPECT_TRUE(g.game.until([&] { return has(g.game, "game::windows::OWGameMatch3"); }, 300));
    EXPECT_EQ(MapGame::info().currentGameType(), 1);
    EXPECT_EQ(MapGame::info().currentBonusLevel(), 6);
    EXPECT_NEAR(MapGame::info().getChestOpenTime(1), before + 24.0 * 3600 * 1000, 60 * 1000);
    EXPECT_FALSE(MapGame::levels().isFirstPlay(1, 6));
}

TEST(MapChest, AChestOnItsCountdownOffersAPaidReplayThatKeepsTheCountdown) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    MapGame::win(1, 7);
    const double ready = nowMs() + 3600 * 1000.0;
    MapGame::info().setChestOpenTime(1, ready);
    MapGame::info().setPrCoin(2000);
    ASSERT_TRUE(g.open());
    settle(g);
    const auto at = g.screenOf(g.marker(1, 6));
    g.tapAt(at.x, at.y);
    ASSERT_TRUE(g.game.until([&] { return has(g.game, "game::windows::OWAlerts"); }, 60));
    EXPECT_EQ(g.game.find<game::windows::OWAlerts>()->type(), game::windows::OWAlerts::REPLAY_MATCH3);
    // The argument "cancel" refuses the offer and leaves the coins alone. Called without an
    // argument, the handler accepts and takes the price, here all 2000 coins.
    g.map()->acceptedReplay("cancel");
    EXPECT_EQ(MapGame::info().prCoin(), 2000);
    g.map()->acceptedReplay();
    EXPECT_EQ(MapGame::info().prCoin(), 0);
    EXPECT_TRUE(g.game.until([&] { return has(g.game, "game::windows::OWGameMatch3"); }, 300));
    // Compared exactly, since a paid replay must not write a new opening time.
    EXPECT_EQ(MapGame::info().getChestOpenTime(1), ready);
}

TEST(MapHud, ButtonsOpenTheirWindowsAndThePlusLifeShowsBelowFiveLives) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    MapGame::info().setPrLife(4);
    ASSERT_TRUE(g.open());
    settle(g);
    auto* map = g.map();
    // Finds the middle of a button in the coordinates tapAt uses: a left edge of 100 and a width
    // of 40 give x = 120. The button has to exist, as the pointer is used unchecked.
    auto centre = [&](const char* name) {
        auto* b = map->button(name);
        auto r = b->getBounds(nullptr);
        return platform::display::Point{r.x + r.width / 2, r.y + r.height / 2};
    };
    ASSERT_TRUE(map->button("btnPlusLife"));
    auto p = centre("btnPlusLife");
    g.tapAt(p.x, p.y);
    ASSERT_TRUE(g.game.until([&] { return has(g.game, "game::windows::OWShop"); }, 60));
    EXPECT_EQ(g.game.find<game::windows::OWShop>()->currentType(), game::windows::OWShop::TYPE_BUY_LIVES);
    g.game.app()->closeWindow<game::windows::OWShop>();
    g.game.frames(30);
    p = centre("btnOptions");
    g.tapAt(p.x, p.y);
    EXPECT_TRUE(g.game.until([&] { return has(g.game, "game::windows::OWSettings"); }, 60));
    g.game.app()->closeWindow<game::windows::OWSettings>();
    g.game.frames(30);

    // At five lives the button is not created at all, so after the map is opened again the lookup
    // gives null.
    MapGame::info().setPrLife(5);
    ASSERT_TRUE(g.open());
    EXPECT_FALSE(g.map()->button("btnPlusLife"));
}

TEST(MapState, ASignInWhileTheMapIsOpenRebuildsItsProgressOnReturn) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    MapGame::win(1, 3);
    openSlot(1, 4);
    ASSERT_TRUE(g.open());
    settle(g);
    // This pointer is used to the end of the test, because the map is only covered and uncovered,
    // never opened again.
    auto* map = g.map();
    ASSERT_EQ(map->currentMarker(), &g.marker(1, 4));
    const auto bridgesBefore = map->bridges().size();

    // The sign-in brings progress up to pack 2, slot 3.
    g.game.app()->openWindow<game::windows::OWSettings>();
    g.game.frames(20);
    MapGame::win(1, 11, 1);
    MapGame::info().setGateStatus(1, 2);
    MapGame::win(2, 2, 3);
    openSlot(2, 3);
    // Tells the map that a sign-in replaced the progress. The map clears the flag once it has
    // rebuilt, so the rebuild happens once.
    game::Kestrune::loginToFB = true;
    g.game.app()->closeWindow<game::windows::OWSettings>();
    g.game.frames(5);
    EXPECT_FALSE(game::Kestrune::loginToFB);
    EXPECT_EQ(map->currentMarker(), &g.marker(2, 3));
    EXPECT_EQ(frameOf(g.marker(1, 9)), 2);
    EXPECT_EQ(frameOf(g.marker(2, 2)), 4);
    EXPECT_TRUE(g.marker(2, 5).visible());
    EXPECT_FALSE(g.marker(3, 2).visible());
    // The rebuild must replace the old bridges; adding new ones beside them would raise the count.
    EXPECT_EQ(map->bridges().size(), bridgesBefore);
    EXPECT_EQ(map->bridges()[0]->bridgeStatus, OBridge::STATUS_OPEN);
    EXPECT_FALSE(map->cover(2)->parent());
    // Slot 3 is current now, so way 2 leads up to it and is solid, while way 3 lies beyond it and
    // is dimmed.
    EXPECT_EQ(map->islandSprite(2)->getChildByName("way2")->alpha(), 1.0);
    EXPECT_EQ(map->islandSprite(2)->getChildByName("way3")->alpha(), 0.3);
    EXPECT_TRUE(g.game.until([&] { return !map->avatarWalking() && !map->cameraMoving(); }, 400));
}

TEST(MapState, TheBonusGameTutorialShowsOnceAndItsPlayStartsPackOnesChest) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    MapGame::win(1, 7);
    // Status 1 makes the tutorial due. The map stores 2 when it shows the alert, which keeps it
    // from appearing a second time.
    MapGame::info().setBonesGameTutorialStatus(1);
    ASSERT_TRUE(g.open());
    ASSERT_TRUE(g.game.until([&] { return has(g.game, "game::windows::OWAlerts"); }, 120));
    auto* alert = g.game.find<game::windows::OWAlerts>();
    EXPECT_EQ(alert->type(), game::windows::OWAlerts::BONUSGAME_TUTORIAL);
    EXPECT_EQ(MapGame::info().getBonesGameTutorialStatus(), 2);
    EXPECT_TRUE(g.map()->button("btnOptions")->touchable());
    // The accept handler is called directly, without a tap, so the test first waits until the
    // alert's content exists and its opening animation is over.
    g.game.until([&] { return alert->contentBuilt() && !g.game.app()->isAnimateWindow<game::windows::OWAlerts>(); });
    alert->btnAcceptHandler();
    EXPECT_TRUE(g.game.until([&] { return has(g.game, "game::windows::OWGameMatch3"); }, 300));
    EXPECT_EQ(MapGame::info().currentBonusLevel(), 6);
    EXPECT_FALSE(MapGame::levels().isFirstPlay(1, 6));
}
