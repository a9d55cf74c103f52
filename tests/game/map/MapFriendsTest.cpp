/*
 * Checks how friends' published places become icons on the map, and what else the map does for a
 * signed-in player: inbox count, rating prompt and friends' pictures. Most tests use SignedIn,
 * which swaps in a client holding hand-made lists; the last one signs in through a fake network
 * instead. The lists must be filled before the map opens, as the map takes its friends from them.
 * A place is published as pack and level code, while the map's table is keyed by pack and slot, so
 * the two texts differ for the same friend.
 */
#include "MapFixture.h"

#include <set>

#include "engine/core/SystemInfo.h"
#include "engine/display/OButton.h"
#include "engine/social/OSocial.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/libraries/OLProfileImages.h"
#include "game/map/OFriendIcon.h"
#include "../shell/OnlineGame.h"
#include "MapKnownFaults.h"
#include "support/LayoutAssert.h"

using namespace map_test;
using engine::social::OSocialFriend;
using game::map::FriendPlace;
using kestrune::test::LayoutChecks;
using kestrune::test::RenderSize;

namespace {

// Reports a connection whatever the machine has. SignedIn installs it and its destructor puts the
// plain SystemInfo back.
class Online : public engine::core::SystemInfo {
protected:
    bool isOnline() override { return true; }
};

// A signed-in social client that holds the lists the test gives it.
class HeldSocial : public engine::social::OSocial {
public:
    // Counts as inited from the start and passes every login check, so code that asks for either
    // goes on without a network.
    HeldSocial() { mIsInited = true; }
    bool checkLogin(bool) override { return true; }
};

// The place is the friend's public_data, such as "5_1" for pack 5 and level code 1. With installed
// false the friend does not have the game.
std::shared_ptr<OSocialFriend> friendAt(const std::string& id, const std::string& place, bool installed = true) {
    auto f = std::make_shared<OSocialFriend>(id, "Friend " + id, std::nullopt, installed);
    f->public_data = place;
    return f;
}

// Signs a held client in for one test and puts the old one back after.
struct SignedIn {
    // Make it after MapGame and before open(): it replaces the client of a booted game, and as the
    // later local it is destroyed first, while that game still lives.
    SignedIn() {
        engine::core::SystemInfo::init<Online>();
        social->user = std::make_shared<engine::social::OSocialMe>(std::string("me"));
        // emplace() makes the optional list present but empty, which is not the same as having no
        // list at all.
        social->userFriends.emplace();
        social->userMessages.emplace();
        game::Kestrune::social = social;
        game::Synchronization::connect(social.get(), game::Kestrune::dataStack.get());
    }
    ~SignedIn() {
        game::Kestrune::social = saved;
        // Synchronization was connected to the held client, which may die with this object, so it
        // is connected to the old one again.
        game::Synchronization::connect(saved.get(), game::Kestrune::dataStack.get());
        engine::core::SystemInfo::init<engine::core::SystemInfo>();
    }
    // 30 friends with the game spread over the packs, and the awkward ones.
    void thirtyFriends() {
        auto& list = *social->userFriends;
        // Carries the same id as the signed-in user, so it is the player's own entry among the
        // friends.
        list.push_back(friendAt("me", "1_3"));
        // The pack is i % 10 + 1 and the code is 1, 5 or 9: i = 13 gives "4_5" and i = 29 gives
        // "10_9". Read back, these codes are slots 2, 6 and 9, so the thirty friends take thirty
        // different slots.
        for (int i = 0; i < 30; ++i)
            list.push_back(friendAt("f" + std::to_string(i), std::to_string(i % 10 + 1) + "_" + std::to_string(i / 10 * 4 + 1)));
        // None of these four may get an icon: twin repeats the place of f0, absent lacks the game,
        // blank has no place, and far names pack 11 of ten.
        list.push_back(friendAt("twin", "1_1"));
        list.push_back(friendAt("absent", "2_2", false));
        list.push_back(friendAt("blank", ""));
        list.push_back(friendAt("far", "11_2"));
    }
    // Member initialisers run before the constructor's body, so this holds the old client before
    // the body replaces it.
    std::shared_ptr<engine::social::OSocial> saved = game::Kestrune::social;
    std::shared_ptr<HeldSocial> social = std::make_shared<HeldSocial>();
};

}  // namespace

