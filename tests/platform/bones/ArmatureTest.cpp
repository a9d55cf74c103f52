/*
 * Checks how an armature built from the hero skeleton behaves as a scene object: its structure,
 * its pose, the order in which its slots are drawn, the events it sends and what is left after
 * disposal. The tests get their armature from a factory and move time by hand with advanceTime, in
 * seconds, so results do not depend on a clock. At the skeleton's 10 frames per second a step of
 * 0.1 is one frame. EventLog collects what is dispatched during those steps, and one test draws
 * through the fixture's renderer to compare real pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "BonesFixture.h"
#include "platform/bones/ArmatureDisplay.h"
#include "platform/display/Framework.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "tests/support/TestEnvironment.h"

using namespace platform::bones;
using platform::display::DisplayObject;
using platform::display::Image;

using ArmatureTest = BonesFixture;

namespace {

// Reads the display list, not the slot list, so a test can tell whether a new slot order has
// reached the drawn children. The index must be below numChildren, as the result is dereferenced
// unchecked.
std::string childName(const Armature& a, int i) { return a.display()->getChildAt(i)->name(); }

}  // namespace

TEST_F(ArmatureTest, BuildsAnArmatureByNameInItsRestPose) {
    auto factory = heroFactory();
    // An unknown armature name and an unknown skeleton name both give null instead of throwing.
    EXPECT_EQ(factory->buildArmature("ghost"), nullptr);
    EXPECT_EQ(factory->buildArmature("hero", "ghost"), nullptr);
    auto armature = factory->buildArmature("hero");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->name(), "hero");
    EXPECT_EQ(armature->display()->armature(), armature);

    // The XML lists the arm before the body, yet the body comes first here, because a bone's
    // parent has to exist before the bone can be attached to it.
    ASSERT_EQ(armature->getBones().size(), 2u);
    EXPECT_EQ(armature->getBones()[0]->name(), "body");
    EXPECT_EQ(armature->getBones()[1]->parent(), armature->getBones()[0]);
    // Slots and their images in z order.
    ASSERT_EQ(armature->getSlots().size(), 2u);
    EXPECT_EQ(armature->getSlots()[0]->name(), "bodySkin");
    ASSERT_EQ(armature->display()->numChildren(), 2);
    EXPECT_EQ(childName(*armature, 0), "bodySkin");
    EXPECT_EQ(childName(*armature, 1), "armSkin");

    // The arm hangs 5 right of the body at (100, 50); pivots are subtracted.
    auto arm = armature->getSlot("armSkin")->display();
    auto body = armature->getSlot("bodySkin")->display();
    ASSERT_TRUE(arm && body);
    // The arm bone is at 100 + 5 = 105, 50 and its pivot is (0, 5), so the 20 x 10 image starts at
    // (105, 45). For the body the pivot (10, 10) moves (100, 50) to (90, 40).
    EXPECT_EQ(arm->bounds(), (platform::display::Rectangle{105, 45, 20, 10}));
    EXPECT_EQ(body->bounds(), (platform::display::Rectangle{90, 40, 20, 20}));

    // The texture scale sizes the images of armatures built afterwards.
    factory->setTextureScale(0.5);
    auto small = factory->buildArmature("hero");
    // With scale 0.5 the 20 x 10 region becomes 10 x 5, while the corner stays at (105, 45): bone
    // positions and pivots are not scaled.
    EXPECT_EQ(small->getSlot("armSkin")->display()->bounds(), (platform::display::Rectangle{105, 45, 10, 5}));
    EXPECT_EQ(arm->bounds().width, 20);
}

TEST_F(ArmatureTest, SlotWithoutItsRegionHasNoDisplay) {
    Factory factory;
    factory.addSkeletonData(SkeletonParser::parse(
        R"(<skeleton name="s"><armature name="a"><slot name="ghost" region="missing"/></armature></skeleton>)"));
    // The atlas is present but has no region called missing, so the lookup of the image fails
    // rather than that of the atlas. The slot itself must survive, since code may still ask for it
    // by name.
    factory.addTextureAtlas(TextureAtlas::create(heroTexture(), kHeroAtlasXml), "s");
    auto armature = factory.buildArmature("a");
    ASSERT_NE(armature, nullptr);
    ASSERT_NE(armature->getSlot("ghost"), nullptr);
    EXPECT_EQ(armature->getSlot("ghost")->display(), nullptr);
    EXPECT_EQ(armature->display()->numChildren(), 0);
}

TEST_F(ArmatureTest, FindsRemovesAndAddsBonesAndSlots) {
    auto armature = heroFactory()->buildArmature("hero");
    auto armSkin = armature->getSlot("armSkin");
    const DisplayObject* armImage = armSkin->display().get();
    EXPECT_EQ(armature->getSlotByDisplay(armImage), armSkin);
    EXPECT_EQ(armature->getBoneByDisplay(armImage), armature->getBone("arm"));
    EXPECT_EQ(armature->getBone("arm")->display().get(), armImage);
    // The armature's own container is a display object too, but it belongs to no slot, so the
    // lookup gives null.
    EXPECT_EQ(armature->getSlotByDisplay(armature->display().get()), nullptr);

    armature->removeSlotByName("armSkin");
    EXPECT_EQ(armature->getSlot("armSkin"), nullptr);
    // Removal also clears the slot's link back to its armature; the slot stays usable for whoever
    // still holds it.
    EXPECT_EQ(armSkin->armature(), nullptr);
    EXPECT_EQ(armature->display()->numChildren(), 1);

    // A new bone follows its parent; a slot on it shows its display.
    auto hand = std::make_shared<Bone>("hand");
    hand->setOrigin({20, 0, 0, 1, 1});
    armature->addBone(hand, "arm");
    auto glove = std::make_shared<Slot>("glove", std::make_shared<Image>(heroTexture()));
    glove->setZOrder(9);
    armature->addObject(glove, "hand");
    // A step of zero seconds brings the pose up to date without playing time on. The hand lands at
    // 100 + 5 + 20 = 125, and z 9 puts the glove above the body's z 1, as child 1.
    armature->advanceTime(0);
    EXPECT_EQ(hand->globalMatrix().tx, 125);
    EXPECT_EQ(glove->display()->x(), 125);
    EXPECT_EQ(armature->display()->getChildAt(1), glove->display());

    EXPECT_THROW(armature->addObject(nullptr), std::invalid_argument);
    EXPECT_THROW(armature->addBone(std::make_shared<Bone>("x"), "ghost"), std::invalid_argument);
    // The hand hangs below the body through the arm, so making it the body's parent would close a
    // loop and leave no root to start the pose from.
    EXPECT_THROW(armature->addBone(armature->getBone("body"), "hand"), std::invalid_argument);

    // A bone leaves with everything below it and comes back whole.
    auto body = armature->getBone("body");
    armature->removeBone(body);
    EXPECT_TRUE(armature->getBones().empty());
    EXPECT_TRUE(armature->getSlots().empty());
    EXPECT_EQ(armature->display()->numChildren(), 0);
    armature->addBone(body);
    // The three bones are body, arm and hand. The two slots are bodySkin and glove, because
    // armSkin was removed on its own earlier.
    EXPECT_EQ(armature->getBones().size(), 3u);
    EXPECT_EQ(armature->getSlots().size(), 2u);
    EXPECT_EQ(armature->display()->numChildren(), 2);
}

TEST_F(ArmatureTest, AnimatedZOrderResortsTheSlots) {
    auto armature = heroFactory()->buildArmature("hero");
    EventLog log;
    log.listen(*armature);
    armature->animation().gotoAndPlay("walk", 0);
    // Frame 1 is still inside the first keyframe, which has no z offset, so the order is unchanged
    // and no event may be sent.
    armature->advanceTime(0.1);
    EXPECT_EQ(childName(*armature, 1), "armSkin");
    EXPECT_EQ(log.count(BonesEvent::Z_ORDER_UPDATED), 0);

    // From frame 4 the body's slot is raised by 5, above the arm.
    armature->advanceTime(0.4);
    // The time is now 0.5 s, frame 5. The rest z of 1 plus the offset of 5 gives 6, which beats
    // the arm's 2.
    EXPECT_DOUBLE_EQ(armature->getSlot("bodySkin")->currentZOrder(), 6);
    EXPECT_EQ(childName(*armature, 1), "bodySkin");
    EXPECT_EQ(armature->getSlots()[1]->name(), "bodySkin");
    EXPECT_EQ(log.count(BonesEvent::Z_ORDER_UPDATED), 1);
    // The next loop starts back in the rest order.
    armature->advanceTime(0.4);
    EXPECT_EQ(childName(*armature, 1), "armSkin");
    EXPECT_EQ(log.count(BonesEvent::Z_ORDER_UPDATED), 2);

    // Without display control the animation leaves the order alone.
    auto other = heroFactory()->buildArmature("hero");
    other->animation().gotoAndPlay("walk", 0, -1, 0, 0, {}, FadeOutMode::SameLayerAndGroup, false);
    other->advanceTime(0.5);
    EXPECT_EQ(childName(*other, 1), "armSkin");

    // A z order set by hand takes effect at once through updateSlotsZOrder.
    EventLog otherLog;
    otherLog.listen(*other);
    other->getSlot("bodySkin")->setZOrder(10);
    other->updateSlotsZOrder();
    EXPECT_EQ(childName(*other, 1), "bodySkin");
    EXPECT_EQ(otherLog.count(BonesEvent::Z_ORDER_UPDATED), 1);
}

TEST_F(ArmatureTest, DrawsSlotsInZOrder) {
    platform::display::Framework framework(nullptr, sRenderer);
    framework.start();
    auto armature = heroFactory()->buildArmature("hero");
    framework.stage().addChild(armature->display());

    // Rest pose: the red arm overlaps the blue body and lies above it.
    auto rest = framework.stage().capture();
    // In x the body covers 90 to 110 and the arm 105 to 125. The three samples therefore hit the
    // body alone, the overlap, and the arm alone.
    EXPECT_EQ(rest.getPixel(95, 50), 0xFF0000FFu);
    EXPECT_EQ(rest.getPixel(107, 50), 0xFFFF0000u);
    EXPECT_EQ(rest.getPixel(120, 50), 0xFFFF0000u);

    // Half a step in: the body has moved 20 right, doubled its width and
    // risen above the arm.
    armature->animation().gotoAndPlay("walk", 0);
    armature->advanceTime(0.5);
    auto walking = framework.stage().capture();
    walking.savePng(kestrune::test::outputDir() + "/bones_walk.png");
    // The body is now at (120, 42) and spans x 100 to 140; the arm starts at 120 + 2 * 5 = 130.
    // Pixel 135 lies in the overlap and shows the body on top. Pixel 160 is red only if the arm
    // inherits the doubled width, reaching 170 instead of 150.
    EXPECT_EQ(walking.getPixel(135, 42), 0xFF0000FFu);
    EXPECT_EQ(walking.getPixel(160, 42), 0xFFFF0000u);
    EXPECT_NE(walking.getPixel(95, 50), 0xFF0000FFu);
    armature->dispose();
}

TEST_F(ArmatureTest, DisposeDetachesAndStopsEverything) {
    auto armature = heroFactory()->buildArmature("hero");
    auto holder = std::make_shared<platform::display::Sprite>();
    holder->addChild(armature->display());
    EventLog log;
    log.listen(*armature);
    armature->animation().gotoAndPlay("wave");
    armature->dispose();
    // A second call must do no harm, since an owner and a listener may both dispose the same
    // armature.
    armature->dispose();
    EXPECT_TRUE(armature->isDisposed());
    EXPECT_EQ(armature->display()->parent(), nullptr);
    EXPECT_TRUE(armature->getBones().empty());
    armature->advanceTime(1);
    // The log is empty although an animation was started, so gotoAndPlay itself dispatches none of
    // the logged events; they wait for advanceTime, which does nothing after disposal.
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(armature->animation().gotoAndPlay("wave"), nullptr);
}

TEST_F(ArmatureTest, ListenerMayDisposeTheArmatureDuringEvents) {
    auto armature = heroFactory()->buildArmature("hero");
    EventLog log;
    log.listen(*armature);
    // The lambda captures by reference, so the listener does not share ownership of the armature
    // that stores it.
    armature->addEventListener(BonesEvent::START,
                               engine::events::Listener(this, "dispose", [&armature] { armature->dispose(); }));
    armature->animation().gotoAndPlay("wave");
    // Two seconds would cover the whole one-second animation, with its frame event at 0.5 s and
    // its completion. Disposal at START has to cut off the rest of the step already under way.
    armature->advanceTime(2);
    EXPECT_TRUE(armature->isDisposed());
    EXPECT_EQ(log.count(BonesEvent::COMPLETE), 0);
    EXPECT_EQ(log.count(BonesEvent::ANIMATION_FRAME_EVENT), 0);
}

TEST_F(ArmatureTest, ListenerMayStartTheNextAnimationOnComplete) {
    auto armature = heroFactory()->buildArmature("hero");
    armature->addEventListener(BonesEvent::COMPLETE, engine::events::Listener(this, "next", [&armature](BonesEvent& e) {
                                   if (e.movementID() == "wave") armature->animation().gotoAndPlay("walk", 0);
                               }));
    armature->animation().gotoAndPlay("wave");
    // Ten frames at 10 per second end exactly at 1 s, so COMPLETE fires inside this call and the
    // listener replaces the animation while it is being advanced.
    armature->advanceTime(1);
    EXPECT_EQ(armature->animation().movementID(), "walk");
    armature->advanceTime(0.4);
    // After 0.4 s walk is at frame 4, where the second keyframe sets x to 20. The tween holds the
    // offset from the rest pose, so it is 20 and not 120.
    EXPECT_NEAR(armature->getBone("body")->tween().x, 20, 1e-9);
    // The finished wave must not linger beside walk as a second state.
    EXPECT_EQ(armature->animation().states().size(), 1u);
}
