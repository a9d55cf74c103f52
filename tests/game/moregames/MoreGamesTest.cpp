/*
 * Tests the cross-promotion window inside a running game: which games its strip shows, how pages
 * scroll, what taps and swipes do, and how it renders at several sizes. The MoreGames helper
 * writes pictures to a temporary directory, feeds the window a list and an optional featured game,
 * and sends touches straight to its objects. Results come back through the opened addresses, the
 * Taps statistics and the window's own state. Source, opener and statistics are set through static
 * calls, so the helper clears them when it ends.
 */
#include "../shell/GameFixture.h"

#include <cmath>
#include <filesystem>

#include "engine/OEngine.h"
#include "engine/ad/OAdController.h"
#include "engine/ad/OMoreGames.h"
#include "engine/core/OApplication.h"
#include "engine/core/OStatisticSystem.h"
#include "engine/core/OSupportSystem.h"
#include "engine/events/OTouchEvent.h"
#include "platform/display/Bitmap.h"
#include "support/LayoutAssert.h"
#include "support/TempDir.h"

using namespace shell_test;
using engine::ad::OAdController;
using engine::ad::OMoreGames;
using engine::core::OStatisticSystem;
using engine::core::OSupportSystem;
using engine::events::OTouchEvent;

namespace {

// Writes down the banner taps the statistics hear of.
struct Taps : OStatisticSystem {
    using OStatisticSystem::OStatisticSystem;
    void clickButton(const Code& button, const Args& values) override {
        // Keeps the pair (gameId, position): icons in the strip count from 1, the large screenshot
        // is 0.
        if (button == BUTTON_BANNER_IN_MOREGAMES) taps.push_back({values[0].asInt(), values[1].asInt()});
    }
    std::vector<std::pair<int, int>> taps;
};

// A game with the cross-promotion window configured and pictures on disk.
struct MoreGames {
    explicit MoreGames(int w = 640, int h = 960) : game(w, h) {
        const std::uint32_t colours[] = {0xFF1B6FA8, 0xFF4FB443, 0xFFE8553D, 0xFFFFC83D, 0xFF8E44AD, 0xFF3FA9E0};
        for (int i = 0; i < 10; ++i) {
            platform::display::Bitmap icon(128, 128, colours[i % 6]);
            icon.fillRect(24, 24, 80, 80, 0xFFF2D49B);
            icon.fillRect(44, 44, 40, 40, colours[(i + 3) % 6]);
            // Six colours serve ten icons, so icons 0 and 6 look alike except for this white bar:
            // 8 pixels wide on the first, 56 on the other.
            icon.fillRect(8, 8, 8 + 8 * i, 8, 0xFFFFFFFF);
            icon.savePng(path("icon" + std::to_string(i) + ".png"));
        }
        platform::display::Bitmap screen(668, 343, 0xFF3FA9E0);
        screen.fillRect(0, 250, 668, 93, 0xFFF2D49B);
        screen.fillRect(260, 120, 150, 150, 0xFF2E7D32);
        screen.savePng(path("screen.png"));
        OMoreGames::setUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    // Runs while game and dir still exist. The opener captures this helper, so it must be gone
    // before the helper is.
    ~MoreGames() {
        OSupportSystem::hideMoreGames();
        OMoreGames::setSource({});
        OMoreGames::setUrlOpener({});
        OStatisticSystem::reset();
    }
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
    // Game i of the list; without an icon when asked.
    OAdController::Game entry(int i, bool icon = true) const {
        OAdController::Game g;
        // The id is the index, while statistics report gameId, which is 100 higher: entry 3 is
        // reported as 103. Pictures exist for indexes 0 to 9.
        g.id = i;
        g.data = {{"gameId", std::to_string(100 + i)},
                  {"url", "https://games.example/" + std::to_string(i)},
                  {"icon", icon ? path("icon" + std::to_string(i) + ".png") : ""},
                  {"screen", path("screen.png")},
                  {"small_caption", "Game " + std::to_string(i)}};
        return g;
    }
    // Puts the source in place before asking for the window, then runs frames until the window has
    // initialised. The result is null when it did not appear, so callers check it first; it is not
    // owned and should not be used after close().
    OMoreGames* show(std::vector<OAdController::Game> list, std::optional<int> featured) {
        std::optional<OAdController::Game> screen;
        if (featured) screen = entry(*featured);
        // Both functions hold copies, because they are called after the arguments of this call are
        // gone.
        OMoreGames::setSource({[screen] { return screen; }, [list] { return std::optional(list); }});
        OSupportSystem::setAdConfiguration(&OMoreGames::make, 7, "Kestrune", 0, "");
        OSupportSystem::showMoreGames();
        game.until([&] { return window() && window()->inited(); });
        game.frames(2);
        return window();
    }
    static OMoreGames* window() { return dynamic_cast<OMoreGames*>(OSupportSystem::getMoreGamesInstance().get()); }
    void close() {
        OSupportSystem::hideMoreGames();
        game.frames(2);
    }
    // A touch at a point of the layout frame (units from the window's origin).
    void touch(engine::events::OEventDispatcher& target, const std::string& type, double x, double y) {
        const double s = window()->windowScale();
        const auto origin = window()->localToGlobal({0, 0});
        // The event wants global pixels: on a 640 wide screen the scale is 0.833, so x = 60 lies
        // 50 pixels right of the window's origin. The target is given by the caller, so no hit
        // test takes place.
        OTouchEvent e(type, {}, false, false, true, 0, origin.x + x * s, origin.y + y * s);
        target.dispatchEvent(e);
    }
    void drag(double x, double y, double dx) {
        touch(*window(), OTouchEvent::TOUCH_BEGIN, x, y);
        // One move event per layout unit, so the window sees a slow finger and not a jump. Below
        // one unit there are no steps, and the division in the loop is not reached.
        const int steps = static_cast<int>(std::abs(dx));
        for (int i = 1; i <= steps; ++i) touch(*window(), OTouchEvent::TOUCH_MOVE, x + dx * i / steps, y);
        touch(*window(), OTouchEvent::TOUCH_END, x + dx, y);
    }
    kestrune::test::TempDir dir;
    Game game;
    std::vector<std::string> opened;
};

std::vector<OAdController::Game> listOf(MoreGames& m, int n) {
    std::vector<OAdController::Game> out;
    for (int i = 0; i < n; ++i) out.push_back(m.entry(i));
    return out;
}

}  // namespace

TEST(MoreGames, TheLastPartialPageShowsTheLastFourIcons) {
    // In each case the page is the last one and x is (entries - 4) * 169: 9 entries give 845, and
    // 3 entries give -169, left of the start.
    struct Case {
        int page, pages, entries;
        double x;
    } cases[] = {{0, 1, 4, 0}, {1, 2, 8, 676}, {1, 2, 5, 169}, {1, 2, 6, 338}, {0, 1, 3, -169}, {2, 3, 9, 845}};
    for (const auto& c : cases)
        EXPECT_EQ(OMoreGames::pageScrollX(c.page, c.pages, c.entries), c.x) << c.entries << " entries, page " << c.page;
}

TEST(MoreGames, NothingOpensItUnlessTheCrossPromotionIsConfigured) {
    Game game;
    ASSERT_TRUE(game.booted);
    // Game is used bare, without the setAdConfiguration() call that show() makes first.
    OSupportSystem::showMoreGames();
    game.frames(2);
    EXPECT_FALSE(OSupportSystem::isMoreGamesShowed());
}

TEST(MoreGames, TheStripLeavesOutTheFeaturedGameOnlyWhenMoreThanAPageRemains) {
    MoreGames m;
    ASSERT_TRUE(m.game.booted);
    // The featured game leaves the strip when four icons still remain: 5 entries become 4, and 6
    // become 5 on two pages. From 4 entries only 3 would remain, so it stays.
    struct Case {
        int entries;
        std::optional<int> featured;
        bool withoutIcon;
        int shown, pages;
        double scrollOfLastPage;
    } cases[] = {
        {5, 2, false, 4, 1, 0},      // the featured game goes: four on one page
        {4, 2, false, 4, 1, 0},      // four: it stays
        {6, 2, false, 5, 2, 169},    // five icons on two pages
        {3, std::nullopt, false, 3, 1, -169},
        {5, std::nullopt, true, 4, 1, 0},  // the entry without an icon is left out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        auto list = listOf(m, c.entries);
        if (c.withoutIcon) list[1] = m.entry(1, false);
        auto* w = m.show(list, c.featured);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->games().size(), static_cast<std::size_t>(c.shown));
        EXPECT_EQ(w->numberOfPages(), c.pages);
        EXPECT_TRUE(w->stripBuilt());
        EXPECT_EQ(w->pageDots()->visible(), c.pages >= 2);
        // Without animation, so the scroll position can be read at once with no frames in between.
        w->showPage(c.pages - 1, false);
        EXPECT_EQ(w->scrollX(), c.scrollOfLastPage);
        EXPECT_EQ(w->screenImage() != nullptr, c.featured.has_value());
        m.close();
    }
}

