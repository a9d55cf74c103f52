// Gifts against the loopback social network, signed in from the start
// screen with thirty friends, and the windows rendered as a player sees them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/social/OSocial.h"
#include "engine/social/OSocialGameMessage.h"
#include "game/objects/OGift.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWReceiveGift.h"
#include "game/windows/OWSendGift.h"
#include "../shell/OnlineGame.h"
#include "support/LayoutAssert.h"

namespace {

using game::Kestrune;
using game::windows::OWAlerts;
using game::windows::OWReceiveGift;
using game::windows::OWSendGift;
using shell_test::Game;
using shell_test::OnlineGame;
using shell_test::OnlineSetup;
using shell_test::opened;
using shell_test::tap;
using shell_test::waitFor;

}  // namespace

TEST(NetworkGifts, AGiftToTheSeventeenthFriendReachesTheNetworkWithItsData) {
    OnlineGame o;
    ASSERT_TRUE(o.signIn());
    EXPECT_GE(Kestrune::social->userFriends->size(), 30u);
    Game& game = o.game;
    game.app()->openWindow<OWSendGift>(std::string("217"), OWSendGift::SEND_TYPE);
    auto* chooser = opened<OWSendGift>(game);
    ASSERT_TRUE(chooser);
    tap(game, chooser->entry("coins"));
    // The tap only starts the request. Stopping here on a timeout also keeps front() below from
    // being called on an empty list.
    ASSERT_TRUE(waitFor(game, [&] { return !o.fake.receivedAt("POST", "/me/apprequests").empty(); }));
    // Copies the parameters, so they stay valid while the game and the network go on running.
    const auto sent = o.fake.receivedAt("POST", "/me/apprequests").front().params;
    EXPECT_EQ(sent.at("data"), "send_coins_100");
    EXPECT_EQ(sent.at("to"), "217");
    EXPECT_EQ(sent.at("action_type"), "send");
    // The expected id comes from the window's own function, so the ids can change without touching
    // this test; what is checked is that the coins id is the one sent.
    EXPECT_EQ(sent.at("object_id"), OWSendGift::objectID("coins"));
    auto* alert = opened<OWAlerts>(game);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->type(), OWAlerts::SUCCESS_SEND_GIFT);
    tap(game, alert->btnAccept.get());
    // Accepting the alert has to close the chooser beneath it too, which may take several frames.
    EXPECT_TRUE(waitFor(game, [&] { return !game.find<OWSendGift>() && !game.find<OWAlerts>(); }));
    // The odd spelling is the value the game stores, so it can change only together with the code
    // that sets it.
    EXPECT_EQ(Kestrune::requestStatus, "compleate");
}

namespace {

// Boots a separate game for one size, as the dimensions must be in the setup before OnlineGame is
// built. A failed ASSERT leaves this function, skipping the windows that remain.
void render(const kestrune::test::RenderSize& size) {
    const std::string tag = size.tag;
    OnlineSetup setup;
    setup.width = size.w;
    setup.height = size.h;
    OnlineGame o(setup);
    ASSERT_TRUE(o.signIn());
    Game& game = o.game;
    kestrune::test::LayoutChecks layout(*game.entry->engine()->framework());
    const std::string dir = Game::outputDir() + "/../gifts";
    std::filesystem::create_directories(dir);
    // The path is relative to the output directory and must lead to the folder created above. The
    // tag ends the name, so sizes do not overwrite one another's pictures.
    auto save = [&](const std::string& name) { EXPECT_TRUE(game.savePng("../gifts/" + name + "_" + tag + ".png")); };

    game.app()->openWindow<OWSendGift>(std::string("212"), OWSendGift::SEND_TYPE);
    ASSERT_TRUE(opened<OWSendGift>(game));
    save("send_gift");
    layout.check(game.find<OWSendGift>(), "send a gift " + tag);
    game.find<OWSendGift>()->dispose();
    game.frames(3);

    // The part before the first underscore names the picture: send_lives_1 gives receive_gift_send
    // and ask_coins_100 gives receive_gift_ask.
    for (const std::string data : {"send_lives_1", "ask_coins_100"}) {
        // Built by hand and passed straight to the window, so no such request has to be waiting on
        // the network.
        auto m = std::make_shared<engine::social::OSocialGameMessage>("r-" + data, "212", "Cid 12", "", 0, "", data, 0);
        game.app()->openWindow<OWReceiveGift>(m);
        ASSERT_TRUE(opened<OWReceiveGift>(game));
        save("receive_gift_" + data.substr(0, data.find('_')));
        layout.check(game.find<OWReceiveGift>(), "receive " + data + " " + tag);
        // The old pop-up must be gone before the next round, or the search by type could find it
        // instead of the new one.
        game.find<OWReceiveGift>()->dispose();
        game.frames(3);
    }
}

}  // namespace

// The gift chooser and a received gift and ask pass the layout check and are
// written as PNGs.
class NetworkGiftsRender : public ::testing::TestWithParam<kestrune::test::RenderSize> {};

TEST_P(NetworkGiftsRender, TheChooserAndThePopUp) { render(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sizes, NetworkGiftsRender, ::testing::ValuesIn(kestrune::test::kRenderSizes),
                         kestrune::test::renderSizeName);
