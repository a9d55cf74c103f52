// Developer mode: a game without the social network signs in to test data.
#include <chrono>
#include <random>

#include "engine/develop/Developer.h"
#include "engine/social/OSocial.h"
#include "engine/social/OSocialFriend.h"
#include "engine/social/OSocialGameMessage.h"
#include "engine/social/OSocialMe.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/data/LevelsData.h"
#include "game/data/OGameInfo.h"
#include "game/data/OJSON.h"
#include "game/data/PacksData.h"
#include "net/data/DataStackLoader.h"

namespace game {

using engine::social::OSocialFriend;
using engine::social::OSocialGameMessage;
using net::data::DataStackLoader;

namespace {

// Fills the social client with test data when a request fails because the service is not supported
// and developer mode is on. developerSignIn and developerSignOut share the developerFailure check
// and return false, changing nothing, when it does not hold. Signing in empties the request queue,
// then sets the player, the friends and the messages in that order; signing out drops them and
// resets the player's own data. The fixed ids link the three sets: the player is also in the
// friends list, and each message comes from a listed friend.
const std::string TEST_ME_ID = "100000000000001";

double unixSeconds() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

// One score fills the season, last season and best fields alike. Callers pass an empty place and
// -1 for a friend who has not installed the game.
std::shared_ptr<OSocialFriend> testFriend(const std::string& id, const std::string& name, bool installed,
                                          const std::string& place, double weekScore) {
    auto f = std::make_shared<OSocialFriend>(id, name, std::nullopt, installed);
    f->friend_nickname = name;
    f->public_data = place;
    f->season_score = f->last_season_score = f->best_score = weekScore;
    f->supported_device = true;
    f->exp = 0;
    f->rank = 0;
    return f;
}

// Both conditions are needed, so other errors, and this one outside developer mode, are left to
// the caller.
bool developerFailure(const std::string& errorId) {
    return engine::develop::Developer::enabled && errorId == DataStackLoader::SERVICE_NOT_SUPPORTED;
}

}  // namespace

void Kestrune::initDefaultMe() {
    if (!social) return;
    auto me = std::make_shared<engine::social::OSocialMe>(TEST_ME_ID, std::string("Test Player"), std::nullopt, true);
    social->initMe(std::move(me));
}

void Kestrune::initDefaultPlayers() {
    if (!social) return;
    engine::social::OSocial::FriendList list;
    // The player's own entry, as the network's list has it.
    list.push_back(testFriend(TEST_ME_ID, "Test Player", true, "1_1", 0));
    struct Fixed {
        const char* id;
        const char* name;
        bool installed;
        const char* place;
        double score;
    };
    static const Fixed fixed[] = {
        {"100000000000002", "Alice Test", true, "1_3", 5400},   {"100000000000003", "Boris Test", true, "1_7", 7200},
        {"100000000000004", "Clara Test", true, "2_1", 9100},   {"100000000000005", "Dmitri Test", true, "2_5", 11800},
        {"100000000000006", "Elena Test", true, "3_2", 13500}, {"100000000000007", "Felix Test", false, "", -1},
    };
    for (const auto& f : fixed) list.push_back(testFriend(f.id, f.name, f.installed, f.place, f.score));
    auto& random = Kestrune::random();
    // The distribution needs its upper bound to be no lower than its lower one, hence the fallback
    // to 1 when there are no packs. With 10 packs the draw is 1 to 10, both ends included.
    std::uniform_int_distribution<int> pack(1, numAvalaiblePacks > 0 ? numAvalaiblePacks : 1), code(0, 11),
        score(0, 20000), coin(0, 3);
    for (int i = 1; i <= 20; ++i) {
        // Three of the four coin values count as installed, so about 15 of the 20 random friends
        // have a place and a score.
        const bool installed = coin(random) != 0;
        const std::string place = installed ? std::to_string(pack(random)) + "_" + std::to_string(code(random)) : "";
        // These ids run from 200000000000001 to 200000000000020, clear of the fixed ones. The
        // shared generator makes the draws, so earlier draws elsewhere change the result.
        list.push_back(testFriend(std::to_string(200000000000000LL + i), "Random Friend " + std::to_string(i),
                                  installed, place, installed ? score(random) : -1));
    }
    social->initFriends(std::move(list));
}

void Kestrune::initDefaultMessages() {
    if (!social) return;
    struct Fixed {
        const char* sender;
        const char* name;
        const char* data;
    };
    static const Fixed fixed[] = {
        {"100000000000002", "Alice Test", "send_lives_1"},   {"100000000000003", "Boris Test", "send_coins_100"},
        {"100000000000004", "Clara Test", "ask_lives_1"},    {"100000000000005", "Dmitri Test", "send_undoes_2"},
        {"100000000000006", "Elena Test", "ask_star_1"},
    };
    engine::social::OSocial::MessageList list;
    // Taken once so that the messages are exactly 600 seconds apart: the first is dated 10 minutes
    // ago and the fifth 50.
    const double now = unixSeconds();
    int n = 0;
    for (const auto& m : fixed) {
        ++n;
        list.push_back(std::make_shared<OSocialGameMessage>("test_message_" + std::to_string(n), std::string(m.sender),
                                                            std::string(m.name), std::nullopt, 0, std::nullopt,
                                                            std::string(m.data), now - 600.0 * n));
    }
    social->initMessages(std::move(list));
}

bool Kestrune::developerSignIn(const std::string& errorId) {
    // Without a social client there is nowhere to put the test data, so this returns false before
    // the queue is touched.
    if (!developerFailure(errorId) || !social) return false;
    engine::utils::Log::d("Sign-in without the social network: test data");
    if (dataStack) dataStack->resetStack();
    initDefaultMe();
    initDefaultPlayers();
    initDefaultMessages();
    return true;
}

bool Kestrune::developerSignOut(const std::string& errorId, bool unregister) {
    if (!developerFailure(errorId)) return false;
    engine::utils::Log::d("Sign-out without the social network: the player data reset");
    if (dataStack) dataStack->resetStack();
    // The social client is optional here, unlike at sign-in; the player data below is reset even
    // without one.
    if (social) {
        social->user.reset();
        social->userFriends.reset();
        social->userMessages.reset();
        social->gameInfo.reset();
    }
    // The unregister flag is passed on so that the tutorial progress is cleared only then, not on
    // a plain logout.
    if (info) info->clear(false, unregister);
    // Packs and levels are loaded again after the clear; either is skipped if the provider does
    // not have it.
    if (dataProvider) {
        if (auto packs = dataProvider->get<data::PacksData>()) packs->load();
        if (auto levels = dataProvider->get<data::LevelsData>()) levels->load();
    }
    return true;
}

}  // namespace game
