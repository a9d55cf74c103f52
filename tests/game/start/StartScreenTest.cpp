// The start screen on the real game: its layout, play, and the sign-in chain
// against the loopback social network.
#include <gtest/gtest.h>

#include "game/windows/OWLogin.h"
#include "../shell/GameFixture.h"
#include "support/LayoutAssert.h"

namespace {

using game::windows::OWLogin;
using shell_test::Game;

bool savePng(Game& game, const std::string& name) {
    auto* engine = game.entry->engine();
    if (!engine || !engine->framework()) return false;
    const std::string dir = kestrune::test::outputDir() + "/start";
    std::filesystem::create_directories(dir);
    return engine->framework()->stage().savePng(dir + "/" + name);
}

// The start screen as a player sees it, in every language and at phone
// sizes, passes the layout check and is written as a PNG.
struct StartCase {
    const char* language;
    kestrune::test::RenderSize size;
};

class StartScreenRender : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartScreenRender, Screen) {
    const auto& [lang, size] = GetParam();
    Game game(size.w, size.h, lang);
    ASSERT_TRUE(game.booted);
    kestrune::test::LayoutChecks layout(*game.entry->engine()->framework());
    game.frames(30);
    EXPECT_TRUE(savePng(game, "login_" + std::string(lang) + "_" + size.tag + ".png"));
    auto* start = game.find<OWLogin>();
    ASSERT_TRUE(start);
    // The clouds drift across and off the screen.
    std::vector<const platform::display::DisplayObject*> clouds;
    for (const auto& c : start->clouds()) clouds.push_back(c.get());
    layout.check(start, std::string("start ") + lang + " " + size.tag, clouds);
}

std::vector<StartCase> startCases() {
    std::vector<StartCase> out;
    for (const char* lang : {"en", "de", "ru", "jp"})
        for (const auto& size : kestrune::test::kRenderSizes) out.push_back({lang, size});
    return out;
}
INSTANTIATE_TEST_SUITE_P(Sizes, StartScreenRender, ::testing::ValuesIn(startCases()), [](const auto& info) {
    return std::string(info.param.language) + "_" + info.param.size.tag;
});

}  // namespace
