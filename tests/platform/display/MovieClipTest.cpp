/*
 * Plays a three-frame clip built at 10 frames per second and checks which frame shows, whether it
 * still runs and how often it completes. The fixture builds a new clip for each test and counts
 * COMPLETE events in completes, which tells a finished run from a wrapped one. Time moves only
 * through the advanceTime calls the tests make.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.h"
#include "engine/events/OEvent.h"
#include "platform/display/MovieClip.h"

using namespace platform::display;
using engine::events::Listener;
using engine::events::OEvent;

namespace {

class MovieClipTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        frames = {solid(4, 4, 0xFFFF0000), solid(4, 4, 0xFF00FF00), solid(4, 4, 0xFF0000FF)};
        clip = std::make_shared<MovieClip>(frames, 10);
        clip->addEventListener(OEvent::COMPLETE, Listener(this, "count", [this] { ++completes; }));
    }
    std::vector<std::shared_ptr<Texture>> frames;
    std::shared_ptr<MovieClip> clip;
    int completes = 0;
};

TEST_F(MovieClipTest, FramesKeepTheirOwnDurationsAndANonLoopingClipCompletesOnce) {
    clip->setLoop(false);
    // Frame 1 now lasts 0.3 instead of 0.1, so the frames start at 0, 0.1 and 0.4 and the total is
    // 0.5.
    clip->setFrameDuration(1, 0.3);
    EXPECT_DOUBLE_EQ(clip->totalTime(), 0.5);
    struct Step {
        double advance;
        int frame;
        bool playing;
        int completes;
    };
    // The advances add up to 0.05, 0.15, 0.39, 0.41, 0.49, 0.54 and 1.54. None lands on a frame
    // boundary, so rounding cannot decide the outcome.
    const Step steps[] = {
        {0.05, 0, true, 0}, {0.1, 1, true, 0}, {0.24, 1, true, 0}, {0.02, 2, true, 0},
        {0.08, 2, true, 0}, {0.05, 2, false, 1}, {1.0, 2, false, 1},
    };
    for (const Step& s : steps) {
        clip->advanceTime(s.advance);
        EXPECT_EQ(clip->currentFrame(), s.frame) << "after +" << s.advance;
        EXPECT_EQ(clip->texture(), frames[s.frame]);
        EXPECT_EQ(clip->isPlaying(), s.playing);
        EXPECT_EQ(completes, s.completes);
    }
    clip->play();
    EXPECT_EQ(clip->currentFrame(), 0) << "playing a finished clip starts it again";
    clip->advanceTime(0.6);
    EXPECT_EQ(completes, 2);
}

TEST_F(MovieClipTest, LoopingClipWrapsWithoutCompleting) {
    clip->advanceTime(0.25);
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->advanceTime(0.1);
    EXPECT_EQ(clip->currentFrame(), 0);
    // Ten whole loops in one call.
    clip->advanceTime(3.0);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(completes, 0);
}

TEST_F(MovieClipTest, StopPausesFramesClampAndFpsScalesDurations) {
    clip->setCurrentFrame(1);
    clip->stop();
    clip->advanceTime(1);
    EXPECT_EQ(clip->currentFrame(), 1) << "stop holds the frame";
    clip->setCurrentFrame(99);
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->setCurrentFrame(-3);
    EXPECT_EQ(clip->currentFrame(), 0);

    // Doubling the rate halves a custom duration too (0.4 to 0.2) instead of resetting it.
    clip->setFrameDuration(2, 0.4);
    clip->setFps(20);
    EXPECT_DOUBLE_EQ(clip->fps(), 20);
    EXPECT_DOUBLE_EQ(clip->getFrameDuration(0), 0.05);
    EXPECT_DOUBLE_EQ(clip->getFrameDuration(2), 0.2);
    EXPECT_THROW(clip->getFrameDuration(3), std::out_of_range);
    EXPECT_THROW(MovieClip({}, 10), std::invalid_argument);
}

}  // namespace
