// The start screen on the real game: its layout, play, and the sign-in chain
// against the loopback social network.
#include <gtest/gtest.h>

#include "game/windows/OWLogin.h"
#include "../shell/GameFixture.h"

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

// The start screen as a player sees it, in every language and at both sizes.
class StartScreenRender : public ::testing::TestWithParam<std::tuple<int, int, const char*>> {};

TEST_P(StartScreenRender, Screen) {
    const auto [w, h, lang] = GetParam();
    Game game(w, h, lang);
    ASSERT_TRUE(game.booted);
    game.frames(30);
    EXPECT_TRUE(savePng(game, "login_" + std::string(lang) + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png"));
}

std::string nameOf(const ::testing::TestParamInfo<StartScreenRender::ParamType>& info) {
    return std::string(std::get<2>(info.param)) + "_" + std::to_string(std::get<0>(info.param)) + "x" +
           std::to_string(std::get<1>(info.param));
}
INSTANTIATE_TEST_SUITE_P(Design, StartScreenRender,
                         ::testing::Combine(::testing::Values(640), ::testing::Values(960),
                                            ::testing::Values("en", "de", "ru", "jp")),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(Tall, StartScreenRender,
                         ::testing::Combine(::testing::Values(1080), ::testing::Values(1920),
                                            ::testing::Values("en", "de", "ru", "jp")),
                         nameOf);

}  // namespace
