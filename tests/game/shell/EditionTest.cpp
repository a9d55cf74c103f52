/*
 * Checks the constants of this edition and its social rules: when progress has to be written to
 * the network, how many invitations a day allows and when a friend may be asked for a gift. Every
 * test boots its own game, and the social ones then set shared state on Kestrune or pass it to
 * SocialSpecific. A refusal shows as an alert window, which the tests wait for by stepping frames
 * and dispose before the next case.
 */
#include "GameFixture.h"

#include <ctime>

#include "engine/errors/OError.h"
#include "game/data/OGameInfo.h"
#include "game/edition/PlatformSpecific.h"
#include "game/edition/SocialSpecific.h"
#include "game/windows/OWAlerts.h"
#include "engine/social/OSocial.h"
#include "engine/social/OSocialFriend.h"
#include "net/data/DataStackLoader.h"

using namespace shell_test;
using game::edition::PlatformSpecific;
using game::edition::SocialSpecific;

namespace {

// Answers yes to both sign-in questions, so that invite and requestGift get past the guest notice
// and reach the rules under test.
class SignedIn : public engine::social::OSocial {
public:
    bool isInited() const override { return true; }
    bool checkLogin(bool) override { return true; }
};

// Wall-clock time in milliseconds, exact to the second only. The invite start time uses this unit,
// not the game's virtual clock.
double now() { return static_cast<double>(std::time(nullptr)) * 1000; }

}  // namespace

TEST(Edition, ConstantsAndAnswersOfThisEdition) {
    Game game;
    ASSERT_TRUE(game.booted);
    EXPECT_EQ(PlatformSpecific::maxAvalaiblePackKoords.x, 223.1);
    EXPECT_EQ(PlatformSpecific::bgScaleFactor, 3);
    EXPECT_EQ(SocialSpecific::strSocialName, "strFacebook");
    EXPECT_EQ(PlatformSpecific::getFrameRate(true), 4);
    EXPECT_EQ(PlatformSpecific::getFrameRate(false), 60);
    EXPECT_THROW(SocialSpecific{}, engine::OError);
    struct Case {
        const char* language;
        const char* postfix;
    } cases[] = {{"en", "EU"}, {"de", "EU"}, {"ru", "RU"}, {"jp", "JP"}};
    for (const Case& c : cases) {
        engine::localize::OLocalizer::setLanguage(c.language);
        EXPECT_EQ(PlatformSpecific::getOLSFontsPostfix(), c.postfix) << c.language;
    }
    const auto lang = PlatformSpecific::getLanguageResXML();
    std::vector<std::string> ids;
    for (auto l : lang.document_element().children("lang")) ids.push_back(l.attribute("id").value());
    // Comparing whole vectors pins the order of the languages as well as their set.
    EXPECT_EQ(ids, (std::vector<std::string>{"en", "de", "ru", "jp"}));
    EXPECT_TRUE(PlatformSpecific::checkInitInternalOWAlerts());
    EXPECT_TRUE(PlatformSpecific::checkInitInternalOWLogin());
}

TEST(Edition, TheLocalProgressAheadOfTheNetworkMustBeWritten) {
    Game game;
    ASSERT_TRUE(game.booted);
    // The braces hold the local progress and the first two arguments the network's: local 2,5 is
    // ahead of 2,3, so a write is due.
    EXPECT_TRUE(SocialSpecific::checkUpdateDataToSocial(2, 3, {2, 5}));
    EXPECT_TRUE(Kestrune::mIsNeedToUpdateDataToFacebook);
    EXPECT_FALSE(SocialSpecific::checkUpdateDataToSocial(3, 1, {2, 5}));
    // The flag follows each answer, so a call that finds the network ahead (3,1 against 2,5) also
    // clears what the call before had set.
    EXPECT_FALSE(Kestrune::mIsNeedToUpdateDataToFacebook);
    // The first number outranks the second: local 2,1 is ahead of 1,9 although 1 is less than 9.
    EXPECT_TRUE(SocialSpecific::checkUpdateDataToSocial(1, 9, {2, 1}));
}

