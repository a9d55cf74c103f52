// What ships: the build's application folder with its atlas cache renders
// every screen as the sources do, at phone and tablet sizes, with no error
// in the log.
#include "../shell/GameFixture.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/StartState.h"
#include "engine/textures/WindowData.h"
#include "engine/utils/Log.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/windows/OWGameMain.h"
#include "game/windows/OWGameMatch3.h"
#include "game/windows/OWLevel.h"
#include "game/windows/OWLoading.h"
#include "game/windows/OWLogin.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWPause.h"
#include "game/windows/OWResults.h"
#include "game/windows/OWSettings.h"
#include "game/windows/OWShop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/NativeLayer.h"
#include "support/LogLines.h"
#include "PictureDifference.h"

namespace {

using kestrune::test::difference;
using kestrune::test::Difference;
using kestrune::test::kFarLimit;
using kestrune::test::kMeanLimit;
using game::Kestrune;
using game::data::LevelsResults;
using game::data::OGameInfo;
using platform::display::Bitmap;
using shell_test::Game;

// Both folders come in as compile-time macros. Each render points the game at one of them through
// KESTRUNE_APP_DIR, and the fixtures' TearDown puts the variable back to the sources, so a later
// test in the same process does not inherit the shipped folder.
const std::string kSources = KESTRUNE_TEST_APP_DIR_SOURCES;
const std::string kShipped = KESTRUNE_TEST_APP_DIR_SHIPPED;

struct Size {
    int w, h;
};

// The longest step the frame clock takes: few frames to draw at large sizes.
constexpr int kStep = 33;

// Walks the window layer from the last child down, so the topmost T decides. If that one is
// already disposed the answer is null, even when a live T lies beneath it. The raw pointer is not
// owned: look the window up again after frames have run instead of keeping it.
template <class T>
T* top(const Game& game) {
    auto* l = game.app()->layerWindow();
    for (int i = l->numChildren() - 1; i >= 0; --i)
        if (auto* w = dynamic_cast<T*>(l->getChildAt(i).get())) return w->isDisposed() ? nullptr : w;
    return nullptr;
}

// Waits until the pop-up is up and its opening tween is over.
template <class T>
bool popUp(Game& game) {
    // The lookup is repeated at each step, as the window may appear late or be disposed while
    // waiting. The comma expression runs two further frames and yields true; when the wait fails,
    // && skips those frames and the result is false.
    return game.until([&] { return top<T>(game) && top<T>(game)->inited() && !game.app()->isAnimateWindow<T>(); },
                      300, kStep) &&
           (game.frames(2, kStep), true);
}

bool noLoading(Game& game) {
    return game.until([] { return !engine::gui::OWindow::isThereAnInstance("game.windows.OWLoading"); }, 600, kStep);
}

// The player has won pack 1 up to the slot.
void reach(int slot) {
    // Completes the slots in order from 1, then points the next level at the slot itself, not the
    // one after: reach(3) marks levels 1, 2 and 3 as done and sets the next level to pack 1, level
    // 3.
    auto& levels = *LevelsResults::instance();
    for (int s = 1; s <= slot; ++s) levels.levelDone(1, s, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
    OGameInfo::current()->setNextLevel(1, slot);
}

// One screen: how to bring it up on a booted game, false when it never came.
struct Screen {
    // Becomes part of the test's name and of the saved pictures' file names, so it must be unique
    // and hold only letters, digits and underscores, as GoogleTest demands of parameter names.
    const char* name;
    std::function<bool(Game&)> show;
    // The screen's background, for screens whose art shares the stage's colour.
    std::function<platform::display::DisplayObject*(Game&)> background = nullptr;
};

// The first test parameter is an index into this table, so a new row is tested at every size
// without further changes. ShippedLetterbox finds its rows by name: renaming one here means
// renaming it in that list as well.
const Screen kScreens[] = {
    {"Start", [](Game& game) { return (game.frames(3, kStep), true); }},
    {"LoadingClouds",
     [](Game& game) {
         game.app()->openWindow<game::windows::OWLogin>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
         // The frames that follow are counted from the moment the loading window is first found.
         // That gives both folders' pictures the same age, whatever number of frames each boot
         // needed. They run even if the window never came, and the false result is reported by
         // render().
         const bool up = game.until([&] { return game.find<game::windows::OWLoading>() != nullptr; }, 300, kStep);
         game.frames(9, kStep);
         return up;
     }},
    {"Map",
     [](Game& game) {
         game.app()->openWindow<game::windows::OWMap>();
         // Two waits in order: first for the map to exist, then for the loading window to go.
         // Asking only for the second could succeed before any loading window has been opened.
         const bool up = game.until([&] { return game.find<game::windows::OWMap>() != nullptr; }, 600, kStep) &&
                         noLoading(game);
         game.frames(10, kStep);
         // The drifting clouds have moved with every frame each boot took.
         if (auto* map = game.find<game::windows::OWMap>(); map && map->cloudsLayer())
             map->cloudsLayer()->setVisible(false);
         game.frames(1, kStep);
         return up;
     }},
    {"Level",
     [](Game& game) {
         auto& info = *OGameInfo::current();
         info.setCurrentPack(1);
         info.setCurrentLevel(2);
         info.setLastTutorialID(100);
         game.app()->openWindow<game::windows::OWGameMain>();
         const bool up = game.until(
             [&] {
                 // All three conditions are needed: the window exists, its game has started, and
                 // no loading window is left that would cover the picture.
                 auto* s = game.find<game::windows::OWGameMain>();
                 return s && s->isStarted() && !game.find<game::windows::OWLoading>();
             },
             750, kStep);
         game.frames(2, kStep);
         return up;
     }},
    {"Match3",
     [](Game& game) {
         auto& info = *OGameInfo::current();
         info.setCurrentPack(3);
         info.setCurrentLevel(6);
         info.setCurrentBonusLevel(28);
         game.app()->openWindow<game::windows::OWGameMatch3>();
         const bool up = game.until(
             [&] {
                 auto* s = game.find<game::windows::OWGameMatch3>();
                 return s && s->started() && !game.app()->hasLoadingNow();
             },
             300, kStep);
         game.frames(2, kStep);
         return up;
     },
     [](Game& game) -> platform::display::DisplayObject* {
         // Null when the window or its background is missing. render() then leaves
         // Render::background empty, and the letterbox test fails on that instead of judging a
         // place that was never measured.
         auto* s = game.find<game::windows::OWGameMatch3>();
         return s && s->bg ? s->bg.get().get() : nullptr;
     }},
    {"Results",
     [](Game& game) {
         // reach() records level 3 with zeros and no time. The second levelDone() below records
         // the same level with fixed non-zero figures, identical for both folders, so that the two
         // pictures can be compared.
         reach(3);
         OGameInfo::current()->setCurrentPack(1);
         OGameInfo::current()->setCurrentLevel(3);
         LevelsResults::instance()->levelDone(1, 3, true, 11840, false, 40, false, 3, 240);
         game.app()->openWindow<game::windows::OWResults>();
         const bool up = popUp<game::windows::OWResults>(game) && noLoading(game);
         game.frames(15, kStep);
         return up;
     }},
    {"LevelPopUp",
     [](Game& game) {
         game.app()->openWindow<game::windows::OWLevel>(3, engine::utils::Callback([] {}));
         return popUp<game::windows::OWLevel>(game);
     }},
    {"Pause",
     [](Game& game) {
         game.app()->openWindow<game::windows::OWPause>(game::windows::OWPause::TYPE_PAUSE_MAIN,
                                                        engine::utils::Callback{}, 1);
         return popUp<game::windows::OWPause>(game);
     }},
    {"Settings",
     [](Game& game) {
         game.app()->openWindow<game::windows::OWSettings>();
         return popUp<game::windows::OWSettings>(game);
     }},
    {"Shop",
     [](Game& game) {
         game.app()->openWindow<game::windows::OWShop>();
         return popUp<game::windows::OWShop>(game);
     }},
};

// The second test parameter is an index into this list. Sizes 0 and 2 share the aspect 2:3
// (640/960 = 1280/1920), while 1, 3 and 4 are 9:16, 3:4 and 5:8. ShippedLetterbox picks those
// three by index, so add new sizes at the end.
const Size kSizes[] = {{640, 960}, {1080, 1920}, {1280, 1920}, {1536, 2048}, {1600, 2560}};

// What is left of one run after its game is gone. A run that failed to boot keeps the defaults:
// its empty picture makes difference() return {255, 1} and bareShare() return 1, so it cannot pass
// as a match.
struct Render {
    Bitmap picture;
    std::uint32_t stageColor = 0;
    std::vector<std::string> errors;
    std::vector<std::string> uncached;  // windows of the shipped folder built from their sources
    std::optional<platform::display::Rectangle> background;  // stage pixels, when the screen names one
};

// Boots the game on an application folder, brings the screen up and takes the stage's picture.
Render render(const std::string& appDir, const Screen& screen, const Size& size) {
    Render out;
    // Start state, random seed and folder are all set before the Game below is constructed. Both
    // runs of a comparison thus begin alike and draw the same random numbers; a different seed
    // could change a picture without any fault in the cache.
    engine::core::StartState::restore();
    Kestrune::random().seed(7);
    setenv("KESTRUNE_APP_DIR", appDir.c_str(), 1);
    // Declared outside the block that holds the game, so it outlives it and also collects lines
    // logged while the game shuts down.
    kestrune::test::LogLines log;
    {
        // Frames are not drawn while the game boots and the screen comes up,
        // neither the game nor the native layer above it (the splash): the
        // picture is taken once, at the end.
        std::shared_ptr<platform::display::NativeLayer> nativeLayer;
        // The hook may run more than once during the boot. The !nativeLayer test makes it take the
        // layer only the first time; a second pass would otherwise overwrite the saved pointer
        // with the null just put on the stage.
        Game game(size.w, size.h, "en", [&nativeLayer](const std::string&) {
            if (auto* app = Kestrune::current()) app->setVisible(false);
            if (auto* framework = platform::display::Framework::current(); framework && !nativeLayer) {
                nativeLayer = framework->stage().nativeLayer();
                framework->stage().setNativeLayer(nullptr);
            }
        });
        Kestrune::trace = nullptr;
        EXPECT_TRUE(game.booted) << appDir;
        if (!game.booted) return out;
        // A screen that never came is recorded as a failure but does not end the run: the picture
        // is still taken, so that the saved PNG can show where the game got stuck.
        EXPECT_TRUE(screen.show(game)) << screen.name << " from " << appDir;
        // Undoes what the boot hook hid, before the capture: without these two steps the picture
        // would lack the game and whatever the native layer shows above it.
        game.app()->setVisible(true);
        if (nativeLayer) game.entry->engine()->framework()->stage().setNativeLayer(nativeLayer);
        out.picture = game.entry->engine()->framework()->stage().capture();
        // Bounds are taken in the stage's space, so they can be compared with the screen size
        // directly. A background that exists but is hidden is treated as none.
        if (screen.background)
            if (auto* bg = screen.background(game); bg && bg->visible())
                out.background = bg->getBounds(&game.entry->engine()->framework()->stage());
        out.stageColor = game.entry->engine()->framework()->stage().color();
        // All six ids are checked whichever screen was drawn, so one window missing from the cache
        // fails every case of ShippedRender, not just its own. The list is filled for the sources
        // folder too, but only the shipped one is judged by it.
        for (const std::string& id : {"game.Kestrune", "game.windows.OWLogin", "game.windows.OWMap",
                                      "game.windows.OWGameMain", "game.windows.OWGameMatch3", "game.windows.OWLoading"})
            if (!engine::textures::WindowData::isWindowCached(id)) out.uncached.push_back(id);
    }
    // rfind with position 0 is a prefix test: a line counts only when it begins with the bracketed
    // header, not when it quotes the word further on.
    for (const std::string& line : log.lines)
        if (line.rfind("[" + engine::utils::Log::HEADER_ERROR + "]", 0) == 0 ||
            line.rfind("[" + engine::utils::Log::HEADER_CRITICAL + "]", 0) == 0)
            out.errors.push_back(line);
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// The parameters are the index into kScreens and the index into kSizes.
class ShippedRender : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void TearDown() override {
        setenv("KESTRUNE_APP_DIR", kSources.c_str(), 1);
        engine::core::StartState::restore();
    }
};

TEST_P(ShippedRender, TheCachedScreenEqualsTheOneFromTheSources) {
    if (!std::filesystem::exists(kShipped + "/.atlas-cache")) GTEST_SKIP() << "this build makes no atlas cache";
    const Screen& screen = kScreens[std::get<0>(GetParam())];
    const Size& size = kSizes[std::get<1>(GetParam())];
    const Render shipped = render(kShipped, screen, size);
    const Render sources = render(kSources, screen, size);
    EXPECT_TRUE(shipped.errors.empty()) << joined(shipped.errors);
    EXPECT_TRUE(sources.errors.empty()) << joined(sources.errors);
    EXPECT_TRUE(shipped.uncached.empty()) << "built from their sources:\n" << joined(shipped.uncached);
    const Difference d = difference(shipped.picture, sources.picture);
    // The exact opposite of the two checks below, so pictures are written just when one of them
    // fails. At 640x960 there are 614400 pixels: 6143 pixels far apart still pass, and 6144 reach
    // the limit of 0.01 and fail.
    if (d.mean >= kMeanLimit || d.far >= kFarLimit) {
        // Both pictures for people to look at.
        const std::string folder = kestrune::test::outputDir() + "/shipped";
        std::filesystem::create_directories(folder);
        const std::string base = folder + "/" + screen.name + "_" + std::to_string(size.w) + "x" + std::to_string(size.h);
        shipped.picture.savePng(base + "_shipped.png");
        sources.picture.savePng(base + "_sources.png");
    }
    EXPECT_LT(d.mean, kMeanLimit) << "far apart: " << d.far;
    EXPECT_LT(d.far, kFarLimit) << "mean: " << d.mean;
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    // Indices (2, 1) give "Map_1080x1920".
    const Size& s = kSizes[std::get<1>(info.param)];
    return std::string(kScreens[std::get<0>(info.param)].name) + "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
}

// Range leaves out its end, so the table sizes are the right bounds. Ten screens at five sizes
// make 50 cases, each booting the game twice.
INSTANTIATE_TEST_SUITE_P(EveryScreenAndSize, ShippedRender,
                         ::testing::Combine(::testing::Range(0, int(std::size(kScreens))),
                                            ::testing::Range(0, int(std::size(kSizes)))),
                         caseName);

// The share of pixels where the stage's own colour shows through.
double bareShare(const Render& r) {
    // The mask drops the alpha byte of the pixel; the colour must then match exactly, so a pixel
    // blended even slightly with art is not bare. An empty picture counts as wholly bare.
    std::size_t bare = 0;
    for (int y = 0; y < r.picture.height(); ++y)
        for (int x = 0; x < r.picture.width(); ++x) bare += (r.picture.getPixel(x, y) & 0xFFFFFF) == r.stageColor;
    return r.picture.empty() ? 1 : double(bare) / (double(r.picture.width()) * r.picture.height());
}

class ShippedLetterbox : public ::testing::TestWithParam<std::tuple<const char*, int>> {
protected:
    void TearDown() override {
        setenv("KESTRUNE_APP_DIR", kSources.c_str(), 1);
        engine::core::StartState::restore();
    }
};

// A screen of another aspect than the design shows more than the design, above,
// beside or between the panels: the backgrounds cover it. (The map's sea and
// the bonus game's art share the stage's colour, so this measure cannot judge
// them; the bonus game's background is judged by its place.)
TEST_P(ShippedLetterbox, TheBackgroundsCoverTheWholeScreen) {
    if (!std::filesystem::exists(kShipped + "/.atlas-cache")) GTEST_SKIP() << "this build makes no atlas cache";
    const auto [name, sizeIndex] = GetParam();
    const Screen* screen = nullptr;
    // The parameter is a const char*, so it is compared as a string and not by address. A name
    // missing from the table stops the test at the assertion instead of passing unseen.
    for (const Screen& s : kScreens)
        if (std::string(s.name) == name) screen = &s;
    ASSERT_TRUE(screen);
    const Render shipped = render(kShipped, *screen, kSizes[sizeIndex]);
    EXPECT_TRUE(shipped.errors.empty()) << joined(shipped.errors);
    const Size& at = kSizes[sizeIndex];
    // Half a pixel of rounding is allowed at each edge. At 1080x1920 the left edge may lie at 0.5
    // at most and the right edge at 1079.5 at least. The return skips the colour measure for these
    // screens.
    if (screen->background) {
        // Its art shares the stage's colour: the background's own place is judged.
        ASSERT_TRUE(shipped.background) << name << " shows no background";
        const auto& b = *shipped.background;
        EXPECT_TRUE(b.x <= 0.5 && b.y <= 0.5 && b.right() >= at.w - 0.5 && b.bottom() >= at.h - 0.5)
            << name << " background at " << b.x << "," << b.y << " size " << b.width << "x" << b.height << " on "
            << at.w << "x" << at.h;
        return;
    }
    const double bare = bareShare(shipped);
    // At 1080x1920 the limit of 0.002 lies at 4147.2 of 2073600 pixels, so 4147 bare pixels pass
    // and 4148 fail.
    EXPECT_LT(bare, 0.002);
    if (bare >= 0.002) {
        const std::string folder = kestrune::test::outputDir() + "/shipped";
        std::filesystem::create_directories(folder);
        const Size& size = kSizes[sizeIndex];
        shipped.picture.savePng(folder + "/bare_" + name + "_" + std::to_string(size.w) + "x" + std::to_string(size.h) +
                                ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(OtherAspects, ShippedLetterbox,
                         ::testing::Combine(::testing::Values("Start", "Level", "Results", "Match3"),
                                            ::testing::Values(1, 3, 4)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
                             const Size& s = kSizes[std::get<1>(info.param)];
                             return std::string(std::get<0>(info.param)) + "_" + std::to_string(s.w) + "x" +
                                    std::to_string(s.h);
                         });

}  // namespace