TEST(MapFriends, APublishedPlaceReadsBackAsTheProgressWriterEncodesIt) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> place;
    } cases[] = {
        {"3_0", {{3, 1}}}, {"3_4", {{3, 5}}}, {"3_5", {{3, 6}}},  {"3_7", {{3, 7}}}, {"3_11", {{3, 11}}},
        {"0_2", {{1, 3}}}, {"x_y", {{1, 1}}}, {"11_2", std::nullopt}, {"3_12", std::nullopt}, {"", std::nullopt},
    };
    // Low codes stand for the slot after them and high ones for the slot itself: 5 reads as slot 6
    // and 7 as slot 7. Text that is no number falls back to the first pack and slot. An empty
    // text, a pack above the given 10 or a code above 11 gives no place.
    for (const auto& c : cases) {
        auto place = FriendPlace::read(std::string(c.text), 10);
        // Asserted first, so that c.place surely holds a value when it is read below.
        ASSERT_EQ(place.has_value(), c.place.has_value()) << c.text;
        if (place) {
            EXPECT_EQ(std::make_pair(place->pack, place->slot), *c.place) << c.text;
        }
    }
    // Every slot the writer can publish comes back to the same slot.
    for (int slot = 1; slot <= 11; ++slot) {
        auto place = FriendPlace::read("4_" + std::to_string(game::Synchronization::levelCodeOf(slot)), 10);
        ASSERT_TRUE(place);
        EXPECT_EQ(place->slot, slot);
    }
    // The shown number leaves out slot 6, the chest, so a pack counts ten levels. "2_7" is slot 7,
    // the sixth level of pack 2: 10 + 6 = 16.
    EXPECT_EQ(FriendPlace::shownLevel(std::string("2_7")), 16);
    EXPECT_EQ(FriendPlace::shownLevel(std::string("1_0")), 1);
    EXPECT_EQ(FriendPlace::shownLevel(std::string("1_11")), 10);
    EXPECT_FALSE(FriendPlace::shownLevel(std::string("")));
}

TEST(MapFriends, FriendsStandAtTheirSlotsOneToASlotAndUncoverThem) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    SignedIn in;
    in.thirtyFriends();
    MapGame::win(1, 3);
    auto* map = g.open();
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->friendsLoaded());
    const auto& table = map->friendsLevels();
    EXPECT_EQ(table.size(), 30u) << "the twin on pack 1 slot 1 and the others are left out";
    // f0 publishes "1_1"; code 1 is slot 2, hence the key "1_2".
    ASSERT_TRUE(table.count("1_2"));
    EXPECT_EQ(table.at("1_2").size(), 1u);
    EXPECT_EQ(table.at("1_2")[0].view->name(), "friendIco_f0") << "the first of the list keeps the slot";
    EXPECT_TRUE(table.count("5_2"));
    EXPECT_TRUE(table.count("10_9"));
    // The player's entry "1_3" would stand at slot 4.
    EXPECT_FALSE(table.count("1_4")) << "the player's own entry stands nowhere";

    // A friend far ahead uncovers that slot's cloud and marker.
    auto* cover = map->cover(5);
    ASSERT_TRUE(cover);
    // f4 publishes "5_1" and so uncovers slot 2. Slot 3 keeps its cloud, although friends stand
    // further on at slots 6 and 9: only a friend's own slot is uncovered.
    EXPECT_FALSE(cover->getChildByName("cloudLevel2"));
    EXPECT_TRUE(cover->getChildByName("cloudLevel3"));
    EXPECT_TRUE(g.marker(5, 2).visible());
    EXPECT_FALSE(g.marker(5, 3).visible());

    // The player's avatar is on top of the friends' frames.
    auto* avatar = map->avatar();
    ASSERT_TRUE(avatar && avatar->parent());
    EXPECT_EQ(avatar->parent()->getChildIndex(avatar), avatar->parent()->numChildren() - 1);
}

