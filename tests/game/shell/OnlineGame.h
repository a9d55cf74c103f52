#pragma once
// The game booted against the loopback social network, with a player and
// friends on the network, signed in from the start screen by a tap.
#include <SDL.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "GameFixture.h"
#include "engine/social/OSocial.h"
#include "game/windows/OWLogin.h"
#include "game/windows/OWMap.h"
#include "net/data/DataStackLoader.h"
#include "platform/display/DisplayObject.h"
#include "platform/native/Registry.h"
#include "platform/native/desktop/FacebookSide.h"
#include "support/FakeSocialNetwork.h"

namespace shell_test {

using kestrune::test::FakeSocialNetwork;

// Social network sides made from now on talk to the fake; with none, to nothing.
inline void pointSocialAt(const FakeSocialNetwork* fake) {
    platform::native::desktop::FacebookSide::Settings settings;
    if (fake) {
        settings.address = fake->address();
        settings.accessToken = FakeSocialNetwork::TOKEN;
    }
    platform::native::Registry::install(platform::native::desktop::FacebookSide::EXTENSION_ID,
                                        [settings](const std::string&) {
                                            return std::make_shared<platform::native::desktop::FacebookSide>(settings);
                                        });
}

// A press and a release in the middle of the object, as the player's finger
// gives them. A list arms a pressed row on a later frame.
inline void tap(Game& game, platform::display::DisplayObject* object) {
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
        game.frames(type == SDL_MOUSEBUTTONDOWN ? 3 : 1);
    }
}

// Frames with a short real sleep between them, since the fake answers on its
// own thread. It gives up after maxFrames frames and `seconds` of real time
// both, so a loaded machine still gets the time.
inline bool waitFor(Game& game, const std::function<bool()>& done, int maxFrames = 900, int seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (int i = 0; i < maxFrames || std::chrono::steady_clock::now() < end; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        game.frames(1);
    }
    return done();
}

// The window once it is built and its opening animation is over; null when it
// does not come.
template <class T>
T* opened(Game& game) {
    waitFor(game, [&] {
        auto* w = game.find<T>();
        return w && w->inited() && !game.app()->template isAnimateWindow<T>();
    });
    game.frames(3);
    return game.find<T>();
}

// Taps the start screen's login button and waits for the map, the friends and
// an empty queue.
inline bool signIn(Game& game) {
    if (!game.booted) return false;
    auto* login = game.find<game::windows::OWLogin>();
    if (!login) return false;
    tap(game, login->loginButton());
    return waitFor(game,
                   [&] {
                       return game.find<game::windows::OWMap>() != nullptr && game::Kestrune::social &&
                              game::Kestrune::social->userFriends;
                   }) &&
           waitFor(game, [&] { return game::Kestrune::dataStack->getStackLength() == 0; });
}

struct OnlineSetup {
    // The client id the game signs in with, so the network's scores are the game's.
    std::string appId = "kestrune-facebook-app";
    std::string meId = "100";
    FakeSocialNetwork::Player me{"Ann", true, std::nullopt, std::nullopt};
    // Friends "201", "202", ... made by `friendAt(1..friends)`.
    int friends = 30;
    std::function<FakeSocialNetwork::Player(int)> friendAt = defaultFriend;
    int width = 640;
    int height = 960;
    // Runs on the fake before the game boots.
    std::function<void(FakeSocialNetwork&)> beforeBoot;

    static FakeSocialNetwork::Player defaultFriend(int i) {
        static const char* names[] = {"Bea", "Cid", "Dora", "Emil", "Fay", "Gus", "Hana", "Ivo", "Jun", "Kai"};
        return {std::string(names[i % 10]) + " " + std::to_string(i), true, 1000LL * i, std::nullopt};
    }
    static std::string friendId(int i) { return std::to_string(200 + i); }
};

// The fake network, filled and in place before the game boots.
struct OnlineNetwork {
    explicit OnlineNetwork(const OnlineSetup& s) : fake(s.appId) {
        fake.setMe(s.meId, s.me);
        for (int i = 1; i <= s.friends; ++i) fake.addFriend(OnlineSetup::friendId(i), s.friendAt(i));
        if (s.beforeBoot) s.beforeBoot(fake);
        pointSocialAt(&fake);
    }
    FakeSocialNetwork fake;
};

// The network goes after the game: it is a base, the game a member.
class OnlineGame : public OnlineNetwork {
public:
    explicit OnlineGame(const OnlineSetup& s = {}) : OnlineNetwork(s), game(s.width, s.height) {}

    bool signIn() { return shell_test::signIn(game); }

    bool waitFor(const std::function<bool()>& done, int maxFrames = 900, int seconds = 30) {
        return shell_test::waitFor(game, done, maxFrames, seconds);
    }
    template <class T>
    T* opened() {
        return shell_test::opened<T>(game);
    }
    void tap(platform::display::DisplayObject* object) { shell_test::tap(game, object); }
    static Kestrune* app() { return Game::app(); }

    Game game;
};

}  // namespace shell_test
