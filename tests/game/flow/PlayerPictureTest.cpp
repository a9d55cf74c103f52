// Signed in, the map's avatar and the settings show the player's own picture,
// with the placeholder until it arrives.
#include "FlowFixture.h"
#include "support/PictureHost.h"

#include <chrono>
#include <thread>

#include "engine/display/OImage.h"
#include "engine/social/OSocialMe.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWSettings.h"
#include "net/data/DataStackLoader.h"
#include "platform/display/Framework.h"
#include "platform/display/Stage.h"

using namespace flow_test;

namespace {

// Passes for a signed-in network without any request: it is inited from the start and each login
// check succeeds.
class SignedSocial : public engine::social::OSocial {
public:
    SignedSocial() { mIsInited = true; }
    bool checkLogin(bool) override { return true; }
};

// Frames with a short real sleep, as the host answers on its own thread.
bool arrives(Flow& f, const std::function<bool()>& done) {
    // Gives up after 600 rounds, which sleep for at least 1.2 seconds in total; the check after
    // the loop still sees what the last frame brought.
    for (int i = 0; i < 600; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        f.game.frames(1);
    }
    return done();
}

}  // namespace

TEST(PlayerPicture, TheAvatarAndTheSettingsShowThePlayersOwnPictureOnceItArrives) {
    Flow f;
    ASSERT_TRUE(f.game.booted);
    kestrune::test::PictureHost host;
    auto social = std::make_shared<SignedSocial>();
    social->user = std::make_shared<engine::social::OSocialMe>(std::string("me"));
    // The address is set before the network is swapped in, so the windows opened later find it on
    // the user.
    social->user->profileImageURL = host.url("me");
    SocialSwap swap(social);
    game::Kestrune::dataStack->resetStack();
    const double s = engine::core::OApplication::scale();

    f.game.app()->openWindow<game::windows::OWMap>();
    auto* map = f.waitFor<game::windows::OWMap>();
    ASSERT_TRUE(map);
    auto* placeholder = map->avatarPicture();
    ASSERT_TRUE(placeholder);
    // Kept alive to ask where it went.
    const auto keepPlaceholder = placeholder->shared_from_this();
    // The pointers are compared by address, which is sound because keepPlaceholder stops the old
    // image's memory from being reused.
    ASSERT_TRUE(arrives(f, [&] { return map->avatarPicture() != placeholder; }));
    auto* own = dynamic_cast<engine::display::OImage*>(map->avatarPicture());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->parent(), map->avatar());
    EXPECT_NEAR(own->width(), 50 * s, 0.5);
    EXPECT_EQ(placeholder->parent(), nullptr) << "the placeholder made way";

    f.game.app()->openWindow<game::windows::OWSettings>();
    auto* settings = f.waitFor<game::windows::OWSettings>();
    ASSERT_TRUE(settings);
    // The host's picture is plain sky blue.
    auto shows = [&](std::uint32_t rgb) {
        // Reads the pixel at the middle of the picture from a capture of the stage, so the check
        // covers what is drawn and not just which object is attached.
        const auto b = settings->picture()->getBounds(nullptr);
        const auto shot = f.game.entry->engine()->framework()->stage().capture();
        const std::uint32_t at = shot.getPixel(static_cast<int>(b.x + b.width / 2), static_cast<int>(b.y + b.height / 2));
        // The mask drops the alpha byte, so 0xFF3FA9E0 compares equal to 0x3FA9E0.
        return (at & 0xFFFFFF) == rgb;
    };
    // The picture is tested for null first, because shows() reads its bounds.
    ASSERT_TRUE(arrives(f, [&] { return settings->picture() && shows(0x3FA9E0); }));
    EXPECT_EQ(settings->picture()->parent(), settings);
    EXPECT_NEAR(settings->picture()->width(), 121 * s, 0.5);
    // The window closes and the frames run while the host and the swapped network still exist.
    settings->dispose();
    f.game.frames(2);
}