TEST(MapFriends, InboxCountsMessagesWithDataAndOpensOncePerRun) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    SignedIn in;
    using engine::social::OSocialGameMessage;
    // The middle message has empty data and is not counted, so three messages show as 2.
    for (const char* data : {"gift", "", "life"})
        in.social->userMessages->push_back(std::make_shared<OSocialGameMessage>(
            std::string("m"), std::string("f1"), std::string("F"), std::nullopt, 0, std::nullopt, std::string(data), 0));
    // Set before the map opens, since the map spends this flag on opening the inbox by itself.
    game::Kestrune::firstRunApp = true;
    auto* map = g.open();
    ASSERT_TRUE(map);
    g.game.frames(30);
    EXPECT_EQ(map->messageCount(), 2);
    auto* inbox = map->button("btnMessage");
    ASSERT_TRUE(inbox);
    auto num = std::dynamic_pointer_cast<engine::display::OTextField>(inbox->getObjectByName("messageNum"));
    ASSERT_TRUE(num);
    EXPECT_EQ(num->text(), "2");
    EXPECT_TRUE(inbox->getObjectByName("messageYes")->visible());
    EXPECT_FALSE(game::Kestrune::firstRunApp) << "the automatic inbox used its one chance";
}

TEST(MapFriends, RatePromptComesEveryFiveLevelsFromTheLastOne) {
    MapGame g;
    ASSERT_TRUE(g.game.booted);
    SignedIn in;
    auto& info = MapGame::info();
    // Start state of the prompt: the first check is still due, the prompt is not blocked and no
    // level is recorded.
    info.setIsFirstCheck(true);
    info.setBlockShowRate(false);
    info.setLastRateLevel(0);
    in.social->user->public_data = "2_4";  // level 15
    ASSERT_TRUE(g.open());
    g.game.frames(30);
    EXPECT_EQ(info.getLastRateLevel(), 15) << "the first check only records";
    EXPECT_FALSE(info.getIsFirstCheck());
    in.social->user->public_data = "2_7";  // level 16
    // open() waits for a map other than the one on show, so each round is checked by a new screen
    // that sees the place set just before.
    ASSERT_TRUE(g.open());
    g.game.frames(30);
    EXPECT_EQ(info.getLastRateLevel(), 15);
    in.social->user->public_data = "3_0";  // level 21
    ASSERT_TRUE(g.open());
    g.game.frames(30);
    // Level 21 is six past the recorded 15 and still changes nothing, while 25 does. Being more
    // than five levels on is not enough; the level has to be a whole number of fives from the last
    // one.
    EXPECT_EQ(info.getLastRateLevel(), 15);
    in.social->user->public_data = "3_4";  // level 25
    ASSERT_TRUE(g.open());
    g.game.frames(30);
    EXPECT_EQ(info.getLastRateLevel(), 25);
}

class MapFriendsRender : public ::testing::TestWithParam<RenderSize> {};

// Thirty friends at their levels pass the layout check and are written as a PNG.
TEST_P(MapFriendsRender, ThirtyFriends) {
    const RenderSize& size = GetParam();
    MapGame g(size.w, size.h);
    ASSERT_TRUE(g.game.booted);
    LayoutChecks layout(*g.game.entry->engine()->framework(), kMapKnownFaults);
    SignedIn in;
    in.thirtyFriends();
    MapGame::win(1, 3);
    ASSERT_TRUE(g.open());
    // The avatar and the camera must be at rest, or the picture and the layout check would catch
    // them halfway.
    g.game.until([&] { return !g.map()->avatarWalking() && !g.map()->cameraMoving(); }, 400);
    g.game.frames(10);
    EXPECT_TRUE(g.game.savePng(std::string("map_friends_") + size.tag + ".png"));
    layout.check(g.map(), std::string("map with friends ") + size.tag, {g.map()->mapLayer()});
}

INSTANTIATE_TEST_SUITE_P(Sizes, MapFriendsRender, ::testing::ValuesIn(kestrune::test::kRenderSizes),
                         kestrune::test::renderSizeName);

namespace {

// Friend i of thirty: pack 1..10 and slot 2, 5 or 8, by the network's score.
std::pair<int, int> placeOf(int i) { return {(i - 1) % 10 + 1, (i - 1) / 10 * 3 + 2}; }

}  // namespace

