/*
 * Takes the map through four stages of one game at each render size, saving a picture and running
 * the layout check at every stage. Progress only builds up within a run, so each stage depends on
 * the wins and gate states set before it. The known faults from MapKnownFaults.h are handed to the
 * checker, which prints them and does not fail on them.
 */
#include "MapFixture.h"

#include "engine/utils/scrollview/ScrollView.h"
#include "game/map/OBridge.h"
#include "support/LayoutAssert.h"
#include "MapKnownFaults.h"

using namespace map_test;
using kestrune::test::LayoutChecks;
using kestrune::test::RenderSize;

namespace {

// The map at the start of a new game, mid-game on pack 3, with a bridge to
// open before a clouded pack, and zoomed out: each passes the layout check
// and is written as a PNG.
void renderMaps(const RenderSize& size) {
    const int w = size.w, h = size.h;
    const std::string tag = size.tag;
    MapGame g(w, h);
    ASSERT_TRUE(g.game.booted);
    LayoutChecks layout(*g.game.entry->engine()->framework(), kMapKnownFaults);
    ASSERT_TRUE(g.open());
    // Gives the opening movement time to finish, so the picture shows a map at rest.
    g.game.frames(60);
    EXPECT_TRUE(g.game.savePng("map_new_game_" + tag + ".png"));
    layout.check(g.map(), "map, new game " + tag, {g.map()->mapLayer()});

    MapGame::win(1, 11);
    MapGame::win(2, 11, 2);
    MapGame::info().setGateStatus(1, 2);
    MapGame::info().setGateStatus(2, 2);
    MapGame::win(3, 7, 3);
    MapGame::levels().levelDone(3, 8, true, 0, false, game::data::LevelsResults::NO_TIME, false, 0, 0);
    MapGame::info().setNextLevel(3, 8);
    // Progress was changed directly in the data, so the map is opened again to draw it.
    ASSERT_TRUE(g.open());
    EXPECT_TRUE(g.game.until([&] { return !g.map()->avatarWalking() && !g.map()->cameraMoving(); }, 400));
    g.game.frames(10);
    EXPECT_TRUE(g.game.savePng("map_pack3_stars_" + tag + ".png"));
    layout.check(g.map(), "map, pack 3 " + tag, {g.map()->mapLayer()});

    MapGame::win(3, 11, 3);
    // Pack 3 is fully won but its gate is left at 1, so its bridge still shows the star. Bridges
    // count from zero, which makes index 2 the one after pack 3.
    MapGame::info().setGateStatus(3, 1);
    MapGame::info().setStarTutorialStatus(2);
    ASSERT_TRUE(g.open());
    EXPECT_TRUE(g.game.until([&] { return !g.map()->avatarWalking() && !g.map()->cameraMoving(); }, 400));
    g.game.frames(10);
    ASSERT_GE(g.map()->bridges().size(), 3u);
    EXPECT_TRUE(g.map()->bridges()[2]->star());
    EXPECT_TRUE(g.game.savePng("map_bridge_and_clouds_" + tag + ".png"));
    layout.check(g.map(), "map, bridge and clouds " + tag, {g.map()->mapLayer()});

    auto* view = g.map()->scrollView();
    view->scaleTo({w / 2.0, h / 2.0}, OWMap::MIN_ZOOM, 0.2);
    // The zoom runs over several frames, and the scale is compared only after it has ended.
    g.game.frames(60);
    EXPECT_NEAR(g.map()->mapLayer()->scaleX(), OWMap::MIN_ZOOM, 1e-6);
    EXPECT_TRUE(g.game.savePng("map_zoomed_out_" + tag + ".png"));
    layout.check(g.map(), "map, zoomed out " + tag, {g.map()->mapLayer()});
}

}  // namespace

class MapRender : public ::testing::TestWithParam<RenderSize> {};

TEST_P(MapRender, NewGamePackThreeBridgeAndZoomedOut) { renderMaps(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sizes, MapRender, ::testing::ValuesIn(kestrune::test::kRenderSizes),
                         kestrune::test::renderSizeName);
