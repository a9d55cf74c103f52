/*
 * Covers what a sprite adds to a plain container: a name taken from its class, an active flag
 * handed down to children, native children placed on an overlay, and taps passed to onTap. Native
 * children do not hang below the sprite but in an overlay container shared by all sprites of the
 * same class, found by a name built from the class. That is why hiding or emptying one sprite can
 * affect another, and why these tests use two windows of one class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HeadlessDisplay.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/events/OTouchEvent.h"
#include "platform/display/NativeLayer.h"
#include "platform/display/NativeSprite.h"

namespace kestrune::test::windows {

// A window-like sprite of its own class, remembering its taps.
class TapWindow : public engine::display::OSprite {
    // Supplies the qualified class name that toString() prints and from which the overlay
    // container gets its name.
    O_CLASS(kestrune::test::windows, TapWindow)

public:
    void onTap(engine::events::OTouchEvent& event) override { lastTarget = event.target(); }
    engine::events::OEventDispatcher* lastTarget = nullptr;
};

}  // namespace kestrune::test::windows

namespace {

using namespace engine::display;
using kestrune::test::HeadlessDisplay;
using kestrune::test::windows::TapWindow;
using platform::display::NativeSprite;

using OSpriteTest = HeadlessDisplay;

TEST_F(OSpriteTest, NamesComeFromTheQualifiedClassName) {
    EXPECT_EQ(OSprite().toString(), "[object engine::display::OSprite]");
    auto window = std::make_shared<TapWindow>();
    EXPECT_EQ(window->toString(), "[object kestrune::test::windows::TapWindow]");
    // The overlay name is the qualified class name with each "::" taken out.
    EXPECT_EQ(window->overlayName(), "kestrunetestwindowsTapWindow");
}

TEST_F(OSpriteTest, ActiveRunsDownToSpritesAndFrameAnimations) {
    auto top = std::make_shared<OSprite>();
    auto middle = std::make_shared<OSprite>();
    auto leaf = std::make_shared<OSprite>();
    auto animation = std::make_shared<OFrameAnimation>(OFrameAnimation::Bitmaps{solid(2, 2, 0xFFFFFFFF)}, 10);
    auto image = std::make_shared<OImage>(solid(2, 2, 0xFFFFFFFF));
    middle->addChild(leaf);
    middle->addChild(animation);
    middle->addChild(image);
    top->addChild(middle);
    root->addChild(top);
    // Asserted first, because the later check that the animation left the juggler means nothing
    // unless it was in it.
    ASSERT_TRUE(juggler->contains(animation));

    // The flag travels through middle to the leaf and the animation, which leaves the juggler.
    // Images have no such flag and stay visible.
    top->setActive(false);
    EXPECT_FALSE(middle->active());
    EXPECT_FALSE(leaf->active());
    EXPECT_FALSE(juggler->contains(animation));
    EXPECT_TRUE(image->visible());

    // A sprite added later takes the container's flag.
    auto later = std::make_shared<OSprite>();
    top->addChildAt(later, 0);
    EXPECT_FALSE(later->active());

    // Setting the current value again leaves the children alone.
    leaf->setActive(true);
    // The top sprite is already inactive, so this call ends without touching the children; a call
    // that ran down again would switch the leaf off.
    top->setActive(false);
    EXPECT_TRUE(leaf->active());

    top->setActive(true);
    EXPECT_TRUE(later->active());
    // Still on stage, the animation rejoins the juggler as soon as the flag comes back.
    EXPECT_TRUE(juggler->contains(animation));
}

TEST_F(OSpriteTest, NativeChildrenShareOneOverlayContainerPerClass) {
    // Set before the first native child is added, as the container takes its position when it is
    // made: the root's offset of 150 becomes its y.
    engine::display::DisplayHost::setRootPositionSource([] { return platform::display::Point{0, 150}; });
    auto& overlay = framework->nativeOverlay();
    auto first = std::make_shared<TapWindow>();
    auto second = std::make_shared<TapWindow>();
    auto a = std::make_shared<NativeSprite>();
    auto b = std::make_shared<NativeSprite>();

    first->addChildInternal(a);
    second->addChildInternal(b);
    // Two windows, two native children, one container: the second window finds the one the first
    // has created.
    ASSERT_EQ(overlay.numChildren(), 1);
    auto container = overlay.getChildByName("kestrunetestwindowsTapWindow");
    ASSERT_NE(container, nullptr);
    EXPECT_DOUBLE_EQ(container->y(), 150);
    EXPECT_EQ(a->parent(), container.get());
    EXPECT_EQ(b->parent(), container.get());
    EXPECT_TRUE(first->containsInternal(b.get()));
    // A plain sprite has another class name and so looks for another container, which does not
    // hold this child.
    EXPECT_FALSE(OSprite().containsInternal(a.get()));

    // Inactive on one instance hides the native children of the whole class.
    second->setActive(false);
    EXPECT_FALSE(container->visible());
    second->setActive(true);
    EXPECT_TRUE(container->visible());

    first->removeChildInternal(a.get());
    // The container stays while the second window's child is in it and goes with the last one, so
    // no empty containers gather on the overlay.
    EXPECT_EQ(overlay.numChildren(), 1);
    second->removeChildInternal(b.get());
    EXPECT_EQ(overlay.numChildren(), 0);
    EXPECT_FALSE(first->containsInternal(b.get()));

    // GPU children go to the sprite itself.
    auto image = std::make_shared<OImage>(solid(2, 2, 0xFFFFFFFF));
    first->addChildInternal(image);
    EXPECT_TRUE(first->containsInternal(image.get()));
    first->removeChildInternal(image.get());
    EXPECT_EQ(image->parent(), nullptr);
}

TEST_F(OSpriteTest, TapsOfDescendantsReachOnTapUntilDispose) {
    auto window = std::make_shared<TapWindow>();
    auto image = std::make_shared<OImage>(solid(40, 40, 0xFFFFFFFF));
    image->setX(100);
    image->setY(100);
    window->addChild(image);
    root->addChild(window);

    // The point lies inside the image, which covers 100 to 140 both ways. The event names the
    // image as its target and reaches the window by bubbling.
    tapAt(120, 120);
    EXPECT_EQ(window->lastTarget, image.get());

    window->dispose();
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_EQ(window->numChildren(), 0);
    window->lastTarget = nullptr;
    auto fresh = std::make_shared<OImage>(solid(40, 40, 0xFFFFFFFF));
    fresh->setX(100);
    fresh->setY(100);
    // A disposed sprite still accepts children and a place on the root. What is gone is its link
    // to onTap, so the same tap at the same place leaves lastTarget null.
    window->addChild(fresh);
    root->addChild(window);
    tapAt(120, 120);
    EXPECT_EQ(window->lastTarget, nullptr);
}

}  // namespace