TEST(MapFriends, FriendsFromTheNetworkStandAtTheirLevelsAndTheirPicturesReplaceThePlaceholders) {
    using kestrune::test::FakeSocialNetwork;
    shell_test::OnlineGame o({.friendAt =
                                  [](int i) {
                                      // Friends are numbered from 1: friend 11 stands at pack 1,
                                      // slot 5 and friend 30 at pack 10, slot 8. The score carries
                                      // the level code and not the slot, so levelCodeOf()
                                      // translates it.
                                      const auto [pack, slot] = placeOf(i);
                                      return FakeSocialNetwork::Player{
                                          "Friend " + std::to_string(i), true,
                                          FakeSocialNetwork::progressScore(
                                              pack, game::Synchronization::levelCodeOf(slot), 3 * slot),
                                          std::nullopt};
                                  },
                              .beforeBoot = [](FakeSocialNetwork& fake) { fake.servePictures(false); }});
    ASSERT_TRUE(o.signIn());
    auto* map = o.game.find<OWMap>();
    ASSERT_TRUE(o.waitFor([&] { return map->friendsLoaded(); }));
    std::set<std::string> expected, keys;
    for (int i = 1; i <= 30; ++i) expected.insert(FriendPlace::key(placeOf(i).first, placeOf(i).second));
    for (const auto& [key, icons] : map->friendsLevels()) {
        keys.insert(key);
        // One icon per slot, together with the equal key sets below, proves that all thirty
        // friends are there and nobody else.
        EXPECT_EQ(icons.size(), 1u) << key;
    }
    EXPECT_EQ(keys, expected);

    // No picture came, neither with the sign-in nor loaded after: placeholders.
    auto pictureRequests = [&] {
        std::size_t n = 0;
        // rfind() from position 0 can match only at the start, so this counts the requests whose
        // path begins with "/pic/".
        for (const auto& r : o.fake.received()) n += r.path.rfind("/pic/", 0) == 0;
        return n;
    };
    // Sixty is two requests for each of the thirty friends, so the later loading has been tried as
    // well.
    ASSERT_TRUE(o.waitFor([&] { return pictureRequests() >= 60; }));
    o.game.frames(5);
    // A friend's picture is the one the picture library loaded for it.
    auto pictures = [&](const OWMap& m) {
        int n = 0;
        for (const auto& [key, icons] : m.friendsLevels())
            for (const auto& icon : icons) {
                // "friendIco_f0" without its prefix is the id "f0" under which the library keeps
                // the picture.
                const std::string id = icon.view->name().substr(std::string("friendIco_").size());
                auto picture = game::Kestrune::profileImages ? game::Kestrune::profileImages->getImage(id) : nullptr;
                // The textures are compared by identity: an icon counts only if it shows the very
                // texture the library holds. Without a library every icon counts as a placeholder.
                n += picture && picture->texture() == icon.view->texture();
            }
        return n;
    };
    // The table's size counts slots, which equals the number of icons only because each slot holds
    // one.
    auto placeholders = [&](const OWMap& m) { return static_cast<int>(m.friendsLevels().size()) - pictures(m); };
    EXPECT_EQ(placeholders(*map), 30);

    // The pictures back, the map shown again swaps each placeholder for its picture in place.
    o.fake.servePictures(true);
    o.app()->openWindow<OWMap>();
    ASSERT_TRUE(o.waitFor([&] {
        // Fetched again on each try, because opening the map puts a new screen in place of the one
        // map pointed to.
        map = o.game.find<OWMap>();
        // The size is checked before the placeholders, as an empty table would also have none.
        return map && map->friendsLoaded() && map->friendsLevels().size() == 30 && placeholders(*map) == 0;
    })) << (map ? std::to_string(map->friendsLoaded()) + " " + std::to_string(map->friendsLevels().size()) + " " +
                        std::to_string(placeholders(*map))
                  : "no map");
    for (const auto& [key, icons] : map->friendsLevels()) {
        const auto& view = icons.front().view;
        ASSERT_TRUE(view && view->parent()) << key;
        // The lookup by name must return this very view; a placeholder left beside its picture
        // under the same name could be found instead.
        EXPECT_EQ(view->parent()->getChildByName(view->name()), view) << key;
    }
    o.game.frames(10);
    EXPECT_TRUE(o.game.savePng("map_friends_pictures_640x960.png"));
}