TEST(MoreGames, TapsReportTheirPositionAndSwipesTurnOnePage) {
    MoreGames m;
    ASSERT_TRUE(m.game.booted);
    // Installed before the window opens, so that its taps reach this recorder; the helper's
    // destructor resets it.
    auto* stats = OStatisticSystem::init<Taps>();
    auto* w = m.show(listOf(m, 9), 3);
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->windowScale(), 640.0 / 768, 1e-9);
    EXPECT_EQ(engine::OEngine::isActive(), false) << "the game stands still behind it";
    const auto& l = w->layout();
    // Nine games less the featured one leave eight icons, two full pages.
    ASSERT_EQ(w->numberOfPages(), 2);

    // A tap on the first icon, moving less than the tap limit.
    const double iconY = l.containerY + 80;
    // 20 layout units are 16.7 pixels at this scale, still a tap.
    m.drag(l.containerX + 40, iconY, 20);
    ASSERT_EQ(stats->taps.size(), 1u);
    EXPECT_EQ(stats->taps[0], (std::pair<int, int>{100 + w->games()[0].id, 1}));
    EXPECT_EQ(m.opened, std::vector<std::string>{w->games()[0].data.at("url")});

    // A swipe to the left of any length turns one page; on the last page it stays.
    m.drag(l.containerX + 600, iconY, -30);
    EXPECT_EQ(w->currentPage(), 1u);
    m.drag(l.containerX + 600, iconY, -400);
    EXPECT_EQ(w->currentPage(), 1u);
    // Gives the page turn a second to finish before the resting position, 676, is compared.
    m.game.frames(60);
    EXPECT_EQ(w->scrollX(), OMoreGames::pageScrollX(1, 2, 8));
    // A swipe to the right goes back a page.
    m.drag(l.containerX + 300, iconY, 30);
    EXPECT_EQ(w->currentPage(), 0u);
    EXPECT_EQ(stats->taps.size(), 1u) << "swipes open nothing";

    // The screenshot: a tap reports position 0; a finger that moved 25 pixels opens nothing.
    auto* screen = w->screenImage();
    ASSERT_TRUE(screen);
    m.touch(*screen, OTouchEvent::TOUCH_BEGIN, l.screenX + 100, l.screenY + 100);
    m.touch(*screen, OTouchEvent::TOUCH_END, l.screenX + 100, l.screenY + 100);
    ASSERT_EQ(stats->taps.size(), 2u);
    EXPECT_EQ(stats->taps[1], (std::pair<int, int>{103, 0}));
    m.touch(*screen, OTouchEvent::TOUCH_BEGIN, l.screenX + 100, l.screenY + 100);
    // touch() multiplies by the window scale, so 25 pixels are divided by it first, which gives 30
    // units. No move event is sent: the distance has to come from where the finger went down and
    // up.
    m.touch(*screen, OTouchEvent::TOUCH_END, l.screenX + 100 + 25 / w->windowScale(), l.screenY + 100);
    EXPECT_EQ(stats->taps.size(), 2u);

    // Play closes it and the game goes on.
    engine::events::OTouchEvent tap(OTouchEvent::TOUCH_TAP, {});
    tap.setTarget(w->mPlay.get().get());
    // The handler is called directly and finds the button by the event's target. The checks after
    // it ask the global state and not w, since the window may be gone.
    w->onTap(tap);
    EXPECT_FALSE(OSupportSystem::isMoreGamesShowed());
    EXPECT_TRUE(engine::OEngine::isActive());
}

