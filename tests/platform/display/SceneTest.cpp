/*
 * Builds a small scene of images, quads, text, a button, a flattened sprite and a clipped one,
 * then checks its pixels and its touch handling. Each test gets a new scene at fixed positions, so
 * the coordinates in the tests follow from SetUp. Touches go straight into the framework's
 * TouchProcessor, and its clock is advanced by hand to separate taps from long presses. A second
 * fixture starts with no scene of its own and covers blend modes and texture smoothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "engine/events/OTouchEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchProcessor.h"

using namespace platform::display;
using engine::events::Listener;
using engine::events::OEvent;
using engine::events::OTouchEvent;
using engine::events::TouchPhase;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// Handles to the objects that tests look at or change. The left image in flat and the green quad
// in clipped have none and are reached only through their parents.
struct Scene {
    std::shared_ptr<Sprite> root;
    std::shared_ptr<Quad> background;
    std::shared_ptr<Image> red, tinted;
    std::shared_ptr<Quad> glass;
    std::shared_ptr<TextField> label;
    std::shared_ptr<Button> button;
    std::shared_ptr<Sprite> flat, clipped;
    std::shared_ptr<Image> flatRight;
};

class SceneTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        s.root = std::make_shared<Sprite>();
        s.root->setName("root");
        s.background = std::make_shared<Quad>(kWidth, kHeight, 0xFFFFFF);
        s.background->setName("background");
        s.root->addChild(s.background);

        // Covers 10 to 50 on both axes, which is where the touch tests press.
        s.red = std::make_shared<Image>(solid(40, 40, kRed));
        s.red->setName("red");
        s.red->setX(10);
        s.red->setY(10);
        s.root->addChild(s.red);

        s.tinted = std::make_shared<Image>(solid(40, 40, kWhite));
        s.tinted->setColor(0x00FF00);
        s.tinted->setX(60);
        s.tinted->setY(10);
        s.root->addChild(s.tinted);

        // Covers 30 to 70 on both axes, added after red and tinted and so drawn over them. It
        // overlaps red up to 50 and the plain background beyond. As it is untouchable, a press at
        // 40, 40 goes through to what lies below.
        s.glass = std::make_shared<Quad>(40, 40, 0x0000FF);
        s.glass->setAlpha(0.5);
        s.glass->setX(30);
        s.glass->setY(30);
        s.glass->setTouchable(false);
        s.root->addChild(s.glass);

        s.label = std::make_shared<TextField>(100, 30, "Hi", "Verdana", 20, 0x000000);
        s.label->setHAlign("left");
        s.label->setVAlign("top");
        s.label->setX(110);
        s.label->setY(10);
        s.root->addChild(s.label);

        // Yellow when up and orange when down, so one pixel tells the state. The empty caption
        // keeps text out of the sampled spot.
        s.button = std::make_shared<Button>(solid(60, 30, 0xFFFFFF00), "", solid(60, 30, 0xFFFF8000));
        s.button->setName("button");
        s.button->setX(220);
        s.button->setY(10);
        s.root->addChild(s.button);

        s.flat = std::make_shared<Sprite>();
        s.flat->setX(10);
        s.flat->setY(120);
        // Two images side by side, each with its own texture, so that a recording of the sprite
        // needs two runs.
        auto left = std::make_shared<Image>(solid(20, 20, kRed));
        s.flatRight = std::make_shared<Image>(solid(20, 20, kBlue));
        s.flatRight->setX(20);
        s.flat->addChild(left);
        s.flat->addChild(s.flatRight);
        s.root->addChild(s.flat);

        s.clipped = std::make_shared<Sprite>();
        s.clipped->setX(150);
        s.clipped->setY(120);
        s.clipped->addChild(std::make_shared<Quad>(100, 100, 0x00FF00));
        // The clip rectangle is in the sprite's own coordinates: on the stage it shows x 160 to
        // 190 and y 130 to 160 of the 100 by 100 green quad.
        s.clipped->setClipRect(Rectangle{10, 10, 30, 30});
        s.root->addChild(s.clipped);

        stage().addChild(s.root);
    }

    Scene s;
};

// Largest difference between any two matching bytes, from 0 to 255, so a single wrong channel in
// one pixel is enough to raise it. Bitmaps of different sizes give 1e9, which fails every
// tolerance used here.
double maxDifference(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 1e9;
    int worst = 0;
    for (std::size_t i = 0; i < a.stride() * a.height(); ++i)
        worst = std::max(worst, std::abs(int(a.data()[i]) - int(b.data()[i])));
    return worst;
}

TEST_F(SceneTest, DrawsColoursTintBlendingTextAndClipAndWritesAPicture) {
    Bitmap shot = capture();
    ASSERT_EQ(shot.width(), kWidth);
    EXPECT_TRUE(near(shot.getPixel(20, 20), kRed));
    EXPECT_TRUE(near(shot.getPixel(90, 20), kGreen)) << "tint multiplies a white texture";
    EXPECT_TRUE(near(shot.getPixel(40, 40), 0xFF800080)) << "half blue over red";
    // Below the red image, which ends at y 50, so the glass lies over the white background here.
    EXPECT_TRUE(near(shot.getPixel(45, 65), 0xFF8080FF)) << "half blue over white";
    EXPECT_TRUE(near(shot.getPixel(250, 25), 0xFFFFFF00)) << "button up state";

    // The bounds are relative to the label, hence the 110 and 10 added when its pixels are read.
    Rectangle tb = s.label->textBounds();
    ASSERT_GT(tb.width, 5);
    int dark = 0;
    for (int y = int(tb.y); y < int(tb.bottom()); ++y)
        for (int x = int(tb.x); x < int(tb.right()); ++x)
            if ((shot.getPixel(110 + x, 10 + y) & 0xFF) < 100) ++dark;
    EXPECT_GT(dark, 10) << "the text is drawn in black";
    EXPECT_TRUE(near(shot.getPixel(110 + 95, 10 + 25), kWhite)) << "nothing drawn beyond the text";

    EXPECT_TRUE(near(shot.getPixel(150 + 20, 120 + 20), kGreen)) << "inside the clip";
    EXPECT_TRUE(near(shot.getPixel(150 + 5, 120 + 5), kWhite)) << "before the clip";
    // Still inside the 100 by 100 quad, so only the clip can make this pixel white.
    EXPECT_TRUE(near(shot.getPixel(150 + 60, 120 + 60), kWhite)) << "after the clip";

    EXPECT_TRUE(shot.savePng(outputPath("display_scene.png")));
    framework->nextFrame(1.0 / 60);  // the window path draws and presents too
}

TEST_F(SceneTest, FlattenedSpriteDrawsLikeTheTreeAndFollowsItsMatrix) {
    Bitmap plain = capture();
    s.flat->flatten();
    Bitmap flat = capture();
    // The replayed recording may differ from the ordinary drawing by one step in a channel, for
    // rounding.
    EXPECT_LE(maxDifference(plain, flat), 1);
    ASSERT_NE(s.flat->flattenedRecording(), nullptr);
    EXPECT_EQ(s.flat->flattenedRecording()->runs().size(), 2u) << "one run per texture";

    // Moved, turned and faded: the replay follows the sprite.
    s.flat->setX(40);
    s.flat->setY(150);
    s.flat->setRotation(0.5);
    s.flat->setScaleX(1.5);
    s.flat->setAlpha(0.6);
    Bitmap moved = capture();
    // Draws the same position, turn, scale and alpha through the ordinary path, as the reference
    // for the replay.
    s.flat->unflatten();
    Bitmap movedPlain = capture();
    EXPECT_LE(maxDifference(moved, movedPlain), 2);
    // This point lay in the left image while the sprite stood at 10, 120; now the white background
    // shows.
    EXPECT_FALSE(near(moved.getPixel(20, 130), plain.getPixel(20, 130))) << "the old place is empty now";

    // Changes inside stay unseen until it is flattened again.
    s.flat->setRotation(0);
    s.flat->setAlpha(1);
    s.flat->setScaleX(1);
    // Records anew with the rotation, alpha and scale reset; the sprite stays at 40, 150.
    s.flat->flatten();
    capture();
    // Tinting with black turns the blue image black, but the recording still holds the old colour,
    // so blue is drawn until the next flatten.
    s.flatRight->setColor(0x000000);
    Bitmap stale = capture();
    EXPECT_TRUE(near(stale.getPixel(40 + 30, 150 + 10), kBlue));
    s.flat->flatten();
    Bitmap fresh = capture();
    EXPECT_TRUE(near(fresh.getPixel(40 + 30, 150 + 10), 0xFF000000));
}

TEST_F(SceneTest, TouchesReachTheirTargetsAndBubble) {
    std::vector<std::string> log;
    // Makes a listener that logs "type:target@holder". The target is the object that was hit and
    // the holder is the one the listener sits on, so "begin:red@root" is a press on red that
    // bubbled up to root. The key joins type and name, which keeps the listeners of one object
    // apart.
    auto record = [&](const char* what, DisplayObject* who) {
        return Listener(who, std::string(what) + who->name(), [&log, what, who](OTouchEvent& e) {
            auto* target = dynamic_cast<DisplayObject*>(e.target());
            log.push_back(std::string(what) + ":" + (target ? target->name() : "?") + "@" + who->name());
        });
    };
    for (DisplayObject* who : {static_cast<DisplayObject*>(s.red.get()), static_cast<DisplayObject*>(s.root.get())})
        for (const char* type : {"begin", "move", "end", "tap"}) who->addEventListener(type, record(type, who));
    TouchProcessor& touch = framework->touchProcessor();

    touch.injectTouch(1, TouchPhase::Began, 20, 20);
    touch.advanceTime(0.05);
    // A shift of a few pixels within 0.1 of time still counts as a tap.
    touch.injectTouch(1, TouchPhase::Moved, 22, 21);
    touch.advanceTime(0.05);
    touch.injectTouch(1, TouchPhase::Ended, 23, 21);
    // Red hears each event before root does, and the tap comes after the end.
    EXPECT_EQ(log, (std::vector<std::string>{"begin:red@red", "begin:red@root", "move:red@red", "move:red@root",
                                             "end:red@red", "end:red@root", "tap:red@red", "tap:red@root"}));

    // Dragged away: no tap, and the target stays the object first pressed.
    log.clear();
    touch.injectTouch(2, TouchPhase::Began, 20, 20);
    // Far outside the red image, yet the move and the end still go to red.
    touch.injectTouch(2, TouchPhase::Moved, 200, 200);
    touch.injectTouch(2, TouchPhase::Ended, 200, 200);
    EXPECT_EQ(log, (std::vector<std::string>{"begin:red@red", "begin:red@root", "move:red@red", "move:red@root",
                                             "end:red@red", "end:red@root"}));

    // Held too long: no tap either.
    log.clear();
    touch.injectTouch(3, TouchPhase::Began, 20, 20);
    touch.advanceTime(touch.tapTime() + 0.1);
    touch.injectTouch(3, TouchPhase::Ended, 20, 20);
    // Begin and end, each heard by red and by root; a tap would make it six.
    EXPECT_EQ(log.size(), 4u);

    // The half-transparent quad on top is untouchable, so the red image below gets the touch;
    // an untouchable red image passes it to the background.
    log.clear();
    s.red->setTouchable(false);
    // Under both the glass and red, which are now untouchable. The background has no listeners, so
    // only root logs.
    touch.injectTouch(4, TouchPhase::Began, 40, 40);
    touch.injectTouch(4, TouchPhase::Ended, 40, 40);
    EXPECT_EQ(log, (std::vector<std::string>{"begin:background@root", "end:background@root", "tap:background@root"}));
}

TEST_F(SceneTest, ButtonShowsItsDownStateAndTriggersOnATap) {
    int triggered = 0;
    // Listens on root, so the event has to bubble up from the button while its target stays the
    // button.
    s.root->addEventListener(OEvent::TRIGGERED, Listener(this, "count", [&](OEvent& e) {
                                 EXPECT_EQ(e.target(), s.button.get());
                                 ++triggered;
                             }));
    TouchProcessor& touch = framework->touchProcessor();
    touch.injectTouch(1, TouchPhase::Began, 240, 20);
    EXPECT_EQ(s.button->state(), Button::DOWN);
    EXPECT_TRUE(near(capture().getPixel(250, 25), 0xFFFF8000));
    // The state follows whether the touch is over the button, so it goes up here and down again on
    // return. The tap is lost for good, though: coming back to within a pixel of the start does
    // not undo the distance travelled.
    touch.injectTouch(1, TouchPhase::Moved, 300, 200);
    EXPECT_EQ(s.button->state(), Button::UP) << "dragged off the button";
    touch.injectTouch(1, TouchPhase::Moved, 241, 21);
    EXPECT_EQ(s.button->state(), Button::DOWN);
    touch.injectTouch(1, TouchPhase::Ended, 241, 21);
    EXPECT_EQ(s.button->state(), Button::UP);
    EXPECT_EQ(triggered, 0) << "moved too far for a tap";

    touch.injectTouch(2, TouchPhase::Began, 240, 20);
    touch.injectTouch(2, TouchPhase::Ended, 241, 20);
    EXPECT_EQ(triggered, 1);

    s.button->setEnabled(false);
    touch.injectTouch(3, TouchPhase::Began, 240, 20);
    touch.injectTouch(3, TouchPhase::Ended, 240, 20);
    EXPECT_EQ(triggered, 1) << "a disabled button is not hit";
}

}  // namespace

namespace {

class RenderModesTest : public DisplayFixture {};

TEST_F(RenderModesTest, AddAndEraseBlendModesAndSmoothing) {
    auto floor = std::make_shared<Quad>(kWidth, kHeight, 0xFF0000);
    stage().addChild(floor);
    auto add = std::make_shared<Quad>(20, 20, 0x00FF00);
    add->setBlendMode(BlendMode::Add);
    stage().addChild(add);
    // Erase uses only the coverage of the quad: opaque white takes away both colour and alpha,
    // leaving a pixel of exactly 0.
    auto erase = std::make_shared<Quad>(20, 20, 0xFFFFFF);
    erase->setX(40);
    erase->setBlendMode(BlendMode::Erase);
    stage().addChild(erase);
    auto holder = std::make_shared<Sprite>();
    holder->setX(80);
    holder->setBlendMode(BlendMode::Add);
    // On the red floor, added blue gives magenta; with normal blending the pixel would be plain
    // blue.
    holder->addChild(std::make_shared<Quad>(20, 20, 0x0000FF));  // inherits "add"
    stage().addChild(holder);

    // One black and one white pixel, stretched 40 times in width, so the edge between them falls
    // at x 40.
    Bitmap checker(2, 1);
    checker.setPixel(0, 0, 0xFF000000);
    checker.setPixel(1, 0, 0xFFFFFFFF);
    auto sharp = std::make_shared<Image>(Texture::fromBitmap(checker));
    sharp->setSmoothing("none");
    sharp->setScaleX(40);
    sharp->setScaleY(10);
    sharp->setY(100);
    stage().addChild(sharp);
    auto soft = std::make_shared<Image>(Texture::fromBitmap(checker));
    soft->setScaleX(40);
    soft->setScaleY(10);
    soft->setY(120);
    stage().addChild(soft);
    EXPECT_EQ(soft->smoothing(), "bilinear");
    // An unknown name is refused, and the blend measured below shows that the image stays
    // bilinear.
    EXPECT_THROW(soft->setSmoothing("blurry"), std::invalid_argument);

    Bitmap shot = capture();
    EXPECT_TRUE(near(shot.getPixel(10, 10), 0xFFFFFF00)) << "red + green";
    EXPECT_EQ(shot.getPixel(50, 10), 0u) << "erased to transparent";
    EXPECT_TRUE(near(shot.getPixel(90, 10), 0xFFFF00FF)) << "a child takes its parent's mode";
    EXPECT_TRUE(near(shot.getPixel(36, 105), 0xFF000000)) << "nearest keeps the edge";
    // The centres of the two stretched pixels lie at x 20 and 60, so x 40 is about halfway between
    // black and white, near 130.
    int grey = shot.getPixel(40, 125) & 0xFF;
    EXPECT_GT(grey, 60) << "bilinear blends across it";
    EXPECT_LT(grey, 200);
}

}  // namespace
