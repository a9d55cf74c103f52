/*
 * Drives an armature through its animations by calling advanceTime with chosen steps, then checks
 * bone poses and logged events. gotoAndPlay starts a state and returns it, and advanceTime moves
 * the play heads and fades and mixes the active states into the bones' tween values. Many expected
 * numbers rest on two animations: the wave, which turns the arm and plays once, and the walk,
 * which moves and scales the body and loops. A step is a span of seconds, not a point in time, so
 * successive calls add up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BonesFixture.h"
#include "platform/display/DisplayObject.h"

using namespace platform::bones;

namespace {

// Passed as the loop count, NaN asks for the animation's own number of plays.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds a new armature for each test, so no play state carries over. The log is attached before
// anything plays and therefore catches the first fade-in events too.
class AnimationTest : public BonesFixture {
protected:
    void SetUp() override {
        BonesFixture::SetUp();
        factory = heroFactory();
        armature = factory->buildArmature("hero");
        ASSERT_NE(armature, nullptr);
        log.listen(*armature);
    }
    Animation& animation() { return armature->animation(); }
    const Bone& bone(const std::string& name) { return *armature->getBone(name); }
    double armDegrees() { return degrees(bone("arm").tween().rotation); }

    std::unique_ptr<Factory> factory;
    std::shared_ptr<Armature> armature;
    EventLog log;
};

}  // namespace

TEST_F(AnimationTest, PosesBonesAtAndBetweenKeyFrames) {
    animation().gotoAndPlay("wave");
    // Linear: the arm turns 90 degrees over the second, then holds.
    const std::vector<std::pair<double, double>> wave = {{0, 0}, {0.25, 22.5}, {0.5, 45}, {1, 90}, {1.5, 90}};
    double now = 0;
    for (auto [time, deg] : wave) {
        // The table holds absolute times, so each step is the difference from the entry before.
        // The first step is 0 and only applies the opening pose.
        armature->advanceTime(time - now);
        now = time;
        EXPECT_NEAR(armDegrees(), deg, 1e-9) << time;
        const auto& m = bone("arm").globalMatrix();
        // The global matrix must agree with the tween: its b is the sine of the arm's angle, while
        // tx stays put because turning a bone does not move its origin.
        EXPECT_NEAR(m.b, std::sin(deg * kPi / 180), 1e-9) << time;
        EXPECT_NEAR(m.tx, 105, 1e-9);
    }

    // Eased to frame 4, then held (tween "none") with the new scale; the
    // child bone follows its scaled parent.
    animation().gotoAndPlay("walk", 0);
    armature->advanceTime(0.2);
    // At 0.2 s the eased progress is 0.25, so x is 20 * 0.25 = 5 and the scale, on its way from 1
    // to 2, is 1.25.
    EXPECT_NEAR(bone("body").tween().x, 20 * 0.25, 1e-9);
    EXPECT_NEAR(bone("body").tween().y, -8 * 0.25, 1e-9);
    EXPECT_NEAR(bone("body").tween().scaleX, 1.25, 1e-9);
    armature->advanceTime(0.4);
    EXPECT_NEAR(bone("body").tween().x, 20, 1e-9);
    EXPECT_NEAR(bone("body").tween().scaleX, 2, 1e-9);
    EXPECT_NEAR(bone("body").globalMatrix().tx, 120, 1e-9);
    // At rest the arm sits 5 to the right of the body (105 against 100). The body's scale of 2
    // makes that 10, which puts the arm at 120 + 10 = 130.
    EXPECT_NEAR(bone("arm").globalMatrix().tx, 130, 1e-9);
    EXPECT_NEAR(bone("arm").globalMatrix().ty, 42, 1e-9);
    // The arm's walk frames carry no rotation.
    EXPECT_NEAR(armDegrees(), 0, 1e-9);
}

TEST_F(AnimationTest, TweenDurationAndSpeedSettings) {
    // Without tweening a key frame's pose holds until the next one, so x is still 0 at 0.2 s and
    // exactly 20 at 0.5 s, with nothing in between.
    animation().setTweenEnabled(false);
    animation().gotoAndPlay("walk", 0);
    armature->advanceTime(0.2);
    EXPECT_EQ(bone("body").tween().x, 0);
    armature->advanceTime(0.3);
    EXPECT_EQ(bone("body").tween().x, 20);
    animation().setTweenEnabled(true);

    // Two seconds for one play of the one-second wave.
    animation().gotoAndPlay("wave", 0, 2);
    armature->advanceTime(1);
    EXPECT_NEAR(armDegrees(), 45, 1e-9);

    animation().gotoAndPlay("wave", 0);
    // The two time scales multiply. At 2, a step of 0.25 s plays 0.5 s of the wave and gives 45
    // degrees. With the state's own 0.5 the product is 1, so the next 0.25 s adds 22.5.
    animation().setTimeScale(2);
    armature->advanceTime(0.25);
    EXPECT_NEAR(armDegrees(), 45, 1e-9);
    animation().lastAnimationState()->setTimeScale(0.5);
    armature->advanceTime(0.25);
    EXPECT_NEAR(armDegrees(), 67.5, 1e-9);
    // A negative scale is clamped to 0, so playback can be halted this way but not reversed.
    animation().setTimeScale(-1);
    EXPECT_EQ(animation().timeScale(), 0);
}

TEST_F(AnimationTest, LoopCounts) {
    struct Case {
        const char* animation;
        double loop, step;
        int steps, completes, loopCompletes;
    };
    // A count of n plays sends n - 1 loopComplete events and one complete, so 3 plays give 2 and
    // 1. A count of 0 never completes and sends only loopComplete: 20 steps of 0.25 s make 5 s,
    // which is 5 plays of the one-second wave.
    const std::vector<Case> cases = {
        {"wave", 1, 0.3, 10, 1, 0},      // once, then "complete"
        {"wave", kNaN, 0.3, 10, 1, 0},   // the animation's own: once
        {"wave", 3, 0.25, 20, 1, 2},
        {"wave", 3, 1000, 1, 1, 2},      // every play of one long step
        {"wave", 0, 0.25, 20, 0, 5},     // endless
        {"walk", kNaN, 0.1, 20, 0, 2},   // the animation's own: endless
    };
    for (const auto& c : cases) {
        // A separate armature for each case keeps the event counts and play state of one case out
        // of the next.
        auto a = factory->buildArmature("hero");
        EventLog events;
        events.listen(*a);
        auto state = a->animation().gotoAndPlay(c.animation, 0, -1, c.loop);
        ASSERT_NE(state, nullptr);
        for (int i = 0; i < c.steps; ++i) a->advanceTime(c.step);
        SCOPED_TRACE(std::string(c.animation) + " loop " + std::to_string(c.loop));
        EXPECT_EQ(events.count(BonesEvent::START), 1);
        EXPECT_EQ(events.count(BonesEvent::COMPLETE), c.completes);
        EXPECT_EQ(events.count(BonesEvent::LOOP_COMPLETE), c.loopCompletes);
        EXPECT_EQ(a->animation().isComplete(), c.completes == 1);
        EXPECT_EQ(a->animation().isPlaying(), c.completes == 0);
        if (c.completes) {
            EXPECT_EQ(state->currentPlayTimes(), state->playTimes());
        }
    }

    // A huge step of an endless animation counts its plays without sending
    // an event for each.
    animation().gotoAndPlay("wave", 0, -1, 0);
    // A billion seconds of a one-second wave are a billion plays. The play count must stay exact
    // even though the events are capped.
    armature->advanceTime(1e9);
    EXPECT_LE(log.count(BonesEvent::LOOP_COMPLETE), 100);
    EXPECT_EQ(animation().lastAnimationState()->currentPlayTimes(), 1000000000);
}

TEST_F(AnimationTest, OnePlaySendsItsEventsInOrderWithLabelsAndSounds) {
    animation().gotoAndPlay("wave");
    armature->advanceTime(0.4);
    EXPECT_EQ(log.types(), (std::vector<std::string>{"fadeIn", "fadeInComplete", "start"}));
    // The four steps add up to 2.2 s, more than twice the wave's length, yet each event is
    // expected once because the wave plays once.
    armature->advanceTime(0.2);
    armature->advanceTime(0.6);
    armature->advanceTime(1);
    ASSERT_EQ(log.types(), (std::vector<std::string>{"fadeIn", "fadeInComplete", "start", "animationFrameEvent",
                                                     "sound", "complete"}));
    for (const auto& e : log.entries) {
        EXPECT_EQ(e.movement, "wave");
        EXPECT_EQ(e.bone, "");
    }
    EXPECT_EQ(log.entries[3].label, "hit");
    EXPECT_EQ(log.entries[3].sound, "");
    EXPECT_EQ(log.entries[4].sound, "swoosh");
    EXPECT_EQ(log.entries[4].label, "");
    EXPECT_EQ(log.entries[2].label, "");

    // A bone's frame event names its bone, once per play.
    log.entries.clear();
    animation().gotoAndPlay("walk", 0);
    armature->advanceTime(0);
    // The two events belong to two plays: this step of 0.8 s carries the looping walk into its
    // second one.
    armature->advanceTime(0.8);
    ASSERT_EQ(log.count(BonesEvent::BONE_FRAME_EVENT), 2);
    for (const auto& e : log.entries)
        if (e.type == BonesEvent::BONE_FRAME_EVENT) {
            EXPECT_EQ(e.label, "step");
            EXPECT_EQ(e.bone, "arm");
            EXPECT_EQ(e.movement, "walk");
        }
}

TEST_F(AnimationTest, CrossFadeBlendsAndRetiresTheOldAnimation) {
    auto wave = animation().gotoAndPlay("wave");
    // Finishing the wave leaves the arm held at 90 degrees, a known pose to fade from.
    armature->advanceTime(1);
    ASSERT_TRUE(wave->isComplete());
    log.entries.clear();

    // The walk's own fade-in time: 0.2 s.
    auto walk = animation().gotoAndPlay("walk");
    EXPECT_EQ(animation().movementID(), "walk");
    EXPECT_TRUE(wave->isFadingOut());
    armature->advanceTime(0.1);
    EXPECT_NEAR(wave->fadeWeight(), 0.5, 1e-9);
    EXPECT_NEAR(walk->fadeWeight(), 0.5, 1e-9);
    EXPECT_NEAR(armDegrees(), 45, 1e-9);  // half the held 90, half the walk's 0
    EXPECT_EQ(walk->currentTime(), 0);   // held while fading in
    EXPECT_EQ(log.types(), (std::vector<std::string>{"fadeOut", "fadeIn"}));

    // The fade has now run its 0.2 s, so the wave's state is dropped from the list, both
    // completion events go out and the walk alone sets the pose.
    armature->advanceTime(0.1);
    EXPECT_EQ(animation().states().size(), 1u);
    EXPECT_EQ(log.count(BonesEvent::FADE_OUT_COMPLETE), 1);
    EXPECT_EQ(log.count(BonesEvent::FADE_IN_COMPLETE), 1);
    EXPECT_NEAR(armDegrees(), 0, 1e-9);
    // The walk's play head starts only after the fade. Its time is therefore 0.2 and not 0.4, and
    // the body's x is 20 * 0.25 = 5.
    armature->advanceTime(0.2);
    EXPECT_NEAR(walk->currentTime(), 0.2, 1e-9);
    EXPECT_NEAR(bone("body").tween().x, 5, 1e-9);

    // Without the pause flags both play heads run through the fade; a state
    // on its way out sends no frame events.
    auto a = factory->buildArmature("hero");
    EventLog events;
    events.listen(*a);
    auto first = a->animation().gotoAndPlay("wave", 0);
    a->advanceTime(0.4);
    // The last two arguments turn the pausing off, so during the fade the wave runs on from 0.4 to
    // 0.55 and the walk from 0 to 0.15.
    auto second = a->animation().gotoAndPlay("walk", 0.2, -1, kNaN, 0, {}, FadeOutMode::SameLayerAndGroup, true,
                                             false, false);
    a->advanceTime(0.15);
    EXPECT_NEAR(first->currentTime(), 0.55, 1e-9);
    EXPECT_NEAR(second->currentTime(), 0.15, 1e-9);
    EXPECT_EQ(events.count(BonesEvent::ANIMATION_FRAME_EVENT), 0);
}

TEST_F(AnimationTest, FadeOutModesPickTheStatesThatLeave) {
    struct Case {
        FadeOutMode mode;
        bool layer0Leaves, layer1Leaves;
    };
    const std::vector<Case> cases = {
        {FadeOutMode::None, false, false},
        {FadeOutMode::SameLayer, true, false},
        {FadeOutMode::SameGroup, false, true},
        {FadeOutMode::SameLayerAndGroup, false, false},
        {FadeOutMode::All, true, true},
    };
    for (const auto& c : cases) {
        auto a = factory->buildArmature("hero");
        auto& anim = a->animation();
        // The state started last shares its layer with `plain` and its group with `grouped`, but
        // both with neither. SameLayer therefore sends away only `plain`, SameGroup only
        // `grouped`, and SameLayerAndGroup leaves the two alone.
        auto plain = anim.gotoAndPlay("wave", 0, -1, kNaN, 0, "");
        // Mode None keeps this call from fading out `plain` before the mode under test is applied.
        auto grouped = anim.gotoAndPlay("walk", 0, -1, kNaN, 1, "g", FadeOutMode::None);
        anim.gotoAndPlay("wave", 0, -1, kNaN, 0, "g", c.mode);
        EXPECT_EQ(plain->isFadingOut(), c.layer0Leaves) << int(c.mode);
        EXPECT_EQ(grouped->isFadingOut(), c.layer1Leaves) << int(c.mode);
    }
}

TEST_F(AnimationTest, HigherLayersTakeTheirWeightFirst) {
    animation().gotoAndPlay("wave", 0);
    auto walk = animation().gotoAndPlay("walk", 0, -1, kNaN, 1);
    armature->advanceTime(0.5);
    EXPECT_TRUE(animation().getState("wave")->isPlaying());
    // Both move the arm; the walk on layer 1 wins it whole.
    EXPECT_NEAR(armDegrees(), 0, 1e-9);
    EXPECT_NEAR(bone("body").tween().x, 20, 1e-9);
    // Layers share out the weight from the top down. With the walk at 0.5, the other half goes to
    // the wave below: the arm shows half of the wave's 45 degrees, and the body half of the walk's
    // 20, as the wave does not move it.
    walk->setWeight(0.5);
    // A step of 0 mixes the pose again with the new weight without moving any play head.
    armature->advanceTime(0);
    EXPECT_NEAR(armDegrees(), 0.5 * 45, 1e-9);
    EXPECT_NEAR(bone("body").tween().x, 10, 1e-9);
}

TEST_F(AnimationTest, ControllerPlaysStopsAndLooksUp) {
    EXPECT_EQ(animation().animationList(), (std::vector<std::string>{"wave", "walk"}));
    EXPECT_EQ(animation().movementList(), animation().animationList());
    EXPECT_TRUE(animation().hasAnimation("walk"));
    EXPECT_FALSE(animation().hasAnimation("run"));
    // An unknown name returns null and leaves the controller as it was, with no last state and no
    // movement id.
    EXPECT_EQ(animation().gotoAndPlay("run"), nullptr);
    EXPECT_EQ(animation().lastAnimationState(), nullptr);
    EXPECT_FALSE(animation().isPlaying());
    EXPECT_EQ(animation().movementID(), "");

    // play() starts the first animation.
    animation().play();
    EXPECT_EQ(animation().movementID(), "wave");
    EXPECT_EQ(animation().getState("wave"), animation().lastAnimationState());
    EXPECT_EQ(animation().getState("wave", 1), nullptr);
    armature->advanceTime(0.25);

    // While stopped, the step of 0.5 s has no effect and the arm keeps its 22.5 degrees. The next
    // play() resumes the same state without a new start event; the 2 starts counted below are the
    // first play and the replay after the end.
    animation().stop();
    EXPECT_FALSE(animation().isPlaying());
    armature->advanceTime(0.5);
    EXPECT_NEAR(armDegrees(), 22.5, 1e-9);
    animation().play();
    EXPECT_TRUE(animation().isPlaying());
    armature->advanceTime(1);
    EXPECT_TRUE(animation().isComplete());

    // play() after the end plays it again.
    animation().play();
    EXPECT_FALSE(animation().isComplete());
    armature->advanceTime(0.5);
    EXPECT_NEAR(armDegrees(), 45, 1e-9);
    EXPECT_EQ(log.count(BonesEvent::START), 2);

    // The list of playable animations can be replaced.
    animation().setAnimationDataList({animation().animationDataList()[1]});
    EXPECT_EQ(animation().animationList(), (std::vector<std::string>{"walk"}));
    EXPECT_EQ(animation().gotoAndPlay("wave"), nullptr);
}

TEST_F(AnimationTest, PoseAnimationsAndDisplayControl) {
    const char* xml = R"(<skeleton name="s" frameRate="10"><armature name="a">
        <bone name="b"/><slot name="s" bone="b" region="red"/>
        <animation name="pose" duration="0"><timeline bone="b"><frame x="7" visible="false"/></timeline></animation>
        </armature></skeleton>)";
    Factory f;
    f.addSkeletonData(SkeletonParser::parse(xml));
    f.addTextureAtlas(TextureAtlas::create(heroTexture(), kHeroAtlasXml), "s");
    auto a = f.buildArmature("a");
    EventLog events;
    events.listen(*a);
    auto image = a->getSlot("s")->display();

    // A pose without length completes once and holds.
    a->animation().gotoAndPlay("pose");
    a->advanceTime(0.1);
    // The second step shows that complete is not sent again while the pose holds.
    a->advanceTime(0.1);
    EXPECT_EQ(events.count(BonesEvent::COMPLETE), 1);
    EXPECT_EQ(a->getBone("b")->tween().x, 7);
    EXPECT_FALSE(image->visible());

    // The false after the mode turns off display control: the frame still puts the bone at x 7,
    // but its visible="false" no longer hides the image.
    a->animation().gotoAndPlay("pose", 0, -1, kNaN, 0, {}, FadeOutMode::All, false);
    a->advanceTime(0.1);
    EXPECT_TRUE(image->visible());
    EXPECT_EQ(a->getBone("b")->tween().x, 7);
}
