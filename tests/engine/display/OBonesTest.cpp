/*
 * Plays a small two-bone armature through OBones and checks when it sits on the juggler, which
 * events it passes on and what a clone shares with its source. The fixture parses the skeleton and
 * atlas into one Factory, from which each test creates its objects. A test then puts the object on
 * the root, starts an animation with playFrom and moves time with advance(), reading the pose back
 * in degrees through rotation(). Sounds go to a fake audio backend that the test can question
 * afterwards.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/OBones.h"
#include "engine/display/OBonesEvent.h"
#include "engine/display/OSprite.h"
#include "engine/media/OSoundManager.h"
#include "platform/audio/Audio.h"
#include "platform/bones/AnimationState.h"
#include "platform/bones/Armature.h"
#include "platform/bones/ArmatureDisplay.h"
#include "platform/bones/Bone.h"
#include "platform/bones/Factory.h"
#include "platform/bones/SkeletonParser.h"
#include "platform/bones/TextureAtlas.h"
#include "platform/display/Texture.h"
#include "tests/engine/display/HeadlessDisplay.h"
#include "tests/engine/media/FakeAudio.h"

using engine::display::OBones;
using engine::display::OBonesEvent;
using engine::display::OSprite;
using engine::events::Listener;
using engine::media::OSoundManager;

namespace {

// One play of "open" lasts a second: the lid turns to -90 degrees, with a
// label and a sound half way and a bone label on the lid at 0.5 s. "spin"
// turns the base 120 degrees a second, for ever.
const char* kSkeleton = R"(<skeleton name="undefined" frameRate="10">
  <armature name="undefined">
    <bone name="base"/>
    <bone name="lid" parent="base" y="-10"/>
    <slot name="baseSkin" bone="base" region="base" z="0"/>
    <slot name="lidSkin" bone="lid" region="lid" z="1"/>
    <animation name="open" loop="1">
      <frame duration="5"/>
      <frame duration="5" event="opened" sound="OpenChest"/>
      <timeline bone="lid">
        <frame duration="5" rotation="0"/>
        <frame duration="5" rotation="-45" event="lidUp"/>
        <frame duration="0" rotation="-90"/>
      </timeline>
    </animation>
    <animation name="spin" loop="0">
      <timeline bone="base">
        <frame duration="10" rotation="0"/>
        <frame duration="0" rotation="120"/>
      </timeline>
    </animation>
  </armature>
</skeleton>)";

// The names match the region attributes of the slots, and the rectangles match the two areas
// painted in SetUp: a red 20 x 20 square and a blue 20 x 10 strip to its right.
const char* kAtlas = R"(<TextureAtlas imagePath="a.png" width="40" height="20">
  <SubTexture name="base" x="0" y="0" width="20" height="20"/>
  <SubTexture name="lid" x="20" y="0" width="20" height="10"/>
</TextureAtlas>)";

// What is kept of one event. An event without a label is stored with an empty string, so hasLabel
// is needed to tell it from one whose label is empty. An empty bone means that the event named
// none.
struct Seen {
    std::string type, movement, label, bone;
    bool hasLabel;
};

class OBonesTest : public kestrune::test::HeadlessDisplay {
protected:
    // The base class goes first, as it supplies the display, the root and the juggler. The
    // assertions print the error text that the parser or the atlas left behind.
    void SetUp() override {
        HeadlessDisplay::SetUp();
        platform::audio::Audio::setBackend(audio);
        OSoundManager::reset();
        std::string error;
        auto skeleton = platform::bones::SkeletonParser::parse(kSkeleton, &error);
        ASSERT_NE(skeleton, nullptr) << error;
        platform::display::Bitmap picture(40, 20, 0xFFFF0000);
        picture.fillRect(20, 0, 20, 10, 0xFF0000FF);
        auto atlas = platform::bones::TextureAtlas::create(platform::display::Texture::fromBitmap(picture), kAtlas, 1,
                                                           &error);
        ASSERT_NE(atlas, nullptr) << error;
        factory = std::make_shared<platform::bones::Factory>();
        // Skeleton and atlas are registered under one and the same name, which is also the name of
        // the armature; OBones::create is given only the factory.
        factory->addSkeletonData(skeleton, "undefined");
        factory->addTextureAtlas(atlas, "undefined");
    }
    // Runs in the reverse order of SetUp: the sound manager is reset while the fake backend is
    // still in place, and the display goes last.
    void TearDown() override {
        OSoundManager::reset();
        platform::audio::Audio::setBackend(nullptr);
        HeadlessDisplay::TearDown();
    }

    // Adding 0.05 again and again is not exact in binary, so the margin of 1e-9 keeps a rounding
    // error from adding a step. 0.25 seconds gives 5 steps and 2 seconds gives 40.
    void advance(double seconds, double step = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += step) juggler->advanceTime(step);
    }

    // The tween holds radians. A missing bone gives NAN, which fails every EXPECT_NEAR instead of
    // passing for an angle of 0.
    static double rotation(const OBones& bones, const std::string& bone) {
        auto b = bones.getBone(bone);
        return b ? b->tween().rotation * 180 / M_PI : NAN;
    }

    // Subscribes one recording listener per event type. The vector is captured by reference, so it
    // has to outlive the last event sent by these bones.
    void record(OBones& bones, std::vector<Seen>& seen) {
        for (const auto* type : {&OBonesEvent::Z_ORDER_UPDATED, &OBonesEvent::FADE_IN, &OBonesEvent::FADE_OUT,
                                 &OBonesEvent::START, &OBonesEvent::COMPLETE, &OBonesEvent::LOOP_COMPLETE,
                                 &OBonesEvent::FADE_IN_COMPLETE, &OBonesEvent::FADE_OUT_COMPLETE,
                                 &OBonesEvent::ANIMATION_FRAME_EVENT, &OBonesEvent::BONE_FRAME_EVENT})
            bones.addEventListener(*type, Listener(this, "seen", [&seen](OBonesEvent& e) {
                                       seen.push_back({e.type(), e.movementID(), e.frameLabel.value_or(""),
                                                       e.bone ? e.bone->name() : "", e.frameLabel.has_value()});
                                   }));
    }

    std::shared_ptr<fake::Audio> audio = std::make_shared<fake::Audio>();
    std::shared_ptr<platform::bones::Factory> factory;
};

// Being on the juggler takes two conditions, a place on the stage and the enabled state. The test
// changes one at a time and reads the angle to see whether time passed.
TEST_F(OBonesTest, AdvancesOnTheJugglerOnlyOnStageAndEnabled) {
    auto bones = OBones::create(factory);
    ASSERT_NE(bones->armature(), nullptr);
    // Starting an animation off stage is allowed, but does not put the object on the juggler by
    // itself.
    bones->playFrom("spin");
    EXPECT_FALSE(juggler->contains(bones));

    root->addChild(bones);
    EXPECT_TRUE(juggler->contains(bones));
    advance(0.25);
    // The base turns 120 degrees a second, so 0.25 seconds make 30.
    EXPECT_NEAR(rotation(*bones, "base"), 30, 1e-6);

    // Disabled: frozen in place; enabled again: on from there.
    bones->setEnabled(false);
    EXPECT_FALSE(juggler->contains(bones));
    advance(0.25);
    EXPECT_NEAR(rotation(*bones, "base"), 30, 1e-6);
    // Disabling twice and enabling once must resume play, so the calls are not counted.
    bones->setEnabled(false);
    EXPECT_FALSE(juggler->contains(bones));
    bones->setEnabled(true);
    EXPECT_TRUE(juggler->contains(bones));
    advance(0.25);
    // 60 and not 90: the quarter second spent disabled is not made up for.
    EXPECT_NEAR(rotation(*bones, "base"), 60, 1e-6);

    bones->removeFromParent();
    EXPECT_FALSE(juggler->contains(bones));

    // A window that is not active leaves its animations playing.
    auto window = std::make_shared<OSprite>();
    window->addChild(bones);
    root->addChild(window);
    window->setActive(false);
    EXPECT_TRUE(juggler->contains(bones));
    advance(0.25);
    EXPECT_NEAR(rotation(*bones, "base"), 90, 1e-6);

    // Disposed: off the juggler for good.
    bones->dispose();
    EXPECT_FALSE(juggler->contains(bones));
    EXPECT_EQ(bones->armature(), nullptr);
    // Every call from here on meets a disposed object. A direct advance must do no harm, neither
    // the stage nor the enabled state may bring it back to the juggler, and a clone is refused
    // with null.
    bones->advanceTime(0.1);
    root->addChild(bones);
    bones->setEnabled(false);
    bones->setEnabled(true);
    EXPECT_FALSE(juggler->contains(bones));
    EXPECT_EQ(bones->clone(), nullptr);
}

TEST_F(OBonesTest, RelaysArmatureEventsAndPlaysSoundEvents) {
    auto opened = std::make_shared<fake::Sound>(300);
    OSoundManager::addSound("OpenChest", opened);
    auto bones = OBones::create(factory);
    root->addChild(bones);
    std::vector<Seen> seen;
    record(*bones, seen);
    int bubbled = 0;
    // The listener sits on the parent to find out whether COMPLETE bubbles; the count is expected
    // to stay 0.
    root->addEventListener(OBonesEvent::COMPLETE, Listener(this, "bubbled", [&] { ++bubbled; }));

    auto state = bones->playFrom("open", -1, -1, 1);
    ASSERT_NE(state, nullptr);
    // The animation has 10 frames at 10 a second, so it ends after one second. The second one
    // shows that nothing fires again after the end.
    advance(2);

    int completes = 0;
    for (const auto& e : seen) {
        if (e.type == OBonesEvent::COMPLETE) {
            ++completes;
            EXPECT_EQ(e.movement, "open");
        }
        if (e.type == OBonesEvent::ANIMATION_FRAME_EVENT) {
            EXPECT_EQ(e.label, "opened");
            EXPECT_EQ(e.bone, "");
            EXPECT_EQ(e.movement, "open");
        } else if (e.type == OBonesEvent::BONE_FRAME_EVENT) {
            EXPECT_EQ(e.label, "lidUp");
            EXPECT_EQ(e.bone, "lid");
        } else {
            // Animation and z-order events carry neither.
            EXPECT_FALSE(e.hasLabel) << e.type;
            EXPECT_EQ(e.bone, "") << e.type;
        }
    }
    EXPECT_EQ(completes, 1);
    auto count = [&](const std::string& type) {
        int n = 0;
        // The comparison is evaluated before the addition and counts as 0 or 1.
        for (const auto& e : seen) n += e.type == type;
        return n;
    };
    EXPECT_EQ(count(OBonesEvent::ANIMATION_FRAME_EVENT), 1);
    EXPECT_EQ(count(OBonesEvent::BONE_FRAME_EVENT), 1);
    EXPECT_EQ(count(OBonesEvent::START), 1);
    EXPECT_EQ(count("sound"), 0);
    EXPECT_EQ(bubbled, 0);
    EXPECT_TRUE(bones->isComplete());
    // The lid keeps its final pose after the animation has completed.
    EXPECT_NEAR(rotation(*bones, "lid"), -90, 1e-6);
    // The sound id went to the sound manager.
    ASSERT_EQ(audio->of(opened).size(), 1u);
}

// A clone is taken in the middle of a play to show that it copies neither the animation nor the
// position, and that disposing it leaves the source and the factory usable.
TEST_F(OBonesTest, ClonesStartFreshAndShareTheFactory) {
    setScale(2);
    auto source = OBones::create(factory);
    // The design scale is applied to the display of the armature at creation; the clone is checked
    // for the same value below.
    EXPECT_DOUBLE_EQ(source->armature()->display()->scaleX(), 2);
    EXPECT_DOUBLE_EQ(source->armature()->display()->scaleY(), 2);
    root->addChild(source);
    source->setPrX(10);
    source->playFrom("spin");
    advance(0.25);

    auto clone = source->clone();
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->armature(), nullptr);
    // Each object has an armature of its own, so their poses can differ while the data comes from
    // one factory.
    EXPECT_NE(clone->armature(), source->armature());
    EXPECT_EQ(clone->movementID(), "");
    EXPECT_FALSE(clone->isPlaying());
    EXPECT_DOUBLE_EQ(clone->prX(), 0);
    EXPECT_DOUBLE_EQ(clone->armature()->display()->scaleX(), 2);
    EXPECT_EQ(source->movementID(), "spin");
    EXPECT_TRUE(source->isPlaying());

    root->addChild(clone);
    clone->playFrom("open", -1, -1, 1);
    advance(0.25);
    // The source went on from 30 to 60 degrees. The base of the clone stays at 0 because "open"
    // has a timeline for the lid alone.
    EXPECT_NEAR(rotation(*source, "base"), 60, 1e-6);
    EXPECT_NEAR(rotation(*clone, "base"), 0, 1e-6);

    clone->dispose();
    advance(0.25);
    // Disposing the clone must not stop the source, which turns another 30 degrees, nor empty the
    // factory, from which a further clone can still be built.
    EXPECT_NEAR(rotation(*source, "base"), 90, 1e-6);
    auto another = source->clone();
    ASSERT_NE(another, nullptr);
    EXPECT_NE(another->armature(), nullptr);
    EXPECT_TRUE(another->hasAnimation("open"));
}

}  // namespace
