/*
 * Checks what starting a level from the map costs in lives, which windows it opens and what it
 * waits for. Start wins slot 2, opens slot 3, opens the map and lets it settle; play() then taps
 * slot 2 and calls the map's play callback itself. SignIn swaps the game's shared social client
 * for one that queues requests, so the test decides when each answer arrives. SignIn restores the
 * client and Events clears the statistics hook in their destructors, so both are declared after
 * Start and undone while its game still exists.
 */
#include "MapFixture.h"

#include <algorithm>

#include "engine/social/OSocial.h"
#include "service/statistics/StatisticHelper.h"
#include "game/windows/OWGameMain.h"
#include "game/windows/OWLevel.h"
#include "game/Synchronization.h"
#include "game/objects/OLife.h"
#include "game/windows/OWShop.h"
#include "game/data/OJSON.h"
#include "game/data/PacksData.h"
#include "game/field/rules/LevelFormat.h"
#include "support/LogLines.h"

using namespace map_test;
using engine::utils::Callback;

namespace {

// A signed-in player whose requests wait until the test answers them.
class HeldSocial : public engine::social::OSocial {
public:
    bool isInited() const override { return true; }
    bool checkLogin(bool) override { return true; }
    void useEnergy(int count, const Callback& complete, const Callback& failure) override {
        // Only the request is recorded here. The game gets no reply until answer() runs the stored
        // callback, which lets a test place the reply before or after the life animation.
        used += count;
        held.push_back({"useEnergy", complete, failure});
    }
    void getMyInfo(const Callback& complete, const Callback& failure, bool fullInfo) override {
        fullAsked = fullInfo;
        held.push_back({"getMyInfo", complete, failure});
    }
    // Answers the oldest held request.
    std::string answer() {
        // An empty name means nothing was waiting, so a comparison with the expected request name
        // fails. The entry is copied out and erased before its callback runs, because complete()
        // may queue the next request in the same vector.
        if (held.empty()) return {};
        auto r = held.front();
        held.erase(held.begin());
        r.complete();
        return r.name;
    }
    struct Held {
        std::string name;
        Callback complete, failure;
    };
    std::vector<Held> held;
    int used = 0;
    // Starts as true so that the later check for false passes only if getMyInfo was really called
    // with false.
    bool fullAsked = true;
};

// The analytics events the game sends, by name.
struct Events {
    Events() {
        // The lambda holds this, so the hook has to be cleared when the object goes; an event sent
        // later would otherwise write to a destroyed vector.
        service::statistics::StatisticHelper::send = [this](const std::string& e, const auto&) { names.push_back(e); };
    }
    ~Events() { service::statistics::StatisticHelper::send = nullptr; }
    bool sent(const std::string& e) const { return std::find(names.begin(), names.end(), e) != names.end(); }
    std::vector<std::string> names;
};

// Puts a held social client in the game's place for the test's length.
struct SignIn {
    // The previous client is saved before the body replaces it. Synchronization is given a raw
    // pointer, so the destructor connects it to the original again while the social member still
    // keeps the held client alive.
    SignIn() : original(game::Kestrune::social) {
        game::Kestrune::social = social;
        game::Synchronization::connect(social.get(), game::Kestrune::dataStack.get());
    }
    ~SignIn() {
        game::Kestrune::social = original;
        game::Synchronization::connect(original.get(), game::Kestrune::dataStack.get());
    }
    std::shared_ptr<HeldSocial> social = std::make_shared<HeldSocial>();
    std::shared_ptr<engine::social::OSocial> original;
};

// Names are compared whole, so the namespace has to be part of the name passed in.
bool has(const Game& game, const std::string& window) {
    for (const auto& w : game.layer())
        if (w == window) return true;
    return false;
}
bool gameScreen(const Game& game) { return has(game, "game::windows::OWGameMain"); }

struct Start {
    explicit Start(int lives) {
        EXPECT_TRUE(g.game.booted);
        MapGame::win(1, 2, 2);
        MapGame::levels().levelDone(1, 3, true, 0, false, game::data::LevelsResults::NO_TIME, false, 0, 0);
        MapGame::info().setNextLevel(1, 3);
        MapGame::info().setPrLife(lives);
        EXPECT_TRUE(g.open());
        // play() reads the marker's screen position once, so the camera must be still and touches
        // attached before the tap.
        g.game.until([&] { return g.map()->touchesAttached() && !g.map()->cameraMoving(); }, 400);
        g.game.frames(3);
    }
    // Taps the marker of slot 2 and presses Play on its pop-up.
    void play() {
        const auto at = g.screenOf(g.marker(1, 2));
        g.tapAt(at.x, at.y);
        ASSERT_TRUE(g.game.until([&] { return has(g.game, "game::windows::OWLevel"); }, 30));
        auto* popUp = g.game.find<game::windows::OWLevel>();
        // find() gives a raw pointer but the callback takes a shared one. It has to come from
        // shared_from_this(), since a new shared_ptr made from the raw pointer would delete the
        // window a second time.
        std::shared_ptr<engine::gui::OWindow> self =
            std::dynamic_pointer_cast<engine::gui::OWindow>(popUp->shared_from_this());
        g.map()->onLevelPlayCallBack(self);
    }
    // Frames for about this many seconds of the virtual clock.
    void seconds(double s) { g.game.frames(static_cast<int>(s * 1000 / 17)); }
    MapGame g;
};

// Slots 1 and 2 won, slot 3 open and three lives.
void reachSlotThree() {
    // Start sets the same progress but also opens the map. Here the caller opens it later, so it
    // can change the level data first.
    MapGame::win(1, 2, 2);
    MapGame::levels().levelDone(1, 3, true, 0, false, game::data::LevelsResults::NO_TIME, false, 0, 0);
    MapGame::info().setNextLevel(1, 3);
    MapGame::info().setPrLife(3);
}

}  // namespace

