/*
 * Tests the native overlay, which lies above the display tree: what it draws, when it redraws, and
 * how it takes mouse and keyboard input before the tree does. Input goes in as SDL events through
 * the framework's handleEvent, and drawing is judged by pixels read back from capture. The last
 * test draws a filtered container straight into a bitmap, without the overlay.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "engine/events/OEvent.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/NativeBitmap.h"
#include "platform/display/NativeLayer.h"
#include "platform/display/NativeSprite.h"
#include "platform/display/NativeTextField.h"
#include "platform/display/Quad.h"

using namespace platform::display;
using engine::events::Listener;
using engine::events::OEvent;

namespace {

class NativeLayerTest : public DisplayFixture {
protected:
    // Sends a left button down and up at one spot. The second event reuses the first, so button
    // and position carry over.
    void press(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        framework->handleEvent(e);
        e.type = SDL_MOUSEBUTTONUP;
        framework->handleEvent(e);
    }
};

TEST_F(NativeLayerTest, DrawsAboveTheTreeAndKeepsItsPressesFromIt) {
    auto floor = std::make_shared<Quad>(kWidth, kHeight, 0x0000FF);
    stage().addChild(floor);
    int begins = 0;
    floor->addEventListener("begin", Listener(this, "b", [&] { ++begins; }));

    auto blocker = std::make_shared<NativeSprite>();
    blocker->fillRect({0, 0, 50, 50}, 0xFF0000);
    blocker->setX(10);
    framework->nativeOverlay().addChild(blocker);

    Bitmap shot = capture();
    EXPECT_TRUE(near(shot.getPixel(30, 30), 0xFFFF0000)) << "the overlay covers the tree";
    EXPECT_TRUE(near(shot.getPixel(100, 100), 0xFF0000FF));
    // Nothing has changed since the first capture, so this one must reuse the drawn overlay and
    // leave rasterCount at 1.
    capture();
    EXPECT_EQ(framework->nativeOverlay().rasterCount(), 1) << "drawn on the CPU only after a change";
    blocker->setAlpha(0.5);
    shot = capture();
    EXPECT_EQ(framework->nativeOverlay().rasterCount(), 2);
    // Half red over blue gives about 0x80 in each of the two channels.
    EXPECT_TRUE(near(shot.getPixel(30, 30), 0xFF800080, 3));

    press(30, 30);
    EXPECT_EQ(begins, 0) << "the overlay took the press";
    press(100, 100);
    EXPECT_EQ(begins, 1);
}

TEST_F(NativeLayerTest, EditableTextFieldTakesTheKeyboardWhilePressed) {
    auto field = std::make_shared<NativeTextField>();
    field->setEditable(true);
    field->setY(100);
    field->setWidth(200);
    field->setHeight(40);
    NativeTextFormat format;
    format.size = 20;
    format.color = 0xFFFFFF;
    field->setFormat(format);
    framework->nativeOverlay().addChild(field);
    int changes = 0;
    field->addEventListener(OEvent::CHANGE, Listener(this, "c", [&] { ++changes; }));
    // Passes on what handleEvent returns, which here tells whether a field took the text.
    auto type = [&](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        return framework->handleEvent(e);
    };

    EXPECT_FALSE(type("x")) << "no focus yet";
    press(50, 110);
    EXPECT_TRUE(field->focused());
    EXPECT_TRUE(type("ab"));
    // One character of two UTF-8 bytes. The backspace below must remove both, or the text would
    // not be "ab" again.
    EXPECT_TRUE(type("\xC3\xA9"));
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_BACKSPACE;
    framework->handleEvent(back);
    EXPECT_EQ(field->text(), "ab");
    // Two inputs and one backspace; setText from code adds none.
    EXPECT_EQ(changes, 3);
    EXPECT_GT(field->textWidth(), 10);

    field->setText("set from code");
    EXPECT_EQ(changes, 3);
    Bitmap shot = capture();
    int light = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 0; x < 200; ++x)
            if ((shot.getPixel(x, y) & 0xFF) > 128) ++light;
    EXPECT_GT(light, 20) << "the text is drawn";

    // Outside the field, which covers x 0 to 200 and y 100 to 140, so the press takes the focus
    // away.
    press(250, 20);
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(type("z"));
}

TEST_F(NativeLayerTest, DrawsAContainerWithItsFilterIntoABitmap) {
    auto container = std::make_shared<NativeSprite>();
    container->addChild(std::make_shared<NativeBitmap>(std::make_shared<Bitmap>(20, 10, 0xFF000000)));
    auto glow = std::make_shared<GlowFilter>(0xFF0000, 1, 4, 4, 10, 3);
    container->setFilters({glow});
    // The glow reaches left of and above the picture, so the union starts at negative coordinates.
    // The translation below moves that corner to 0, 0 of the bitmap; with a reach.x of -6, the
    // picture would start at column 6.
    Rectangle reach = glow->reach(20, 10).united(container->localBounds());
    ASSERT_LT(reach.x, 0);
    Bitmap out(int(reach.width), int(reach.height));
    NativeObject::drawToBitmap(*container, out, Matrix::translation(-reach.x, -reach.y));
    int ox = int(-reach.x), oy = int(-reach.y);
    EXPECT_EQ(out.getPixel(ox + 10, oy + 5), 0xFF000000u) << "the picture in place";
    EXPECT_TRUE(near(out.getPixel(ox - 1, oy + 5), 0xFFFF0000, 8)) << "the glow around it";
    // The filter does not count towards the container's size.
    EXPECT_DOUBLE_EQ(container->width(), 20);
}

}  // namespace