class MoreGamesRender : public ::testing::TestWithParam<kestrune::test::RenderSize> {};

// The desktop edition ships the window without the game's own icon.
const std::vector<kestrune::test::KnownLayoutFault> kNoGameIcon = {
    {"log", "no error line", "../icons/256.png"},
    {"log", "no error line", "id: icon "},
};

// Seven games, the second featured, pass the layout check and are written as a PNG.
TEST_P(MoreGamesRender, SevenGames) {
    const auto& size = GetParam();
    MoreGames m(size.w, size.h);
    ASSERT_TRUE(m.game.booted);
    // Created before show(), so that the checker is already there while the window loads its
    // pictures.
    kestrune::test::LayoutChecks layout(*m.game.entry->engine()->framework(), kNoGameIcon);
    // Seven games less the featured one put six icons on two pages, so the page dots are in the
    // picture too.
    ASSERT_TRUE(m.show(listOf(m, 7), 2));
    m.game.frames(4);
    // The directory has to exist before the picture is saved; the size tag in the name keeps the
    // sizes from overwriting each other.
    std::filesystem::create_directories(Game::outputDir() + "/../moregames");
    EXPECT_TRUE(m.game.savePng(std::string("../moregames/moregames_") + size.tag + ".png"));
    layout.check(m.window(), std::string("more games ") + size.tag);
}

// Makes one test for each entry of kRenderSizes, named by renderSizeName.
INSTANTIATE_TEST_SUITE_P(Sizes, MoreGamesRender, ::testing::ValuesIn(kestrune::test::kRenderSizes),
                         kestrune::test::renderSizeName);
