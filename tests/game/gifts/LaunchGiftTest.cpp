// A launch link that names a received gift, against the loopback social
// network: signed in from the start screen with thirty friends.
#include <gtest/gtest.h>

#include "engine/social/OSocial.h"
#include "engine/social/OSocialGameMessage.h"
#include "game/windows/OWLogin.h"
#include "net/data/DataStackLoader.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWMessage.h"
#include "game/windows/OWReceiveGift.h"
#include "support/LogLines.h"
#include "../shell/OnlineGame.h"

namespace {

using game::Kestrune;
using game::windows::OWLogin;
using game::windows::OWMap;
using game::windows::OWMessage;
using game::windows::OWReceiveGift;
using kestrune::test::FakeSocialNetwork;
using shell_test::OnlineGame;
using shell_test::OnlineSetup;

OnlineSetup pals() {
    OnlineSetup s;
    s.friendAt = [](int i) { return FakeSocialNetwork::Player{"Pal " + std::to_string(i), true, 1000LL * i, std::nullopt}; };
    // The two requests differ in both sender and data, so a link that joins the data of one with
    // the sender of the other matches neither.
    s.beforeBoot = [](FakeSocialNetwork& fake) {
        fake.addRequest({"r1", "212", "Pal 12", "send_lives_1", fake.appId()});
        fake.addRequest({"r2", "207", "Pal 7", "send_coins_100", fake.appId()});
    };
    return s;
}

struct Launch : OnlineGame {
    Launch() : OnlineGame(pals()) {}
    // The launch link arrives and the handler runs; true once the queue is idle again.
    bool launch(const std::string& link) {
        // The request count is taken just before the check, so loaded() sees just what came after
        // it. If the handler queues nothing the wait can succeed at once, which is why tests ask
        // loaded() as well.
        Kestrune::invokeList.push_back({"standard", {}, {link}});
        loads = fake.receivedAt("GET", "/me/apprequests/").size();
        game.app()->checkReceiveGift();
        return waitFor([&] { return Kestrune::dataStack->getStackLength() == 0; });
    }
    // Meaningful after launch() has run. Until then loads is 0 and any earlier inbox request would
    // count.
    bool loaded() const { return fake.receivedAt("GET", "/me/apprequests/").size() > loads; }

    std::size_t loads = 0;
};

}  // namespace

TEST(LaunchGift, ALinkNamingALoadedMessageOpensItsGiftPopUp) {
    Launch l;
    ASSERT_TRUE(l.signIn());
    // After "//exec?" the text splits into the data send_coins_100 and the sender 207, closed by
    // "__"; the trailing x changes nothing. That pair is request r2, hence x100 and Pal 7 below.
    ASSERT_TRUE(l.launch("fb4242://authorize#target_url=https://apps.example/kestrune//exec?send_coins_100_207__x"));
    EXPECT_TRUE(l.loaded());
    ASSERT_TRUE(l.waitFor([&] { return l.game.find<OWReceiveGift>() != nullptr; }));
    auto* popup = l.game.find<OWReceiveGift>();
    EXPECT_EQ(popup->messageType(), "send");
    EXPECT_EQ(popup->numTxt->text(), "x100");
    EXPECT_NE(popup->MessTxt->text().find("Pal 7"), std::string::npos);
    EXPECT_TRUE(Kestrune::invokeList.empty()) << "the link is forgotten";
}

TEST(LaunchGift, NothingOpensWithoutAMatchOrWhileTheInboxIsOpen) {
    Launch l;
    ASSERT_TRUE(l.signIn());
    // Same data, another sender.
    ASSERT_TRUE(l.launch("app://open//exec?send_lives_1_207__"));
    EXPECT_TRUE(l.loaded());
    // Gives a pop-up that opens late time to appear before its absence is checked.
    l.game.frames(10);
    EXPECT_FALSE(l.game.find<OWReceiveGift>());
    EXPECT_TRUE(Kestrune::invokeList.empty());

    l.game.app()->openWindow<OWMessage>();
    ASSERT_TRUE(l.waitFor([&] { return l.game.find<OWMessage>() && l.game.find<OWMessage>()->inited(); }));
    // The queue must be idle before the launch, or a load begun by the inbox window itself could
    // be counted as the link's.
    ASSERT_TRUE(l.waitFor([&] { return Kestrune::dataStack->getStackLength() == 0; }));
    // This link names r1 exactly, so it is the open inbox and not a failed match that holds the
    // pop-up back.
    ASSERT_TRUE(l.launch("app://open//exec?send_lives_1_212__"));
    EXPECT_FALSE(l.loaded());
    EXPECT_FALSE(l.game.find<OWReceiveGift>());
    EXPECT_EQ(Kestrune::invokeList.size(), 1u) << "kept for a later check";
}

TEST(LaunchGift, NothingHappensBeforeSignInAndAMalformedLinkIsLogged) {
    Launch l;
    ASSERT_TRUE(l.game.booted);
    ASSERT_TRUE(l.game.find<OWLogin>());
    ASSERT_TRUE(l.launch("app://open//exec?send_lives_1_212__"));
    EXPECT_FALSE(l.loaded()) << "not signed in, the login open";
    // Drops whatever is left of the first link, so it cannot be acted on after the sign-in.
    Kestrune::invokeList.clear();

    ASSERT_TRUE(l.signIn());
    // Each link breaks one part of the form: the first lacks "//exec?", the second the closing
    // "__", and the third has no underscore to part data from sender.
    for (const std::string link : {"app://open/send_lives_1_212__", "app://open//exec?send_lives_1_212",
                                   "app://open//exec?nodata__"}) {
        // Made anew for each link, so a line logged for the previous one does not satisfy the
        // check.
        kestrune::test::LogLines log;
        ASSERT_TRUE(l.launch(link));
        EXPECT_FALSE(l.loaded()) << link;
        EXPECT_TRUE(log.contains("Launch link without gift data")) << link;
        EXPECT_TRUE(Kestrune::invokeList.empty()) << link;
    }
    EXPECT_FALSE(l.game.find<OWReceiveGift>());
}
