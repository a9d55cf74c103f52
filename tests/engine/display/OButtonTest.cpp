/*
 * Exercises a button in a headless display: the hit area it derives from its picture, contents and
 * margin, the target a tap reports, and what survives a text change, a clone or a dispose. The
 * geometry tests read the hit area directly, while the tap test puts button and window under the
 * fixture's root and taps at stage positions. Numbers are chosen so that scale, margin and content
 * each leave a visible trace in the expected rectangle. The clone tests separate what a copy
 * shares with its source, the textures, from what it makes anew, the label.
 */
#include <gtest/gtest.h>

#include <memory>

#include "HeadlessDisplay.h"
#include "engine/display/ButtonState.h"
#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/errors/AbstractClassError.h"
#include "engine/textures/TextureLibrary.h"
#include "platform/display/Quad.h"

namespace {

using namespace engine::display;
using engine::textures::TextureLibrary;
using kestrune::test::HeadlessDisplay;
using platform::display::Rectangle;

class OButtonTest : public HeadlessDisplay {
protected:
    // An up picture of 100 x 40 device pixels.
    std::shared_ptr<OButton> make() { return std::make_shared<OButton>(solid(100, 40, 0xFFFF0000)); }
};

// Records the target of the last tap that bubbled up to it. The pointer owns nothing, so it is
// good as long as the test keeps the tapped objects alive.
class TapLog : public OSprite {
public:
    void onTap(engine::events::OTouchEvent& event) override { target = event.target(); }
    engine::events::OEventDispatcher* target = nullptr;
};

TEST_F(OButtonTest, HitAreaGrowsByTheMarginAndCustomSizeResetsIt) {
    setScale(2);
    auto button = make();
    EXPECT_EQ(*button->hitArea(), (Rectangle{0, 0, 100, 40}));
    // The margin is given in unscaled units and added on every side: 10 at scale 2 is 20 pixels,
    // so 100 x 40 becomes 140 x 80 starting at -20.
    button->setHitMargin(10);
    EXPECT_EQ(*button->hitArea(), (Rectangle{-20, -20, 140, 80}));
    // A custom size replaces the base rectangle in device pixels, without scaling, and the margin
    // drops out of the area although hitMargin() still reports 10.
    button->customSize(200, 80);
    EXPECT_EQ(*button->hitArea(), (Rectangle{0, 0, 200, 80}));
    EXPECT_EQ(button->hitMargin(), 10);
    // Setting the same value must not be skipped as no change, because this is how a caller gets
    // the margin back after a resize: 200 + 2 * 20 = 240 and 80 + 2 * 20 = 120.
    button->setHitMargin(button->hitMargin());
    EXPECT_EQ(*button->hitArea(), (Rectangle{-20, -20, 240, 120}));
}

TEST_F(OButtonTest, ContentWidensTheBaseHitArea) {
    auto label = std::make_shared<OImage>(solid(20, 10, 0xFF0000FF));
    label->setX(110);  // 30 pixels beyond the right edge of the up picture
    auto button = std::make_shared<OButton>(solid(100, 40, 0xFFFF0000), label);
    EXPECT_EQ(*button->hitArea(), (Rectangle{0, 0, 130, 40}));

    auto icon = std::make_shared<OImage>(solid(10, 10, 0xFF00FF00));
    icon->setY(-15);
    // The base area is a union of bounds: the icon starts at -15, so the top moves up and the
    // height becomes 15 + 40 = 55, while the width of 130 stays from the label.
    button->addObjectAt(icon, 1);
    EXPECT_EQ(button->contents()->getChildIndex(icon.get()), 1);
    EXPECT_EQ(*button->hitArea(), (Rectangle{0, -15, 130, 55}));
    // Later moves and removals do not change it.
    icon->setY(100);
    button->removeObject(icon.get());
    EXPECT_EQ(*button->hitArea(), (Rectangle{0, -15, 130, 55}));
}

TEST_F(OButtonTest, TouchesHitTheButtonNeverItsContent) {
    setScale(2);
    auto window = std::make_shared<TapLog>();
    // A quad behind everything catches the taps that miss the button, so a miss shows up as a
    // definite target and not as a missing event.
    auto below = std::make_shared<platform::display::Quad>(400, 400);
    window->addChild(below);
    auto button = make();
    button->setX(100);
    button->setY(100);
    button->setHitMargin(10);
    auto icon = std::make_shared<OImage>(solid(10, 10, 0xFF00FF00));
    icon->setName("icon");
    icon->setX(40);
    button->addObject(icon);
    EXPECT_EQ(button->getObjectByName("icon"), icon);
    window->addChild(button);
    root->addChild(window);

    // The button sits at 100,100 and its area starts at -20 with 140 x 80, so it covers 80 to 220
    // across and 80 to 160 down. The left edge at 80 belongs to it and the right edge at 220 does
    // not.
    struct Case {
        const char* what;
        double x, y;
        bool hitsButton;
    } cases[] = {
        {"on the icon", 145, 105, true},
        {"in the margin, outside every picture", 85, 90, true},
        {"on the left edge of the margin", 80, 80, true},
        {"on the right edge of the margin", 220, 110, false},
        {"beyond the margin", 70, 110, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a tap that reaches nobody cannot pass on the target left by
        // the case before.
        window->target = nullptr;
        tapAt(c.x, c.y);
        // The two pointers differ in type, so both go through void*. The comparison then relies on
        // the dispatcher base lying at the start of each object.
        EXPECT_EQ(window->target, c.hitsButton ? static_cast<void*>(button.get()) : static_cast<void*>(below.get()));
    }

    // Disabled and hidden buttons let the tap fall through to the quad, even at a point that lies
    // on the icon.
    button->setEnabled(false);
    tapAt(145, 105);
    EXPECT_EQ(window->target, below.get());
    button->setEnabled(true);
    button->setVisible(false);
    tapAt(145, 105);
    EXPECT_EQ(window->target, below.get());
    button->setVisible(true);
    button->dispose();
    // The point is inside the 100 x 40 picture, so the null comes from the dispose and not from a
    // miss.
    EXPECT_EQ(button->hitTest({10, 10}), nullptr);
}

TEST_F(OButtonTest, OffsetsEndInTheUpState) {
    auto button = make();
    button->setState(ButtonState::DOWN);
    // Changing an offset puts the button back into the up state, even when it was held down before
    // the call.
    button->setDownOffset(2, 3);
    EXPECT_EQ(button->state(), ButtonState::UP);
    // The button is up by now, so the new up offset moves the contents at once.
    button->setUpOffset(-1, 4);
    EXPECT_DOUBLE_EQ(button->contents()->x(), -1);
    EXPECT_DOUBLE_EQ(button->contents()->y(), 4);
    EXPECT_THROW(ButtonState(), engine::errors::AbstractClassError);
}

TEST_F(OButtonTest, TextGoesToTheLabelObjectOnceConstructed) {
    auto label = std::make_shared<OTextField>(100, 40, "Play");
    auto button = std::make_shared<OButton>(solid(100, 40, 0xFFFF0000), label);
    button->setText("Go");
    EXPECT_EQ(label->text(), "Go");
    EXPECT_EQ(button->text(), "Go");
    // The qualified call skips the override and reads the base class's own text, which stays empty
    // because the label object holds the text.
    EXPECT_EQ(button->Button::text(), "");

    // With a plain string in place of a label object, text() and setText() work through the same
    // calls.
    auto plain = std::make_shared<OButton>(solid(100, 40, 0xFFFF0000), "Play");
    EXPECT_EQ(plain->text(), "Play");
    plain->setText("Go");
    EXPECT_EQ(plain->text(), "Go");
}

TEST_F(OButtonTest, CloneBorrowsTexturesAndCopiesOnlyWhatItShould) {
    auto label = std::make_shared<OTextField>(100, 40, "Play");
    auto source = std::make_shared<OButton>(solid(100, 40, 0xFFFF0000), label, solid(100, 40, 0xFF00FF00));
    source->customSize(120, 50);
    source->setHitMargin(5);
    source->setName("btn");
    // Changed after construction, so the copy reveals its source of text: it shows the
    // constructor's "Play", not the current one.
    label->setText("Changed");

    auto copy = source->clone();
    EXPECT_EQ(copy->upState(), source->upState());
    EXPECT_EQ(copy->downState(), source->downState());
    EXPECT_EQ(copy->customSizeValue(), source->customSizeValue());
    // The margin is not copied, so the copy's area is the bare custom size of 120 x 50 without the
    // 5 units around it.
    EXPECT_EQ(copy->hitMargin(), 0);
    EXPECT_EQ(*copy->hitArea(), (Rectangle{0, 0, 120, 50}));
    EXPECT_EQ(copy->name(), "");
    ASSERT_NE(copy->label().object, nullptr);
    // The label is a new object; a shared one could have just one parent and would follow the text
    // of both buttons.
    EXPECT_NE(copy->label().object, label);
    EXPECT_EQ(copy->text(), "Play");

    // Disposing the clone leaves the source's textures alive.
    copy->dispose();
    EXPECT_FALSE(source->upState()->isDisposed());
    EXPECT_FALSE(source->downState()->isDisposed());
}

TEST_F(OButtonTest, ACloneThatOutlivesItsSourceStillDraws) {
    std::shared_ptr<OButton> copy;
    {
        auto source = std::make_shared<OButton>(solid(30, 30, 0xFF0000FF));
        copy = source->clone();
        // The source is disposed here and destroyed at the end of the block, so the copy has to
        // keep the picture's texture alive by itself until the pixel is read.
        source->dispose();
    }
    root->addChild(copy);
    EXPECT_EQ(pixelAt(15, 15), 0xFF0000FFu);
}

}  // namespace
