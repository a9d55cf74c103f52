// The shell's screens as a player sees them: the start screen, the loading
// screen in both modes and every alert type pass the layout check at phone
// sizes; the frames of the GUI builders build. Each is also written as a PNG.
#include "GameFixture.h"

#include <filesystem>

#include "engine/display/OSprite.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWLoading.h"
#include "game/windows/OWLogin.h"
#include "gui/GuiMaker.h"
#include "support/LayoutAssert.h"

using namespace shell_test;
using game::windows::OWAlerts;
using game::windows::OWLoading;

namespace {

// One stage size; the tag ends up in picture names, failure messages and test names.
struct Size {
    int w, h;
    const char* tag;
};
// The first and last share the 2:3 shape at different scales, and the middle one is the narrower
// 9:16.
const Size kSizes[] = {{640, 960, "640x960"}, {1080, 1920, "1080x1920"}, {1280, 1920, "1280x1920"}};

platform::display::Stage& stageOf(Game& game) { return game.entry->engine()->framework()->stage(); }

// Alert types contain spaces, so "purchase confirmation" becomes "purchase_confirmation" in the
// picture's name.
std::string fileName(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
}

bool written(const std::string& name) {
    std::error_code ec;
    return std::filesystem::file_size(Game::outputDir() + "/" + name, ec) > 1000;
}

// One game per test: a process runs one engine.
void bootAndLoading(const Size& size) {
    {
        Game game(size.w, size.h);
        ASSERT_TRUE(game.booted);
        game.frames(6);
        const std::string start = std::string("start_") + size.tag + ".png";
        ASSERT_TRUE(game.savePng(start));
        EXPECT_TRUE(written(start));
        {
            auto* login = game.find<game::windows::OWLogin>();
            // Raw pointers into the login screen's clouds, valid only while that screen lives. The
            // block ends before the transition that destroys it.
            std::vector<const platform::display::DisplayObject*> clouds;
            if (login)
                for (const auto& c : login->clouds()) clouds.push_back(c.get());
            kestrune::test::expectLayout(stageOf(game), login, std::string("start ") + size.tag, clouds);
        }
        // The placeholder's play leads back behind the clouds.
        // The next screen may reuse the old one's address: compare by ownership.
        std::weak_ptr<const void> before = game.find<game::windows::OWLogin>()->weak_from_this();
        game.app()->openWindow<game::windows::OWLogin>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
        ASSERT_TRUE(game.until([&] { return game.find<OWLoading>() != nullptr; }));
        // Some frames into the closing animation, so the picture catches the clouds on their way.
        game.frames(18);
        ASSERT_TRUE(game.savePng(std::string("clouds_closing_") + size.tag + ".png"));
        // Closed: the old screen has gone, the next is not made yet.
        ASSERT_TRUE(game.until([&] { return game.find<game::windows::OWLogin>() == nullptr; }));
        ASSERT_TRUE(game.savePng(std::string("clouds_closed_") + size.tag + ".png"));
        // Old and new screen are of the same class, so finding an OWLogin is not enough: the old
        // one must also have been destroyed. The weak pointer watches it without keeping it alive.
        ASSERT_TRUE(game.until([&] {
            return game.find<game::windows::OWLogin>() && before.expired();
        }));
        // The clouds must be gone before the next transition starts, or the search below could
        // find this loading screen instead of the coin one.
        ASSERT_TRUE(game.until([&] { return game.find<OWLoading>() == nullptr; }));
        // The coin loading screen.
        game.app()->openWindow<game::windows::OWLogin>();
        ASSERT_TRUE(game.until([&] { return game.find<OWLoading>() != nullptr; }));
        // Kept short because the coin screen goes as soon as the new login screen is made, and the
        // layout check below still needs to find it.
        game.frames(4);
        ASSERT_TRUE(game.savePng(std::string("loading_coin_") + size.tag + ".png"));
        kestrune::test::expectLayout(stageOf(game), game.find<OWLoading>(), std::string("coin loading ") + size.tag);
    }
}

void everyAlertType(const Size& size) {
    {
        Game game(size.w, size.h);
        ASSERT_TRUE(game.booted);
        // Only the renders of the checks are looked at.
        game.entry->engine()->framework()->setPresenting(false);
        for (const std::string& type : OWAlerts::types()) {
            // The confirm type is static state set before the window opens. It is not reset, so it
            // carries over to the types that follow in the loop.
            if (type == "purchase confirmation") Kestrune::requestConfirmType = "coins";
            if (type == "fail purchase") Kestrune::requestConfirmType = "not enaugh coins";
            game.app()->openWindow<OWAlerts>(type, engine::utils::Callback{}, 0);
            // Waits for the content and for the end of the opening tween; a pop-up still being
            // scaled would give the layout check wrong sizes.
            ASSERT_TRUE(game.until([&] {
                auto* a = game.find<OWAlerts>();
                return a && a->contentBuilt() && !game.app()->isAnimateWindow<OWAlerts>();
            })) << type;
            game.frames(6);
            const std::string name = "alert_" + fileName(type) + "_" + size.tag + ".png";
            ASSERT_TRUE(game.savePng(name)) << type;
            kestrune::test::expectLayout(stageOf(game), game.find<OWAlerts>(), "alert " + type + " " + size.tag);
            // The alert has to go before the next round, otherwise find could return this one and
            // the wait would end at once on the wrong type.
            game.find<OWAlerts>()->dispose();
        }
    }
}

void everyFrame(const Size& size) {
    {
        Game game(size.w, size.h);
        ASSERT_TRUE(game.booted);
        auto* layer = game.app()->layerWindow();
        // Puts one frame on the window layer inside a holder, moved 10 units from the corner,
        // saves the picture and takes the holder off again so that the next frame is drawn without
        // it. The size checks catch a builder that returns an empty sprite.
        auto show = [&](std::shared_ptr<engine::display::OSprite> frame, const std::string& name) {
            auto holder = std::make_shared<engine::display::OSprite>();
            holder->addChild(frame);
            holder->setPrX(10);
            holder->setPrY(10);
            layer->addChild(holder);
            game.frames(6);
            EXPECT_GT(frame->width(), 0) << name;
            EXPECT_GT(frame->height(), 0) << name;
            EXPECT_TRUE(game.savePng(name + "_" + size.tag + ".png")) << name;
            holder->removeFromParent();
        };
        for (int type = 0; type <= 5; ++type) show(gui::GuiMaker::getPopupBg(type), "popup_bg_" + std::to_string(type));
        for (int type = 0; type <= 1; ++type) {
            // Each alert type is drawn with both flags on and with both off; the different names
            // keep the second picture from overwriting the first.
            show(gui::GuiMaker::getAlertBg(type, true, true, 0, 300), "alert_bg_" + std::to_string(type));
            show(gui::GuiMaker::getAlertBg(type, false, false, 0, 300), "alert_bg_bare_" + std::to_string(type));
        }
        show(gui::GuiMaker::getPopupItem(40, 300), "popup_item");
    }
}

}  // namespace

// Three tests over three sizes give nine cases, each building a single game.
class ShellRender : public ::testing::TestWithParam<Size> {};

TEST_P(ShellRender, BootAndTheLoadingScreen) { bootAndLoading(GetParam()); }
TEST_P(ShellRender, EveryAlertType) { everyAlertType(GetParam()); }
TEST_P(ShellRender, EveryGuiBuilderFrame) { everyFrame(GetParam()); }

// The tag becomes the end of the test's name. GoogleTest allows only letters, digits and
// underscores there, which "640x960" satisfies.
INSTANTIATE_TEST_SUITE_P(Sizes, ShellRender, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.tag); });
