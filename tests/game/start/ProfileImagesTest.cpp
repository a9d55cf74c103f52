// The friends' pictures library on the real game, against a loopback picture host.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/OApplication.h"
#include "engine/social/OSocialFriend.h"
#include "game/libraries/OLProfileImages.h"
#include "platform/display/Bitmap.h"
#include "support/PictureHost.h"
#include "../shell/GameFixture.h"

namespace {

using engine::social::OSocialFriend;
using game::Kestrune;
using game::libraries::OLProfileImages;
using shell_test::Game;

using kestrune::test::PictureHost;

// Builds a friend with the two things the library selects by, the address and whether the game is
// installed. The name comes from the id: "a" gives "Fa".
std::shared_ptr<OSocialFriend> friendOf(const std::string& id, std::optional<std::string> url, bool installed = true) {
    return std::make_shared<OSocialFriend>(id, "F" + id, std::move(url), installed);
}

// Sleeps a real millisecond before each frame, because the pictures come from a loopback host that
// needs real time to answer. The condition is tested before each frame and once more after the
// last, so success on the final frame still counts.
bool waitFor(Game& game, const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        game.frames(1);
    }
    return done();
}

TEST(ProfileImages, TheFirst101QualifyingFriendsGoToTheBuildTheRestWaitInOrder) {
    PictureHost host;
    Game game;
    ASSERT_TRUE(game.booted);
    std::vector<std::shared_ptr<OSocialFriend>> friends;
    friends.push_back(friendOf("noapp", host.url("noapp"), false));
    friends.push_back(friendOf("nourl", std::string()));
    // 103 friends qualify: 101 go to the build and 2 stay queued. The two added before them appear
    // in neither number.
    for (int i = 0; i < 103; ++i) friends.push_back(friendOf("f" + std::to_string(i), host.url("f" + std::to_string(i))));
    // The parameters go by position, first the friends and then the callback. std::any gives a
    // value back only as its exact type, so the vector and the Callback must be wrapped as
    // precisely these types.
    Kestrune::createLib<OLProfileImages>({}, {std::any(friends), std::any(engine::utils::Callback([] {}))});
    auto* lib = Kestrune::getLib<OLProfileImages>();
    ASSERT_NE(lib, nullptr);
    // Both counts are read before any frame runs, so no loading step can have changed them.
    EXPECT_EQ(lib->builtCount(), 101) << "101, not 100";
    EXPECT_EQ(lib->queued(), 2u) << "friends without the game or an address never queue";
    Kestrune::disposeLib<OLProfileImages>();
}

TEST(ProfileImages, BuiltPicturesKeepTheirShapeLaterOnesFillTheSquareAndExtraLoadsCallBackOnce) {
    PictureHost host;
    Game game;
    ASSERT_TRUE(game.booted);
    std::vector<std::shared_ptr<OSocialFriend>> friends{friendOf("a", host.url("a")), friendOf("noapp", host.url("n"), false),
                                                        friendOf("b", host.url("b"))};
    int completed = 0;
    Kestrune::createLib<OLProfileImages>({}, {std::any(friends), std::any(engine::utils::Callback([&] { ++completed; }))});
    auto* lib = Kestrune::getLib<OLProfileImages>();
    ASSERT_TRUE(waitFor(game, [&] { return completed > 0; }));
    // Three more frames after the first call, so that a repeated completion would show in the
    // count.
    game.frames(3);
    EXPECT_EQ(completed, 1);
    const double s = engine::core::OApplication::scale();
    auto built = lib->getImage("a");
    ASSERT_TRUE(built);
    // Dividing by the scale gives design units: 96 by 48, a picture twice as wide as high that was
    // fitted, not stretched.
    EXPECT_NEAR(built->width() / s, 96, 1);
    EXPECT_NEAR(built->height() / s, 48, 1);
    // The first image is still held, so the second cannot reuse its address; different addresses
    // prove different objects.
    EXPECT_NE(lib->getImage("a").get(), built.get()) << "each call a new image";
    EXPECT_FALSE(lib->getImage("noapp"));
    // One request each for "a" and "b"; the friend without the game was not asked for at all.
    EXPECT_EQ(host.served.load(), 2);

    // What every friend already has calls back at once, exactly once.
    int extra = 0;
    lib->loadExtra(friends, [&] { ++extra; });
    // Checked before any frame, so the callback ran inside loadExtra() itself.
    EXPECT_EQ(extra, 1);
    game.frames(3);
    EXPECT_EQ(extra, 1);
    // One by one: stretched over the square; a broken address leaves that friend without one.
    std::vector<std::shared_ptr<OSocialFriend>> more{friendOf("c", host.url("c")), friendOf("broken", host.missing("x")),
                                                     friendOf("d", host.url("d"))};
    // The broken address stands in the middle on purpose: "d" after it must still load and the
    // callback must still come, so one failure does not stop the row.
    lib->loadExtra(more, [&] { ++extra; });
    ASSERT_TRUE(waitFor(game, [&] { return extra == 2; }));
    auto later = lib->getImage("c");
    ASSERT_TRUE(later);
    EXPECT_NEAR(later->width(), static_cast<int>(96 * s), 1);
    EXPECT_NEAR(later->height(), static_cast<int>(96 * s), 1);
    EXPECT_TRUE(lib->getImage("d"));
    EXPECT_FALSE(lib->getImage("broken"));
    // A second extra load cancels the first without calling it.
    int first = 0, second = 0;
    lib->loadExtra(std::vector{friendOf("x1", host.url("x1"))}, [&] { ++first; });
    // Follows without a frame in between, so the first load is still pending when it is replaced.
    lib->loadExtra(std::vector{friendOf("x2", host.url("x2"))}, [&] { ++second; });
    ASSERT_TRUE(waitFor(game, [&] { return second > 0; }));
    game.frames(5);
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(lib->getImage("x1"));
    EXPECT_TRUE(lib->getImage("x2"));
    // Disposed during an extra load: its callback never comes.
    int gone = 0;
    lib->loadExtra(std::vector{friendOf("y", host.url("y"))}, [&] { ++gone; });
    // The library goes while "y" is pending. From here lib must not be used; the test reads only
    // its own counter.
    Kestrune::disposeLib<OLProfileImages>();
    game.frames(10);
    EXPECT_EQ(gone, 0);
}

TEST(ProfileImages, WithoutParamsNothingLoadsAndNothingIsCalled) {
    Game game;
    ASSERT_TRUE(game.booted);
    Kestrune::createLib<OLProfileImages>();
    auto* lib = Kestrune::getLib<OLProfileImages>();
    ASSERT_NE(lib, nullptr);
    // The library still has to finish its initialisation when it was given neither friends nor a
    // callback.
    ASSERT_TRUE(game.until([&] { return lib->inited(); }));
    EXPECT_EQ(lib->builtCount(), 0);
    Kestrune::disposeLib<OLProfileImages>();
}

}  // namespace