TEST(Edition, InvitationsAreLimitedPerCalendarDay) {
    Game game;
    ASSERT_TRUE(game.booted);
    // Without a sign-in: the guest notice.
    SocialSpecific::invite({}, {});
    ASSERT_TRUE(game.until([&] { return game.find<game::windows::OWAlerts>() != nullptr; }));
    EXPECT_EQ(game.find<game::windows::OWAlerts>()->type(), "guest login");
    game.find<game::windows::OWAlerts>()->dispose();

    Kestrune::social = std::make_shared<SignedIn>();
    auto& info = *Kestrune::info;
    // The count has to belong to today. With an older start time the call would start the count
    // again and never reach the limit.
    info.setInviteCountStartTime(now());
    info.setInviteCount(31);
    SocialSpecific::invite({}, {});
    // An alert may take some frames to appear, so its absence means something only after a few
    // have run.
    game.frames(5);
    EXPECT_EQ(game.find<game::windows::OWAlerts>(), nullptr) << "the 32nd invitation goes";
    // 32 already sent is the first count that is refused, one more than the 31 that passed above.
    info.setInviteCount(32);
    SocialSpecific::invite({}, {});
    ASSERT_TRUE(game.until([&] { return game.find<game::windows::OWAlerts>() != nullptr; }));
    EXPECT_EQ(game.find<game::windows::OWAlerts>()->type(), "invite limit warning");
    game.find<game::windows::OWAlerts>()->dispose();
    // A new day starts the count again.
    info.setInviteCountStartTime(now() - 3 * 86400000.0);
    SocialSpecific::invite({}, {});
    // Three days back is another calendar day at any hour, so the 32 drops to 0. It is 0 and not 1
    // here, so the call has not counted an invitation by the time it returns.
    EXPECT_EQ(info.getInviteCount(), 0);
    game.frames(5);
    EXPECT_EQ(game.find<game::windows::OWAlerts>(), nullptr);
}

TEST(Edition, AskingAFriendFollowsTheirBlocksAndTodaysStar) {
    Game game;
    ASSERT_TRUE(game.booted);
    auto social = std::make_shared<SignedIn>();
    // The friend list is optional and starts out unset, so it must be created before friends can
    // be added.
    social->userFriends.emplace();
    for (const char* id : {"a", "b"}) {
        auto f = std::make_shared<engine::social::OSocialFriend>();
        f->user_id = id;
        social->userFriends->push_back(f);
    }
    (*social->userFriends)[1]->message_blocked = true;
    Kestrune::social = social;
    std::vector<std::string> answers;
    engine::utils::Callback confirm([&](std::string a) { answers.push_back(a); });
    // The first argument is an index into userFriends: 0 is friend a, who blocks nothing. The
    // answer arrives during the call, with no frame in between.
    SocialSpecific::requestGift(0, {}, confirm, {});
    EXPECT_EQ(answers, std::vector<std::string>{"retray"}) << "an id missing from the status does not block";
    // A false entry for a means that today's request is used up, so an alert comes in place of the
    // confirm call.
    SocialSpecific::requestGift(0, {{"a", false}}, confirm, {});
    ASSERT_TRUE(game.until([&] { return game.find<game::windows::OWAlerts>() != nullptr; }));
    EXPECT_EQ(game.find<game::windows::OWAlerts>()->type(), "star request blocked for today");
    game.find<game::windows::OWAlerts>()->dispose();
    SocialSpecific::requestGift(1, {}, confirm, {});
    ASSERT_TRUE(game.until([&] { return game.find<game::windows::OWAlerts>() != nullptr; }));
    EXPECT_EQ(game.find<game::windows::OWAlerts>()->type(), "message blocked warning");
    // Still the one answer from the first request: neither refusal called confirm.
    EXPECT_EQ(answers.size(), 1u);
}
