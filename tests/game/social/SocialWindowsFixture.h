#pragma once
// The real game, headless, with the inbox and the ask-friends window opened
// on it and driven by touches: signed in against the loopback social network,
// or, where a test sets the clock or the records itself, to a scripted social
// client whose requests answer at once and are recorded.
#include "../shell/GameFixture.h"
#include "../shell/OnlineGame.h"

#include <array>
#include <chrono>
#include <map>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/SystemInfo.h"
#include "engine/social/OSocial.h"
#include "engine/social/OSocialGameInfo.h"
#include "engine/social/OSocialMe.h"
#include "game/Synchronization.h"
#include "game/data/OGameInfo.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWMessage.h"
#include "service/statistics/StatisticHelper.h"
#include "net/data/DataStackLoader.h"
#include "platform/runtime/WallClock.h"

namespace social_test {

using engine::utils::Callback;
using game::Kestrune;
using shell_test::Game;

class Online : public engine::core::SystemInfo {
protected:
    bool isOnline() override { return online; }

public:
    static inline bool online = true;
};

class ScriptedSocial : public engine::social::OSocial {
public:
    ScriptedSocial() { mIsInited = true; }
    bool checkLogin(bool withEnternet) override { return signedIn && (!withEnternet || Online::online); }
    struct Sent {
        std::string to, data, actionType, objectId;
        int energy;
    };
    void sendMessage(const std::string& userID, const std::string&, const std::string&, int energy,
                     const std::string& data, const Callback& complete, const Callback& failure,
                     const engine::social::Text& actionType, const engine::social::Text& objectID) override {
        sent.push_back({userID, data, actionType.value_or(""), objectID.value_or(""), energy});
        if (!sendError.empty()) failure({sendError});
        else if (answerSends) complete();
        else pendingSend = complete;
    }
    void acceptMessage(const std::string& id, const Callback& complete, const Callback& failure) override {
        accepted.push_back(id);
        if (!acceptError.empty()) failure({acceptError});
        else complete();
    }
    void updateMe(int addEnergy, const std::string&, const std::string&, const Callback& complete,
                  const Callback&) override {
        hearts.push_back(addEnergy);
        complete();
    }
    void loadMessages(const Callback& complete, const Callback&) override {
        ++messageLoads;
        complete();
    }
    void getFriendsInfo(const Callback& complete, const Callback&) override {
        ++friendLoads;
        complete();
    }
    bool signedIn = true;
    bool answerSends = true;
    std::string sendError, acceptError;
    Callback pendingSend;
    std::vector<Sent> sent;
    std::vector<std::string> accepted;
    std::vector<int> hearts;
    int messageLoads = 0, friendLoads = 0;
};

// The social client's calendar clock, which the tests move on.
class TestClock : public platform::runtime::WallClock {
public:
    std::int64_t utcMs() const override { return ms; }
    int timezoneOffsetMinutes() const override { return 0; }
    std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
};
inline std::shared_ptr<TestClock> testClock;

inline double nowSeconds() { return static_cast<double>(testClock->ms / 1000); }

inline std::shared_ptr<engine::social::OSocialFriend> makeFriend(const std::string& id, const std::string& name,
                                                                 bool installed = true) {
    auto f = std::make_shared<engine::social::OSocialFriend>(id, name, std::string(), installed);
    f->supported_device = true;
    return f;
}

inline std::shared_ptr<engine::social::OSocialGameMessage> makeMessage(const std::string& id, const std::string& from,
                                                                       const std::string& name,
                                                                       const std::string& data) {
    return std::make_shared<engine::social::OSocialGameMessage>(id, from, name, std::string(), 0, std::string(), data,
                                                                -1);
}

// A signed-in game: the player "me", 30 friends (f1..f30; every fifth one
// without the game) and the two-hour gift interval.
struct Signed {
    explicit Signed(int w = 640, int h = 960, const std::string& language = "en") : game(w, h, language) {
        service::statistics::StatisticHelper::send = [this](const std::string& event,
                                                            const service::statistics::StatisticHelper::Params& p) {
            events.emplace_back(event, p);
        };
        engine::core::SystemInfo::init<Online>();
        Online::online = true;
        saved = Kestrune::social;
        social = std::make_shared<ScriptedSocial>();
        testClock = std::make_shared<TestClock>();
        social->setWallClock(testClock);
        std::filesystem::create_directories(Game::outputDir() + "/../social");
        social->user = std::make_shared<engine::social::OSocialMe>(std::string("me"));
        social->gameInfo = std::make_shared<engine::social::OSocialGameInfo>();
        social->gameInfo->game_message_interval = 7200;
        social->gameInfo->invitation_interval = 7200;
        static const char* names[] = {"Ann", "Bea", "Cid", "Dora", "Emil", "Finn", "Greta", "Hugo", "Ida", "Jon"};
        engine::social::OSocial::FriendList friends;
        friends.push_back(makeFriend("me", "Me"));
        for (int i = 1; i <= 30; ++i)
            friends.push_back(
                makeFriend("f" + std::to_string(i), std::string(names[(i - 1) % 10]) + " " + std::to_string(i),
                           i % 5 != 0));
        social->userFriends = friends;
        social->userMessages = engine::social::OSocial::MessageList{};
        Kestrune::social = social;
        game::Synchronization::connect(social.get(), Kestrune::dataStack.get());
    }
    ~Signed() {
        game::Synchronization::connect(saved.get(), Kestrune::dataStack.get());
        Kestrune::social = saved;
        engine::core::SystemInfo::reset();
        service::statistics::StatisticHelper::send = nullptr;
    }
    std::shared_ptr<engine::social::OSocialFriend> friendById(const std::string& id) const {
        for (auto& f : *social->userFriends)
            if (f->user_id == id) return f;
        return nullptr;
    }
    int sentEvents(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.first == name;
        return n;
    }
    std::string param(const std::string& event, const std::string& key) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->first == event)
                for (const auto& [k, v] : it->second)
                    if (k == key) return v;
        return {};
    }
    static game::data::OGameInfo& info() { return *game::data::OGameInfo::current(); }

    void tap(platform::display::DisplayObject* object) { shell_test::tap(game, object); }
    game::windows::OWAlerts* alert() const { return game.find<game::windows::OWAlerts>(); }
    // Opens the window and waits until its open tween has ended.
    template <class T, class... A>
    T* open(A&&... args) {
        game.app()->openWindow<T>(std::forward<A>(args)...);
        game.until([&] { return game.find<T>() && !game.app()->template isAnimateWindow<T>(); }, 200);
        game.frames(3);
        return game.find<T>();
    }

    Game game;
    std::shared_ptr<ScriptedSocial> social;
    std::shared_ptr<engine::social::OSocial> saved;
    std::vector<std::pair<std::string, service::statistics::StatisticHelper::Params>> events;
};

