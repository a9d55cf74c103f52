/*
 * Boots the game with its social client replaced by one that records each request and holds the
 * callbacks, so a test chooses when a request is answered and whether it succeeds. Signed makes
 * the system report itself online, puts the recorder in Kestrune::social and connects
 * Synchronization to it, then puts the previous client back when destroyed. Tests drive windows
 * with open and tap, which step frames and push SDL events, then read the recorder's vectors and
 * invoke a stored callback.
 */
#pragma once
// The real game with a signed-in social client whose answers the test gives,
// driven by the player's touches.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SystemInfo.h"
#include "engine/social/OSocial.h"
#include "game/Synchronization.h"
#include "game/data/OGameInfo.h"
#include "game/windows/OWAlerts.h"
#include "net/data/DataStackLoader.h"
#include "../shell/GameFixture.h"

namespace gifts_test {

using engine::utils::Callback;
using game::Kestrune;

class Online : public engine::core::SystemInfo {
protected:
    bool isOnline() override { return true; }
};

// Records every message, accept and progress write, and answers when told.
class RecordingSocial : public engine::social::OSocial {
public:
    // Filled by position in sendMessage, and the order differs from that method's parameters: the
    // two Texts come before the callbacks here, after them there. Both callbacks share a type, so
    // swapping them would still compile.
    struct Sent {
        std::string userID, content;
        int energy;
        std::string data;
        engine::social::Text actionType, objectID;
        Callback complete, failure;
    };
    RecordingSocial() { mIsInited = true; }
    bool checkLogin(bool) override { return true; }
    void sendMessage(const std::string& userID, const std::string& content, const std::string&, int energy,
                     const std::string& data, const Callback& complete, const Callback& failure, const engine::social::Text& actionType,
                     const engine::social::Text& objectID) override {
        sent.push_back({userID, content, energy, data, actionType, objectID, complete, failure});
    }
    // Nothing is answered here. The request stays pending until the test calls second.first to
    // complete it or second.second to fail it.
    void acceptMessage(const std::string& id, const Callback& complete, const Callback& failure) override {
        accepted.push_back({id, {complete, failure}});
    }
    // Both vectors grow together, so writes[i] and hearts[i] belong to the same call. The two
    // strings are dropped.
    void updateMe(int addEnergy, const std::string&, const std::string&, const Callback& complete,
                  const Callback& failure) override {
        writes.push_back({complete, failure});
        hearts.push_back(addEnergy);
    }
    std::vector<Sent> sent;
    std::vector<std::pair<std::string, std::pair<Callback, Callback>>> accepted;
    std::vector<std::pair<Callback, Callback>> writes;
    std::vector<int> hearts;
};

// `friends` friends with ids "f1".."fN" and the player "me".
inline std::shared_ptr<RecordingSocial> makeSocial(int friends) {
    auto social = std::make_shared<RecordingSocial>();
    social->user = std::make_shared<engine::social::OSocialMe>(std::string("me"));
    engine::social::OSocial::FriendList list;
    for (int i = 1; i <= friends; ++i) {
        auto f = std::make_shared<engine::social::OSocialFriend>();
        f->user_id = "f" + std::to_string(i);
        f->nickname = "Friend " + std::to_string(i);
        list.push_back(f);
    }
    social->userFriends = list;
    return social;
}

struct Signed {
    explicit Signed(int w = 640, int h = 960) : game(w, h) {
        engine::core::SystemInfo::init<Online>();
        // The old client has to be kept before the next line overwrites it, or the destructor
        // would have nothing to put back.
        saved = Kestrune::social;
        Kestrune::social = social;
        game::Synchronization::connect(social.get(), Kestrune::dataStack.get());
    }
    ~Signed() {
        game::Synchronization::connect(saved.get(), Kestrune::dataStack.get());
        Kestrune::social = saved;
        engine::core::SystemInfo::reset();
    }
    game::data::OGameInfo& info() { return *Kestrune::info; }

    // Coordinates are cut to whole pixels, so 12.9 becomes 12. One frame runs after each event,
    // which keeps a press, its moves and its release in separate frames.
    void mouse(Uint32 type, double x, double y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(x);
            e.motion.y = static_cast<int>(y);
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.windowID = SDL_GetWindowID(game.runtime->window());
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(y);
            e.button.windowID = SDL_GetWindowID(game.runtime->window());
        }
        SDL_PushEvent(&e);
        game.frames(1);
    }
    // A press and a release in the middle of the object; with dx, dy the
    // finger moves that far (device pixels) in between.
    void tap(platform::display::DisplayObject* object, double dx = 0, double dy = 0) {
        // A null object fails the test but returns from tap alone; the caller carries on.
        ASSERT_NE(object, nullptr);
        const auto b = object->getBounds(nullptr);
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        // With dx = 40 the moves land at 10, 20, 30 and 40 past the middle, so the finger is
        // already at the release point when it lifts.
        if (dx != 0 || dy != 0)
            for (int i = 1; i <= 4; ++i) mouse(SDL_MOUSEMOTION, x + dx * i / 4, y + dy * i / 4);
        mouse(SDL_MOUSEBUTTONUP, x + dx, y + dy);
    }
    // Waits until the window exists, is initialised and has stopped animating. The window is
    // looked up again after two more frames, so the result can be null if it closed meanwhile.
    template <class T>
    T* open() {
        game.until([&] {
            auto* w = game.find<T>();
            return w && w->inited() && !game.app()->template isAnimateWindow<T>();
        });
        game.frames(2);
        return game.find<T>();
    }
    game::windows::OWAlerts* alert() { return open<game::windows::OWAlerts>(); }

    // Declared first, so the game is built before the clients and destroyed after them.
    shell_test::Game game;
    std::shared_ptr<RecordingSocial> social = makeSocial(30);
    std::shared_ptr<engine::social::OSocial> saved;
};

}  // namespace gifts_test
