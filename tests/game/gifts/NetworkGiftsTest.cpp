// Gifts against the loopback social network, signed in from the start
// screen with thirty friends, and the windows rendered as a player sees them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/social/OSocial.h"
#include "engine/social/OSocialGameMessage.h"
#include "game/objects/OGift.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWLogin.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWReceiveGift.h"
#include "game/windows/OWSendGift.h"
#include "net/data/DataStackLoader.h"
#include "platform/native/desktop/FacebookSide.h"
#include "support/FakeSocialNetwork.h"
#include "../shell/GameFixture.h"

namespace {

using game::Kestrune;
using game::windows::OWAlerts;
using game::windows::OWLogin;
using game::windows::OWMap;
using game::windows::OWReceiveGift;
using game::windows::OWSendGift;
using kestrune::test::FakeSocialNetwork;
using shell_test::Game;

void useNetwork(const FakeSocialNetwork& fake) {
    platform::native::desktop::FacebookSide::Settings settings;
    settings.address = fake.address();
    settings.accessToken = FakeSocialNetwork::TOKEN;
    platform::native::Registry::install(platform::native::desktop::FacebookSide::EXTENSION_ID,
                                        [settings](const std::string&) {
                                            return std::make_shared<platform::native::desktop::FacebookSide>(settings);
                                        });
}

void tap(Game& game, platform::display::DisplayObject* object) {
    ASSERT_NE(object, nullptr);
    const auto b = object->getBounds(nullptr);
    for (auto type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(b.x + b.width / 2);
        e.button.y = static_cast<int>(b.y + b.height / 2);
        e.button.windowID = SDL_GetWindowID(game.runtime->window());
        SDL_PushEvent(&e);
        game.frames(1);
    }
}

bool waitFor(Game& game, const std::function<bool()>& done, int maxFrames = 900) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        game.frames(1);
    }
    return done();
}

template <class T>
T* opened(Game& game) {
    waitFor(game, [&] {
        auto* w = game.find<T>();
        return w && w->inited() && !game.app()->template isAnimateWindow<T>();
    });
    game.frames(3);
    return game.find<T>();
}

// Signed in from the start screen; the player "100" and friends "201".."230".
struct Online {
    explicit Online(int w = 640, int h = 960) {
        fake.setMe("100", {"Ann", true, std::nullopt, std::nullopt});
        static const char* names[] = {"Bea", "Cid", "Dora", "Emil", "Fay", "Gus", "Hana", "Ivo", "Jun", "Kai"};
        for (int i = 1; i <= 30; ++i)
            fake.addFriend(std::to_string(200 + i),
                           {std::string(names[i % 10]) + " " + std::to_string(i), true, 1000 * i, std::nullopt});
        useNetwork(fake);
        game.emplace(w, h);
    }
    bool signIn() {
        if (!game->booted) return false;
        auto* login = game->find<OWLogin>();
        if (!login) return false;
        tap(*game, login->loginButton());
        return waitFor(*game, [&] { return game->find<OWMap>() != nullptr && Kestrune::social->userFriends; }) &&
               waitFor(*game, [&] { return Kestrune::dataStack->getStackLength() == 0; });
    }
    FakeSocialNetwork fake;
    std::optional<Game> game;
};

}  // namespace

TEST(NetworkGifts, AGiftToTheSeventeenthFriendReachesTheNetworkWithItsData) {
    Online o;
    ASSERT_TRUE(o.signIn());
    EXPECT_GE(Kestrune::social->userFriends->size(), 30u);
    Game& game = *o.game;
    game.app()->openWindow<OWSendGift>(std::string("217"), OWSendGift::SEND_TYPE);
    auto* chooser = opened<OWSendGift>(game);
    ASSERT_TRUE(chooser);
    tap(game, chooser->entry("coins"));
    ASSERT_TRUE(waitFor(game, [&] { return !o.fake.receivedAt("POST", "/me/apprequests").empty(); }));
    const auto sent = o.fake.receivedAt("POST", "/me/apprequests").front().params;
    EXPECT_EQ(sent.at("data"), "send_coins_100");
    EXPECT_EQ(sent.at("to"), "217");
    EXPECT_EQ(sent.at("action_type"), "send");
    EXPECT_EQ(sent.at("object_id"), OWSendGift::objectID("coins"));
    auto* alert = opened<OWAlerts>(game);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->type(), OWAlerts::SUCCESS_SEND_GIFT);
    tap(game, alert->btnAccept.get());
    EXPECT_TRUE(waitFor(game, [&] { return !game.find<OWSendGift>() && !game.find<OWAlerts>(); }));
    EXPECT_EQ(Kestrune::requestStatus, "compleate");
}

namespace {

void render(int w, int h, const std::string& tag) {
    Online o(w, h);
    ASSERT_TRUE(o.signIn());
    Game& game = *o.game;
    const std::string dir = Game::outputDir() + "/../gifts";
    std::filesystem::create_directories(dir);
    auto save = [&](const std::string& name) { EXPECT_TRUE(game.savePng("../gifts/" + name + "_" + tag + ".png")); };

    game.app()->openWindow<OWSendGift>(std::string("212"), OWSendGift::SEND_TYPE);
    ASSERT_TRUE(opened<OWSendGift>(game));
    save("send_gift");
    game.find<OWSendGift>()->dispose();
    game.frames(3);

    for (const std::string data : {"send_lives_1", "ask_coins_100"}) {
        auto m = std::make_shared<engine::social::OSocialGameMessage>("r-" + data, "212", "Cid 12", "", 0, "", data, 0);
        game.app()->openWindow<OWReceiveGift>(m);
        ASSERT_TRUE(opened<OWReceiveGift>(game));
        save("receive_gift_" + data.substr(0, data.find('_')));
        game.find<OWReceiveGift>()->dispose();
        game.frames(3);
    }
}

}  // namespace

TEST(NetworkGiftsRender, TheChooserAndThePopUpAtTheDesignSize) { render(640, 960, "640x960"); }
TEST(NetworkGiftsRender, TheChooserAndThePopUpOnATallPhone) { render(1080, 1920, "1080x1920"); }
