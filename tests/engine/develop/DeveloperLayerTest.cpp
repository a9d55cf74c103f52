// The on-screen tools of a developer build.
#if KESTRUNE_DEVELOPER
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/OShare.h"
#include "engine/develop/Developer.h"
#include "engine/develop/DeveloperFixture.h"
#include "engine/develop/tools/DeveloperGUI.h"
#include "engine/develop/tools/DeveloperLayer.h"
#include "engine/utils/Log.h"
#include "platform/display/NativeLayer.h"
#include "platform/runtime/DeviceInfo.h"

namespace {

using develop_test::Boot;
using engine::develop::Developer;
using engine::develop::DeveloperGUI;
using engine::develop::DeveloperLayer;
using engine::utils::Log;

// Button centres on a 640-wide stage.
constexpr double kY = 12;
// The toggle keeps its distance from the right edge, 615 = 640 - 25, so Renders clicks at w - 25
// on other widths. It uses kGrid and kColor2 unchanged at both widths.
constexpr double kDev = 615, kGrid = 45, kSend = 120, kCopy = 190, kClear = 260, kMinus = 102, kColor2 = 224, kColor3 = 263;

struct Mail {
    std::string subject, body, to;
};
// Set only while a test expects a mail. It points at a local of that test, so it goes back to null
// right after the click; with null a mail is dropped.
Mail* gMail = nullptr;

// OShare::init takes this class as a type and no object, so the test gets the mail back through
// the global gMail.
class RecordingShare : public engine::core::OShare {
protected:
    void doByMail(const std::string& subject, const std::string& body, const std::string& to,
                  const Image&) override {
        if (gMail) *gMail = {subject, body, to};
    }
};

class DeveloperLayerTest : public ::testing::Test {
protected:
    // Both switches are static and are set before the test body constructs its Boot, because the
    // tests look for the tools as soon as the boot is done.
    void SetUp() override {
        Developer::enabled = true;
        Developer::showTools();
    }
    // Dereferences without a check, so call it only after a Boot that has created the tools.
    DeveloperGUI& gui() { return *DeveloperLayer::gui(); }
};

// One console session in a fixed order: the copy and the mail need the three logged lines, and the
// clear that follows removes them.
TEST_F(DeveloperLayerTest, TheToggleOpensTheConsoleWhichShowsClearsCopiesAndMailsTheLog) {
    Boot boot;
    ASSERT_NE(DeveloperLayer::gui(), nullptr);
    EXPECT_EQ(gui().parent(), &boot.engine->framework()->nativeOverlay());
    EXPECT_FALSE(gui().isOpen());
    EXPECT_FALSE(Developer::toolsActive());

    boot.click(kDev, kY);
    ASSERT_TRUE(gui().isOpen());
    EXPECT_TRUE(Developer::toolsActive());
    EXPECT_TRUE(engine::OEngine::toolsActive());
    EXPECT_FALSE(gui().gridShown());

    Log::w("the zone has no picture");
    Log::e("the save could not be read");
    Log::i("level 12 started");
    const auto& lines = gui().tf().lines();
    ASSERT_GE(lines.size(), 3u);
    // The lines are counted from the end because the boot may have logged some of its own before
    // these three.
    const auto n = lines.size();
    EXPECT_EQ(lines[n - 3].color, 0xFF00FFu);
    EXPECT_EQ(lines[n - 2].color, 0xFF0000u);
    EXPECT_EQ(lines[n - 1].color, 0x000000u);
    // No frame has run since Log::i, so the current time string is still the one stamped on the
    // line.
    EXPECT_EQ(lines[n - 1].prefix, "[" + engine::OEngine::appTimeString() + "] ");
    EXPECT_EQ(gui().button("clear")->alpha(), 1);

    boot.click(kCopy, kY);
    const std::string copied = platform::runtime::DeviceInfo::clipboardText();
    EXPECT_NE(copied.find("the zone has no picture\n"), std::string::npos);
    // The text has 16 characters and the newline makes 17, so this checks that the newest line
    // comes last and is terminated.
    EXPECT_EQ(copied.substr(copied.size() - 17), "level 12 started\n");

    Mail mail;
    gMail = &mail;
    engine::core::OShare::reset();
    engine::core::OShare::init<RecordingShare>();
    boot.click(kSend, kY);
    gMail = nullptr;
    // rfind with position 0 can match only at the start, so a result of 0 means that the subject
    // begins with this text.
    EXPECT_EQ(mail.subject.rfind("LOG [", 0), 0u);
    // The mailed markup has its font size rewritten to 3 and its paragraph tags removed, each line
    // ending in a break instead.
    EXPECT_NE(mail.body.find("SIZE=\"3\""), std::string::npos);
    EXPECT_EQ(mail.body.find("<P ALIGN"), std::string::npos);
    EXPECT_NE(mail.body.find("level 12 started</FONT></FONT></br>"), std::string::npos);
    EXPECT_EQ(mail.to, "");
    engine::core::OShare::reset();

    boot.click(kClear, kY);
    EXPECT_EQ(gui().tf().numLines(), 0);
    // With nothing left to clear, the button is dimmed to half and stops taking the mouse.
    EXPECT_EQ(gui().button("clear")->alpha(), 0.5);
    EXPECT_FALSE(gui().button("clear")->mouseEnabled());

    boot.click(kDev, kY);
    EXPECT_FALSE(gui().isOpen());
    EXPECT_FALSE(Developer::toolsActive());
}

TEST_F(DeveloperLayerTest, TheGridViewMeasuresARectangleSnappedToTheGridAndCopiesIt) {
    Boot boot;
    boot.click(kDev, kY);
    boot.click(kGrid, kY);
    ASSERT_TRUE(gui().gridShown());
    // The two views exclude each other: the grid hides the log, its scroll bar and the send
    // button, and shows its own buttons.
    EXPECT_FALSE(gui().log().visible());
    EXPECT_EQ(gui().gridActive().alpha(), 1);
    EXPECT_TRUE(gui().button("minus")->visible());
    EXPECT_FALSE(gui().button("send")->visible());
    EXPECT_FALSE(gui().bar().visible());

    boot.click(kMinus, kY);
    // The rectangle below is worked out for this step of 32.
    EXPECT_EQ(DeveloperLayer::grid().step(), 32);
    boot.click(kColor3, kY);
    EXPECT_EQ(DeveloperLayer::grid().color(), 0xFF0000u);

    // Pressed at (100, 100) and dragged to (228, 292): snapped to the 32 grid round the stage centre.
    boot.mouse(SDL_MOUSEMOTION, 100, 100);
    boot.mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    boot.mouse(SDL_MOUSEMOTION, 228, 292);
    boot.mouse(SDL_MOUSEBUTTONUP, 228, 292);
    const auto& r = DeveloperLayer::grid().rectangle();
    // Grid lines pass through the stage centre (320, 480). 320 - 7 * 32 and 480 - 12 * 32 are both
    // 96, so a press at 100 snaps to 96 on each axis. The drag of 128 by 192 is 4 by 6 whole
    // steps, so the size stays as dragged.
    EXPECT_EQ(r.x, 96);
    EXPECT_EQ(r.y, 96);
    EXPECT_EQ(r.width, 128);
    EXPECT_EQ(r.height, 192);
    EXPECT_EQ(gui().infoText().text(), "x=96, y=96\nw=128, h=192");
    // The info box stands 20 px right of the pointer.
    EXPECT_EQ(gui().infoLayer().x(), 248);
    EXPECT_EQ(gui().infoLayer().y(), 292);

    // Only a key release is sent, so the copy has to act on SDL_KEYUP with the modifier it
    // carries.
    boot.keyUp(SDLK_c, KMOD_LCTRL);
    EXPECT_EQ(platform::runtime::DeviceInfo::clipboardText(), R"(x="96" y="96" w="128" h="192")");

    // The rectangle is drawn in the grid colour over the game.
    auto picture = boot.stage().capture();
    // The rectangle spans x 96 to 224 and y 96 to 288, so (160, 200) lies inside it and (420, 700)
    // well outside. Comparing the first two channels with a margin of 40 detects the red tint
    // without fixing an exact blended colour.
    const auto* inside = picture.pixel(160, 200);
    const auto* outside = picture.pixel(420, 700);
    EXPECT_GT(inside[0], inside[1] + 40);
    EXPECT_LT(outside[0], outside[1] + 40);

    // Back to the console; the grid keys do nothing while the tools are closed.
    boot.click(kGrid, kY);
    EXPECT_FALSE(gui().gridShown());
    EXPECT_TRUE(gui().button("send")->visible());
    boot.click(kDev, kY);
    boot.keyUp(SDLK_MINUS);
    // With the tools open, minus would have taken the step from 32 to 16.
    EXPECT_EQ(DeveloperLayer::grid().step(), 32);
}

TEST_F(DeveloperLayerTest, WithLoggingOffTheToolsStayOnTheGridView) {
    // Set before the boot, so the tools come up with logging already off.
    Developer::logEnabled = false;
    Boot boot;
    boot.click(kDev, kY);
    EXPECT_TRUE(gui().gridShown());
    EXPECT_FALSE(gui().log().visible());
    // This button normally switches between the two views; here there is no console to return to,
    // so the click changes nothing.
    boot.click(kGrid, kY);
    EXPECT_TRUE(gui().gridShown());
    EXPECT_FALSE(gui().log().visible());
}

TEST_F(DeveloperLayerTest, TheScrollBarFollowsTheConsoleAndDraggingItScrolls) {
    Boot boot;
    boot.click(kDev, kY);
    // The boot's own lines may already fill the console: start from an empty one.
    boot.click(kClear, kY);
    EXPECT_EQ(gui().bar().alpha(), 0);
    for (int i = 0; i < 120; ++i) Log::i("line " + std::to_string(i));
    auto& tf = gui().tf();
    // A maximum above 1 means that the text overflows the field. The assertion stops the test
    // otherwise, since the drag below needs something to scroll.
    ASSERT_GT(tf.maxScrollV(), 1);
    // A console that is not being dragged follows its newest line.
    EXPECT_EQ(tf.scrollV(), tf.maxScrollV());
    EXPECT_EQ(gui().bar().alpha(), 1);
    // The bar keeps a height of at least 50 however long the log grows, so it can still be
    // grabbed.
    EXPECT_GE(gui().bar().height(), 50);
    EXPECT_LE(gui().bar().y() + gui().bar().height(), 960);

    // Dragged to the top: the first line shows; the bar stops under the strip.
    const double barX = gui().bar().x() + 20, barY = gui().bar().y() + 10;
    boot.mouse(SDL_MOUSEMOTION, barX, barY);
    boot.mouse(SDL_MOUSEBUTTONDOWN, barX, barY);
    boot.mouse(SDL_MOUSEMOTION, barX, 0);
    EXPECT_TRUE(gui().dragging());
    EXPECT_EQ(gui().bar().y(), 25);
    // Scroll positions count from 1, so 1 is the top.
    EXPECT_EQ(tf.scrollV(), 1);
    // New lines do not pull the console down during a drag.
    Log::i("while dragging");
    EXPECT_EQ(tf.scrollV(), 1);
    boot.mouse(SDL_MOUSEBUTTONUP, barX, 0);
    EXPECT_FALSE(gui().dragging());
    boot.savePng("console_scrolled_640x960.png");

    boot.click(kClear, kY);
    EXPECT_EQ(gui().bar().alpha(), 0);
}

TEST_F(DeveloperLayerTest, TheStatisticsOverlayShowsTheFrameFiguresWhereItsAlignmentsSay) {
    // The alignment is chosen before the boot that creates the overlay.
    Developer::showStats("right", "bottom");
    Boot boot;
    auto* stats = DeveloperLayer::stats();
    ASSERT_NE(stats, nullptr);
    EXPECT_FALSE(stats->mouseEnabled());
    // The overlay measures 180 x 84, so right and bottom put it at x = 460 and y = 876.
    EXPECT_EQ(stats->x() + 180, 640);
    EXPECT_EQ(stats->y() + 84, 960);
    // Sixty frames of 17 ms make 1020 ms, so the figures have just over a second of virtual time
    // behind them.
    boot.frames(60);
    const std::string text = DeveloperLayer::statsText();
    // The label with its padding is 8 characters long, which is why the number is parsed from
    // offset 8; std::stod stops at the first character after it.
    EXPECT_EQ(text.rfind("fps     ", 0), 0u) << text;
    // Frames as the runtime paces them.
    EXPECT_NEAR(std::stod(text.substr(8)), boot.runtime->frameRate(), boot.runtime->frameRate() * 0.1) << text;
    EXPECT_NE(text.find(" ms\ndraws   "), std::string::npos) << text;
    EXPECT_NE(text.find(" MB"), std::string::npos) << text;
}

TEST_F(DeveloperLayerTest, WithoutDeveloperModeThereAreNoTools) {
    // SetUp has already asked for the tools and the next line asks for the statistics. Turning the
    // mode off before the boot must win over both requests.
    Developer::enabled = false;
    Developer::showStats();
    Boot boot;
    EXPECT_EQ(DeveloperLayer::gui(), nullptr);
    EXPECT_EQ(DeveloperLayer::stats(), nullptr);
    EXPECT_EQ(boot.engine->framework()->nativeOverlay().numChildren(), 0);
}

// The tools as a developer sees them, on a phone-sized and a large stage.
TEST_F(DeveloperLayerTest, Renders) {
    // The Boot lives inside the loop body, so the first engine is torn down before the second
    // starts. The checks cover only that each picture was written.
    for (auto [w, h] : {std::pair{640, 960}, std::pair{1080, 1920}}) {
        Developer::showStats("left", "bottom");
        Boot boot(w, h);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        boot.click(w - 25, kY);
        Log::s("Tree Snapshots Ready: /home/dev/.cache/global/res.dat");
        // The Cyrillic lines put non-Latin glyphs into the picture.
        Log::i("[OWMap] Открыто окно карты");
        Log::w("[OTextField] Шрифт \"Verdana\" не установлен");
        Log::e("[OFileSystem] Не удалось прочитать файл save.dat");
        Log::d("zone 3: 48 objects culled");
        boot.frames(40);
        EXPECT_TRUE(boot.savePng("console_" + size + ".png"));
        boot.click(kGrid, kY);
        boot.click(kColor2, kY);
        boot.mouse(SDL_MOUSEMOTION, w / 4.0, h / 5.0);
        boot.mouse(SDL_MOUSEBUTTONDOWN, w / 4.0, h / 5.0);
        boot.mouse(SDL_MOUSEMOTION, w / 2.0 + 40, h / 2.0 - 100);
        // The button is not released before the capture, so the picture shows a drag in progress.
        boot.frames(2);
        EXPECT_TRUE(boot.savePng("grid_" + size + ".png"));
        Developer::showError("std::out_of_range: vector::_M_range_check: __n (which is 12) >= this->size() (which is 9)");
        boot.frames(2);
        EXPECT_TRUE(boot.savePng("error_" + size + ".png"));
    }
}

}  // namespace
#endif