// The network's requests of the game to this address ("/me/apprequests", ...).
inline std::vector<std::map<std::string, std::string>> postsTo(const kestrune::test::FakeSocialNetwork& fake,
                                                                const std::string& path) {
    std::vector<std::map<std::string, std::string>> out;
    for (const auto& r : fake.receivedAt("POST", path)) out.push_back(r.params);
    return out;
}

// The alert of that type once it is open, or null.
inline game::windows::OWAlerts* alertOf(shell_test::OnlineGame& o, const std::string& type) {
    using game::windows::OWAlerts;
    o.waitFor([&] {
        auto* a = o.game.find<OWAlerts>();
        return a && a->inited() && a->type() == type && !o.app()->isAnimateWindow<OWAlerts>();
    });
    o.game.frames(2);
    auto* a = o.game.find<OWAlerts>();
    if (a && a->type() != type) ADD_FAILURE() << "alert " << a->type() << " instead of " << type;
    return a && a->type() == type ? a : nullptr;
}

// Taps the alert's button and waits until it has gone.
inline void answer(shell_test::OnlineGame& o, game::windows::OWAlerts* alert, bool accept = true) {
    ASSERT_NE(alert, nullptr);
    o.tap(accept ? alert->btnAccept.get() : alert->btnCancel.get());
    o.waitFor([&] { return o.game.find<game::windows::OWAlerts>() != alert; });
}

// With the server failing, the queue's alert offers a retry; cancelling it
// hands the failure to the window, whose own alert of that type is dismissed.
inline void cancelServerError(shell_test::OnlineGame& o, const std::string& windowAlert) {
    auto* error = alertOf(o, net::data::DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE);
    ASSERT_TRUE(error);
    answer(o, error, false);
    auto* failed = alertOf(o, windowAlert);
    ASSERT_TRUE(failed);
    answer(o, failed);
}

// The inbox, open: the map opens it by itself once after a sign-in that brought
// messages, else it is opened here.
inline game::windows::OWMessage* openInbox(shell_test::OnlineGame& o) {
    using game::windows::OWMessage;
    o.game.frames(40);
    if (!o.game.find<OWMessage>()) o.app()->openWindow<OWMessage>();
    return o.opened<OWMessage>();
}

// Friends' app requests waiting on the network when the game signs in; the
// player has granted publishing, which taking them asks for.
inline shell_test::OnlineSetup withRequests(std::vector<std::array<std::string, 3>> requests) {
    shell_test::OnlineSetup setup;
    setup.beforeBoot = [requests, app = setup.appId](kestrune::test::FakeSocialNetwork& fake) {
        fake.grant("publish_actions");
        for (const auto& [id, from, data] : requests)
            fake.addRequest({id, from, "Friend " + from, data, app});
    };
    return setup;
}

}  // namespace social_test