TEST(MapLevelStart, NotSignedInTheLevelOpensWhenTheLifeAnimationEnds) {
    Start s(3);
    Events events;
    s.play();
    // The first-run event depends on a stored flag for the slot; the last-life test below clears
    // that flag and expects only the plain start event.
    EXPECT_TRUE(events.sent("1st_run_level_2_start"));
    EXPECT_TRUE(events.sent("level_2_start"));
    EXPECT_FALSE(has(s.g.game, "game::windows::OWLevel"));
    // The life is taken and shown as soon as Play is pressed, not when the level opens.
    EXPECT_EQ(MapGame::info().prLife(), 2);
    EXPECT_EQ(s.g.map()->livesNum->text(), "2");
    ASSERT_TRUE(s.g.map()->lifeAnimation());
    EXPECT_FALSE(s.g.map()->touchesAttached());
    s.seconds(0.5);
    EXPECT_FALSE(gameScreen(s.g.game));
    EXPECT_TRUE(s.g.game.until([&] { return gameScreen(s.g.game); }, 300));
    EXPECT_EQ(MapGame::info().currentLevel(), 2);
}

// The level waits for two things, the life animation and the requests useEnergy then getMyInfo.
// Here the animation finishes first, so the screen must stay closed until the second answer.
TEST(MapLevelStart, SignedInTheLaterOfAnimationAndRoundTripOpensTheLevel) {
    Start s(3);
    SignIn signIn;
    auto& social = signIn.social;
    s.play();
    EXPECT_EQ(MapGame::info().prLife(), 2);
    s.g.game.frames(2);
    ASSERT_EQ(social->held.size(), 1u);
    EXPECT_EQ(social->used, 1);

    // The animation is over long before the round trip.
    s.seconds(2);
    // The animation object is hidden when it ends but not removed, so it can still be asked.
    EXPECT_FALSE(s.g.map()->lifeAnimation()->visible());
    EXPECT_FALSE(gameScreen(s.g.game));
    EXPECT_EQ(social->answer(), "useEnergy");
    s.g.game.frames(2);
    // The count is one again because answer() removed useEnergy and its completion led to
    // getMyInfo.
    ASSERT_EQ(social->held.size(), 1u);
    EXPECT_FALSE(social->fullAsked);
    EXPECT_FALSE(gameScreen(s.g.game));
    EXPECT_EQ(social->answer(), "getMyInfo");
    EXPECT_TRUE(s.g.game.until([&] { return gameScreen(s.g.game); }, 120));
}

TEST(MapLevelStart, SignedInARoundTripFirstWaitsForTheAnimation) {
    Start s(3);
    SignIn signIn;
    auto& social = signIn.social;
    s.play();
    s.g.game.frames(2);
    EXPECT_EQ(social->answer(), "useEnergy");
    s.g.game.frames(2);
    EXPECT_EQ(social->answer(), "getMyInfo");
    // Both answers are in after about seven frames, while the animation is still showing, so now
    // the animation alone holds the level back.
    s.g.game.frames(3);
    EXPECT_FALSE(gameScreen(s.g.game));
    EXPECT_TRUE(s.g.map()->lifeAnimation()->visible());
    EXPECT_TRUE(s.g.game.until([&] { return gameScreen(s.g.game); }, 300));
}

