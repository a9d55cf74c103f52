/*
 * Runs frame animations against the fixture's juggler, which moves them on while they are members.
 * Membership follows the stage, the enabled flag and disposal, so the tests switch these and then
 * ask the juggler or advance its time. The rest covers how frame numbers and rates are normalised,
 * who owns the textures of a clone, and how a run without looping ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "HeadlessDisplay.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/textures/TextureLibrary.h"

namespace {

using namespace engine::display;
using engine::textures::TextureLibrary;
using kestrune::test::HeadlessDisplay;

class OFrameAnimationTest : public HeadlessDisplay {
protected:
    // Each frame gets its own width and shade of blue, such as 4 pixels and 0x20 for the first and
    // 5 pixels and 0x40 for the second, so no two frames are the same picture.
    std::shared_ptr<OFrameAnimation> make(int frames, double fps = 10) {
        OFrameAnimation::Bitmaps list;
        for (int i = 0; i < frames; ++i) list.push_back(solid(4 + i, 4, 0xFF000000u | (0x20u * (i + 1))));
        return std::make_shared<OFrameAnimation>(std::move(list), fps);
    }
};

TEST_F(OFrameAnimationTest, InTheMainJugglerOnlyOnStageEnabledAndUndisposed) {
    auto animation = make(3);
    EXPECT_FALSE(juggler->contains(animation));
    root->addChild(animation);
    EXPECT_TRUE(juggler->contains(animation));
    animation->setEnabled(false);
    EXPECT_FALSE(juggler->contains(animation));
    animation->setEnabled(true);
    EXPECT_TRUE(juggler->contains(animation));
    root->removeChild(animation.get());
    EXPECT_FALSE(juggler->contains(animation));
    // Back on stage first, so the dispose below is what takes it out of the juggler.
    root->addChild(animation);
    animation->dispose();
    EXPECT_FALSE(juggler->contains(animation));
    // Once disposed it never rejoins.
    root->removeChild(animation.get());
    root->addChild(animation);
    animation->setEnabled(false);
    animation->setEnabled(true);
    EXPECT_FALSE(juggler->contains(animation));
}

TEST_F(OFrameAnimationTest, OnlyAMemberAdvancesWithTheJuggler) {
    auto animation = make(3);
    root->addChild(animation);
    // At 10 frames a second a frame lasts 0.1 s, so 0.15 s crosses one boundary and stops halfway
    // through frame 1.
    juggler->advanceTime(0.15);
    EXPECT_EQ(animation->currentFrame(), 1);
    animation->setEnabled(false);
    // This would bring the total to 0.25 s and show frame 2, if the disabled animation still
    // received time.
    juggler->advanceTime(0.1);
    EXPECT_EQ(animation->currentFrame(), 1);
}

TEST_F(OFrameAnimationTest, FramesAreClampedToTheLast) {
    auto animation = make(4);
    struct Case {
        double frame;
        // Fractions are cut off, so 2.9 shows 2. Values past the end, infinity included, show the
        // last frame, 3, and NaN shows frame 0.
        int shown;
    } cases[] = {{2, 2}, {2.9, 2}, {4, 3}, {9, 3}, {NAN, 0}, {INFINITY, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // Back to a stopped frame 0, so that playFrom has to set both the frame and the playing
        // flag itself.
        animation->stopAt(0);
        animation->playFrom(c.frame);
        EXPECT_EQ(animation->currentFrame(), c.shown);
        EXPECT_TRUE(animation->isPlaying());
        animation->stopAt(c.frame);
        EXPECT_EQ(animation->currentFrame(), c.shown);
        EXPECT_FALSE(animation->isPlaying());
    }
    // The total is 4, one past the last index, and is clamped to 3. Being stopped, the animation
    // then ignores the time it is given.
    animation->stopAt(animation->totalFrames());
    animation->advanceTime(1);
    EXPECT_EQ(animation->currentFrame(), 3);
}

TEST_F(OFrameAnimationTest, FpsIsWholeAndZeroTakesTheFrameRateOfTheMoment) {
    double frameRate = 4;
    DisplayHost::setFrameRateSource([&] { return frameRate; });
    // A rate of 0 reads the source once, during construction: it keeps 4, or 0.25 s a frame, after
    // the source moves to 60.
    auto background = make(2, 0);
    frameRate = 60;
    EXPECT_DOUBLE_EQ(background->fps(), 4);
    EXPECT_NEAR(background->getFrameDuration(0), 0.25, 1e-12);
    EXPECT_DOUBLE_EQ(make(2, 12.9)->fps(), 12);
    // The fraction is cut before the test for zero, so 0.5 becomes 0 and takes the current 60.
    EXPECT_DOUBLE_EQ(make(2, 0.5)->fps(), 60);
}

TEST_F(OFrameAnimationTest, CloneCopiesDurationsAndOwnsItsOwnTextureSet) {
    auto source = make(3);
    source->setFrameDuration(1, 0.7);
    source->customSize(50, 30);
    auto copy = source->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->totalFrames(), 3);
    EXPECT_DOUBLE_EQ(copy->getFrameDuration(1), 0.7);
    EXPECT_DOUBLE_EQ(copy->width(), 50);
    ASSERT_FALSE(copy->textureId().empty());
    EXPECT_NE(copy->textureId(), source->textureId());

    // Kept as a string of its own, since the library is asked for this id after the source has
    // been disposed.
    std::string sourceId = source->textureId();
    source->dispose();
    EXPECT_EQ(TextureLibrary::getTexture(sourceId), nullptr);
    EXPECT_NE(TextureLibrary::getTexture(copy->textureId()), nullptr);
    // A disposed animation has no frames left to copy, so callers must expect null from clone().
    EXPECT_EQ(source->clone(), nullptr);

    // Frames given as textures are shared and borrowed.
    auto borrowed = std::make_shared<OFrameAnimation>(
        OFrameAnimation::Textures{copy->getFrameTexture(0), copy->getFrameTexture(2)}, 5);
    EXPECT_TRUE(borrowed->textureId().empty());
    // Frame 1 of the borrowed list is frame 2 of the copy, and its clone hands on that very
    // texture.
    EXPECT_EQ(borrowed->clone()->getFrameTexture(1), copy->getFrameTexture(2));
}

TEST_F(OFrameAnimationTest, ANonLoopingRunCompletes) {
    auto animation = make(2);
    animation->setLoop(false);
    int completes = 0;
    animation->addEventListener(engine::events::OEvent::COMPLETE,
                                engine::events::Listener(this, "count", [&] { ++completes; }));
    root->addChild(animation);
    // Two frames last 0.2 s, so 0.25 s runs past the end once. The animation then rests on its
    // last frame, index 1, with one COMPLETE event sent.
    juggler->advanceTime(0.25);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(animation->currentFrame(), 1);
    EXPECT_FALSE(animation->isPlaying());
}

}  // namespace