TEST(MapLevelStart, ALevelThatDidNotLoadLooksClosedAndNeverOpensOrSpendsALife) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    reachSlotThree();
    // Slot 2 names a level the data does not hold.
    std::string error;
    auto packs = game::field::rules::LevelFormat::readFile(
        std::string(std::getenv("KESTRUNE_APP_DIR")) + "/global/data/packsData.json", error);
    ASSERT_TRUE(packs) << error;
    (*packs)["pack_1"]["lvl_2"] = "4294967298";
    auto& provider = *game::Kestrune::dataProvider;
    // The shipped data is kept to be put back at the end. The changed copy has to be added before
    // the map opens, because the markers are built from it.
    const auto shipped = provider.get<game::data::PacksData>();
    provider.add(std::make_shared<game::data::PacksData>(std::make_shared<const nlohmann::json>(*packs)));
    kestrune::test::LogLines log;
    ASSERT_TRUE(g.open());
    g.game.until([&] { return g.map()->touchesAttached() && !g.map()->cameraMoving(); }, 400);
    g.game.frames(3);
    // Progress has slot 2 as won, so the closed look can come only from the failed load. It must
    // match slot 4, which is not reached, and differ from slot 1, won, and slot 3, open.
    EXPECT_EQ(g.marker(1, 2).art()->currentFrame(), g.marker(1, 4).art()->currentFrame())
        << "it looks like a slot not yet reached";
    EXPECT_NE(g.marker(1, 2).art()->currentFrame(), g.marker(1, 1).art()->currentFrame());
    EXPECT_NE(g.marker(1, 2).art()->currentFrame(), g.marker(1, 3).art()->currentFrame());
    const auto at = g.screenOf(g.marker(1, 2));
    g.tapAt(at.x, at.y);
    // Thirty frames is also the limit play() gives the pop-up to appear.
    g.game.frames(30);
    EXPECT_FALSE(has(g.game, "game::windows::OWLevel"));
    EXPECT_FALSE(gameScreen(g.game));
    EXPECT_EQ(MapGame::info().prLife(), 3);
    EXPECT_TRUE(log.contains("the level of pack 1 slot 2 did not load")) << log.all();
    provider.add(shipped);
}

// A reached level the map draws closed (its marker stopped at the padlock, as
// after a lost bonus game) does what it shows: a tap opens nothing.
TEST(MapLevelStart, AMarkerDrawnClosedIgnoresATapUntilItIsDrawnOpen) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    reachSlotThree();
    ASSERT_TRUE(g.open());
    g.game.until([&] { return g.map()->touchesAttached() && !g.map()->cameraMoving(); }, 400);
    g.game.frames(3);
    auto& marker = g.marker(1, 2);
    // The frame is kept so the marker can be reopened. The second tap uses the same point, which
    // shows that the first was refused because of the drawn frame and not because it missed.
    const int open = marker.art()->currentFrame();
    ASSERT_NE(open, 0);
    marker.art()->stopAt(0);
    ASSERT_TRUE(marker.showsLock());
    const auto at = g.screenOf(marker);
    g.tapAt(at.x, at.y);
    g.game.frames(30);
    EXPECT_FALSE(has(g.game, "game::windows::OWLevel"));
    EXPECT_EQ(MapGame::info().prLife(), 3);
    marker.art()->stopAt(open);
    g.tapAt(at.x, at.y);
    EXPECT_TRUE(g.game.until([&] { return has(g.game, "game::windows::OWLevel"); }, 60));
}

TEST(MapLevelStart, NoLifeOpensTheLivesStoreAndSpendsNothing) {
    Start s(0);
    s.play();
    EXPECT_TRUE(s.g.game.until([&] { return has(s.g.game, "game::windows::OWShop"); }, 60));
    auto* shop = s.g.game.find<game::windows::OWShop>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->currentType(), game::windows::OWShop::TYPE_BUY_LIVES);
    EXPECT_EQ(MapGame::info().prLife(), 0);
    // With no life to spend the animation is never created, so the pointer is null and touches
    // stay attached.
    EXPECT_FALSE(s.g.map()->lifeAnimation());
    EXPECT_TRUE(s.g.map()->touchesAttached());
    s.seconds(2);
    EXPECT_FALSE(gameScreen(s.g.game));

    // Back on the map, its settings button works.
    shop->dispose();
    s.g.game.frames(10);
    auto* options = s.g.map()->button("btnOptions");
    ASSERT_TRUE(options);
    const auto b = options->getBounds(nullptr);
    s.g.tapAt(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_TRUE(s.g.game.until([&] { return has(s.g.game, "game::windows::OWSettings"); }, 60));
}

TEST(MapLevelStart, TheLastLifeStartsTheRefillClockAndMarkersAreDeafMeanwhile) {
    Start s(1);
    // Has to be set before play(), which reads it to decide on the first-run event.
    MapGame::levels().setIsFirstStart(1, 2, false);
    Events events;
    s.play();
    EXPECT_FALSE(events.sent("1st_run_level_2_start"));
    EXPECT_TRUE(events.sent("level_2_start"));
    EXPECT_EQ(MapGame::info().getLevelReplayCount(2), 1);
    EXPECT_EQ(s.g.map()->livesNum->text(), "0");
    EXPECT_NE(s.g.map()->timeTxt->alpha(), 0);
    ASSERT_TRUE(game::Kestrune::life && game::Kestrune::life->timer());
    // A second tap on a marker while the life animation runs does nothing.
    const auto at = s.g.screenOf(s.g.marker(1, 1));
    s.g.tapAt(at.x, at.y);
    EXPECT_FALSE(has(s.g.game, "game::windows::OWLevel"));
    // Slot 2 is still the current marker, so the ignored tap did not redirect the start that is
    // under way.
    EXPECT_EQ(s.g.map()->currentMarker(), &s.g.marker(1, 2));
    EXPECT_TRUE(s.g.game.until([&] { return gameScreen(s.g.game); }, 300));
    EXPECT_EQ(MapGame::info().prLife(), 0);
    EXPECT_TRUE(events.sent("no_hearts"));
}
