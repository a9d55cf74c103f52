/*
 * Checks the sound manager by what reaches a fake backend: which channels open, from which
 * position, at which level, and what happens when they stop or end. The manager is reached through
 * static calls, so the fixture resets it around each test and registers a fixed set of effects and
 * tracks. Two kinds of time are kept apart: frames() drives the juggler and with it the fades,
 * while a channel's position moves only when a test calls advance(). A channel's end is simulated
 * with finish(), and the reaction to it has happened by the time that call returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/media/OMusic.h"
#include "engine/media/OSound.h"
#include "engine/media/OSoundManager.h"
#include "platform/audio/Audio.h"
#include "tests/engine/media/FakeAudio.h"

using engine::media::OMusic;
using engine::media::OSound;
using engine::media::OSoundManager;

namespace {

class SoundTest : public ::testing::Test {
protected:
    // The backend goes in first and reset() precedes the registrations, so a test starts with just
    // these ids. The base volumes, 0.5 for Bomb and 0.8 for music, are multiplied by the sound or
    // music volume to give the levels expected below. The null sound of "silent" provides a start
    // that fails.
    void SetUp() override {
        platform::audio::Audio::setBackend(audio);
        OSoundManager::reset();
        OSoundManager::setJuggler(juggler);
        OSoundManager::setFadingTime(2000);
        OSoundManager::addSound("move", move);
        OSoundManager::addSound("Bomb", bomb, 0.5);
        OSoundManager::addSound("loop", loopSound, 1, true);
        OSoundManager::addSound("silent", nullptr);
        OSoundManager::addMusic("music", music, 0.8);
        OSoundManager::addMusic("musicGame", musicGame);
        OSoundManager::setMusicVolume(1);
    }
    void TearDown() override {
        OSoundManager::reset();
        platform::audio::Audio::setBackend(nullptr);
    }

    // Frames of 1/60 s over `ms` milliseconds.
    void frames(double ms) {
        // The small tolerance absorbs rounding in the summed steps: 1000 ms has to give 60 frames,
        // and a sum a hair under 1000 would otherwise add a 61st.
        for (double t = 0; t + 1e-9 < ms; t += 1000.0 / 60) juggler->advanceTime(1.0 / 60);
    }
    // Gives the most recent channel of a sound, playing or not, or null if it was never started.
    std::shared_ptr<fake::Channel> channelOf(const std::shared_ptr<fake::Sound>& sound) {
        auto all = audio->of(sound);
        return all.empty() ? nullptr : all.back();
    }

    std::shared_ptr<fake::Audio> audio = std::make_shared<fake::Audio>();
    std::shared_ptr<engine::animation::Juggler> juggler = std::make_shared<engine::animation::Juggler>();
    std::shared_ptr<fake::Sound> move = std::make_shared<fake::Sound>(300);
    std::shared_ptr<fake::Sound> bomb = std::make_shared<fake::Sound>(900);
    std::shared_ptr<fake::Sound> loopSound = std::make_shared<fake::Sound>(100);
    std::shared_ptr<fake::Sound> music = std::make_shared<fake::Sound>(60000);
    std::shared_ptr<fake::Sound> musicGame = std::make_shared<fake::Sound>(30000);
};

TEST_F(SoundTest, FixedInstanceRestartsWhileFreeInstancesOverlap) {
    // The second argument picks the instance number, which play() returns; using number 0 again
    // cuts the channel it had.
    EXPECT_EQ(OSoundManager::play("move", 0), 0);
    auto first = audio->last();
    EXPECT_EQ(OSoundManager::play("move", 0), 0);
    EXPECT_FALSE(first->playing);
    EXPECT_EQ(audio->active().size(), 1u);

    int n = OSoundManager::play("Bomb");
    EXPECT_EQ(OSoundManager::play("Bomb"), n + 1);
    EXPECT_EQ(audio->of(bomb).size(), 2u);
    EXPECT_TRUE(audio->of(bomb)[0]->playing && audio->of(bomb)[1]->playing);

    // Unknown id, no sound, no free channel: -1 and nothing recorded.
    EXPECT_EQ(OSoundManager::play("nothing"), -1);
    EXPECT_EQ(OSoundManager::play("silent"), -1);
    audio->freeChannels = 0;
    EXPECT_EQ(OSoundManager::play("Bomb"), -1);
    EXPECT_FALSE(OSoundManager::getSound("Bomb")->hasInstance(n + 2));
    EXPECT_EQ(OSoundManager::getSound("Bomb")->play(), -1);  // the id counter moved on regardless
    audio->freeChannels = 32;
    // The two refused starts used up n + 2 and n + 3, so the next accepted one gets n + 4.
    EXPECT_EQ(OSoundManager::play("Bomb"), n + 4);
}

TEST_F(SoundTest, StartsAtTheEffectiveVolumeAndRepeatsLoopingSounds) {
    OSoundManager::setSoundVolume(0.6);
    OSoundManager::play("Bomb");
    // Base volume 0.5 times sound volume 0.6.
    EXPECT_DOUBLE_EQ(audio->last()->level, 0.3);
    EXPECT_EQ(audio->last()->repeats, 1);
    EXPECT_EQ(audio->last()->start, 0);
    OSoundManager::play("loop");
    // The looping flag given to addSound() turns into a repeat count of 1000, where Bomb has 1.
    EXPECT_EQ(audio->last()->repeats, 1000);

    EXPECT_EQ(OSoundManager::getSoundLength("Bomb"), 900);
    EXPECT_EQ(OSoundManager::getSoundLength("silent"), -1);
    EXPECT_EQ(OSoundManager::getSoundLength("nothing"), -1);
}

TEST_F(SoundTest, VolumesClampAndApplyAtOnce) {
    OSoundManager::play("Bomb");
    auto effect = audio->last();
    OSoundManager::musicPlay({"music"}, false);
    auto track = audio->last();

    struct Case {
        double set, stored;
    };
    // The order matters: 0.5 comes after the case that stores 0, so a level scaled from its
    // previous value would stay at 0. Levels have to be worked out from the base volume, here 0.5
    // * 0.5 = 0.25 for the effect and 0.8 * 0.5 = 0.4 for the track.
    for (const Case& c : std::vector<Case>{{1.5, 1}, {-0.2, 0}, {0.5, 0.5}}) {
        OSoundManager::setSoundVolume(c.set);
        OSoundManager::setMusicVolume(c.set);
        EXPECT_EQ(OSoundManager::soundVolume(), c.stored);
        EXPECT_EQ(OSoundManager::musicVolume(), c.stored);
        EXPECT_DOUBLE_EQ(effect->level, 0.5 * c.stored);
        EXPECT_DOUBLE_EQ(track->level, 0.8 * c.stored);
    }
}

TEST_F(SoundTest, MuteSilencesThroughTheMasterVolumeOnly) {
    OSoundManager::play("Bomb");
    OSoundManager::setMute(true);
    EXPECT_TRUE(OSoundManager::mute());
    EXPECT_EQ(audio->master, 0);
    EXPECT_TRUE(audio->last()->playing);
    // The channel keeps its own level while muted, so unmuting has only the master volume to put
    // back.
    EXPECT_DOUBLE_EQ(audio->last()->level, 0.5);
    OSoundManager::setMute(false);
    EXPECT_EQ(audio->master, 1);
}

TEST_F(SoundTest, StopAndResumeEveryInstanceFromWhereItStopped) {
    int a = OSoundManager::play("Bomb");
    int b = OSoundManager::play("Bomb");
    OSoundManager::play("loop", 0);
    auto chA = audio->of(bomb)[0], chB = audio->of(bomb)[1], chLoop = audio->last();
    // Different positions let the resumed channels be told apart by their start.
    chA->advance(100);
    chB->advance(250);
    chLoop->advance(40);

    OSoundManager::stop();
    EXPECT_TRUE(audio->active().empty());
    EXPECT_FALSE(OSoundManager::getSound("Bomb")->isPlaying());
    EXPECT_TRUE(OSoundManager::getSound("Bomb")->hasInstance(a));

    OSoundManager::resume();
    auto resumed = audio->active();
    ASSERT_EQ(resumed.size(), 3u);
    EXPECT_TRUE(OSoundManager::getSound("Bomb")->isPlaying());
    std::vector<double> starts;
    // Resuming opens new channels, so of(bomb) now holds four, the first two of them stopped; only
    // the playing ones are compared.
    for (auto& c : audio->of(bomb))
        if (c->playing) starts.push_back(c->start);
    EXPECT_EQ(starts, (std::vector<double>{100, 250}));
    // A resumed instance plays once, even a looping one.
    EXPECT_EQ(channelOf(loopSound)->start, 40);
    EXPECT_EQ(channelOf(loopSound)->repeats, 1);

    // One instance of one effect; unknown ids and instances change nothing.
    OSoundManager::stop("Bomb", b);
    // b was resumed after a, so its channel is the last of the four.
    EXPECT_EQ(audio->of(bomb).back()->playing, false);
    OSoundManager::stop("nothing");
    OSoundManager::resume("Bomb", 99);
    OSoundManager::resume("nothing");
    // Three channels were resumed and only b was stopped; a and the loop go on.
    EXPECT_EQ(audio->active().size(), 2u);
}

TEST_F(SoundTest, InstanceThatEndsByItselfIsForgottenWithACompleteEvent) {
    auto sound = OSoundManager::getSound("Bomb");
    int completes = 0;
    sound->addEventListener("complete", engine::events::Listener(this, "count", [&] { ++completes; }));

    int a = sound->play();
    auto first = audio->last();
    first->finish();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(sound->hasInstance(a));

    // A channel replaced by a restart or a resume no longer reports.
    sound->play(7);
    // Old channels are held on to after instance 7 has moved to a newer one, then finished late.
    // The count stays at 1 until the current channel ends.
    auto cut = audio->last();
    sound->play(7);
    cut->finish();
    sound->stop(7);
    auto stopped = audio->last();
    sound->resume(7);
    stopped->finish();
    EXPECT_EQ(completes, 1);
    audio->last()->finish();
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(sound->hasInstance(7));
    // The resume of a forgotten instance is ignored.
    sound->resume(7);
    EXPECT_TRUE(audio->active().empty());
}

TEST_F(SoundTest, MusicFadesInOverTheFadingTimeAndRepeatsWithoutFade) {
    OSoundManager::setMusicVolume(0.5);
    OSoundManager::musicPlay({"music"});
    auto first = audio->last();
    auto track = OSoundManager::getMusic("music");
    EXPECT_TRUE(OSoundManager::isMusicPlaying());
    EXPECT_EQ(first->level, 0);
    EXPECT_TRUE(juggler->contains(track));

    frames(1000);
    // Halfway through the 2000 ms fade the track is at half its base volume, 0.4, and the channel
    // at 0.4 * 0.5 = 0.2. One frame moves the track's volume by 0.8 / 120, about 0.007, so the
    // tolerance covers a few frames either way.
    EXPECT_NEAR(track->currentVolume(), 0.4, 0.02);
    EXPECT_NEAR(first->level, 0.2, 0.01);
    frames(1000);
    EXPECT_DOUBLE_EQ(track->currentVolume(), 0.8);
    EXPECT_DOUBLE_EQ(first->level, 0.4);
    // The track leaves the juggler once its fade is done.
    EXPECT_FALSE(juggler->contains(track));

    // The playlist has one track, so its end wraps round to the same track in a new channel, at
    // the full level of 0.8 * 0.5 from the start.
    first->finish();
    auto again = audio->last();
    ASSERT_NE(again, first);
    EXPECT_TRUE(again->playing);
    EXPECT_EQ(again->start, 0);
    EXPECT_DOUBLE_EQ(again->level, 0.4);
    EXPECT_FALSE(track->isFading());
}

TEST_F(SoundTest, MusicStopFadesOutOnceAndKeepsThePosition) {
    OSoundManager::musicPlay({"music"}, true);
    frames(2000);
    auto channel = audio->last();
    channel->advance(5000);

    OSoundManager::musicStop();
    EXPECT_FALSE(OSoundManager::isMusicPlaying());
    EXPECT_TRUE(channel->playing);  // still sounding while it fades
    frames(1000);
    OSoundManager::musicStop();  // ignored: the fade goes on unchanged
    auto track = OSoundManager::getMusic("music");
    EXPECT_NEAR(track->currentVolume(), 0.4, 0.02);
    frames(1000);
    // Had the second stop begun the fade afresh, the channel would still be playing 2000 ms after
    // the first one.
    EXPECT_FALSE(channel->playing);
    EXPECT_FALSE(track->hasChannel());
    EXPECT_EQ(track->currentVolume(), 0);
    // The track still knows its position after the channel is gone. frames() does not move the
    // fake channel, so the value is the 5000 set above.
    EXPECT_EQ(track->position(), 5000);
    EXPECT_EQ(audio->channels.size(), 1u);

    // Resumes from the kept position with a fade-in; a second resume is ignored.
    OSoundManager::musicResume();
    auto resumed = audio->last();
    EXPECT_EQ(resumed->start, 5000);
    EXPECT_EQ(resumed->level, 0);
    EXPECT_TRUE(OSoundManager::isMusicPlaying());
    OSoundManager::musicResume();
    // The first resume opened the second channel; if the repeated one had been accepted there
    // would be a third.
    EXPECT_EQ(audio->channels.size(), 2u);
    frames(2000);
    EXPECT_DOUBLE_EQ(resumed->level, 0.8);
}

TEST_F(SoundTest, AfterStopATrackEndStartsNothing) {
    OSoundManager::musicPlay({"music"}, false);
    auto channel = audio->last();
    OSoundManager::musicStop();
    EXPECT_FALSE(channel->playing);
    OSoundManager::musicPlay({"music"}, true);
    OSoundManager::musicStop();
    audio->last()->finish();  // ends during the fade-out
    // The two channels come from the two musicPlay() calls; the late end adds no third.
    EXPECT_EQ(audio->channels.size(), 2u);
    EXPECT_TRUE(audio->active().empty());
}

TEST_F(SoundTest, PlaylistPlaysInOrderAndWraps) {
    // The unknown id in the middle is skipped, so the order is musicGame, music, musicGame.
    // musicGame was registered without a volume and plays at 1.
    OSoundManager::musicPlay({"musicGame", "nothing", "music"}, false);
    EXPECT_EQ(audio->last()->sound, musicGame.get());
    EXPECT_DOUBLE_EQ(audio->last()->level, 1.0);
    audio->last()->finish();
    EXPECT_EQ(audio->last()->sound, music.get());
    EXPECT_DOUBLE_EQ(audio->last()->level, 0.8);
    audio->last()->finish();
    EXPECT_EQ(audio->last()->sound, musicGame.get());
    EXPECT_EQ(audio->active().size(), 1u);
}

TEST_F(SoundTest, NewPlaylistFadesOutOldTracksAndRestartsSharedOnes) {
    OSoundManager::musicPlay({"music"}, false);
    auto oldMusic = audio->last();
    // Without the second argument musicPlay() fades, as the opening level of 0 shows.
    OSoundManager::musicPlay({"musicGame"});
    auto game = audio->last();
    // The old track fades out beside the new one fading in.
    EXPECT_TRUE(oldMusic->playing);
    EXPECT_EQ(game->level, 0);
    frames(2000);
    EXPECT_FALSE(oldMusic->playing);
    EXPECT_EQ(game->level, 1);
    // The old track no longer drives the playlist.
    oldMusic->finish();
    // Only the new track is left; if the old channel's end still counted, the playlist would have
    // moved on and opened another channel.
    EXPECT_EQ(audio->active().size(), 1u);

    // A track in both lists is cut at once and fades in from the start.
    game->advance(3000);
    OSoundManager::musicPlay({"musicGame", "music"});
    EXPECT_FALSE(game->playing);
    EXPECT_EQ(audio->last()->sound, musicGame.get());
    EXPECT_EQ(audio->last()->start, 0);
    EXPECT_EQ(audio->last()->level, 0);

    // An empty list changes nothing; a list of unknown ids only stops the old one.
    auto current = audio->last();
    OSoundManager::musicPlay({});
    EXPECT_TRUE(current->playing);
    // Passing false makes the old track stop at once, so the result can be checked without running
    // frames.
    OSoundManager::musicPlay({"nothing"}, false);
    EXPECT_FALSE(current->playing);
    EXPECT_FALSE(OSoundManager::isMusicPlaying());
}

TEST_F(SoundTest, TrackThatFadedOutStartsAtBaseVolumeWithoutFading) {
    OSoundManager::musicPlay({"music"}, true);
    frames(2000);
    OSoundManager::musicStop();
    frames(2000);
    ASSERT_EQ(OSoundManager::getMusic("music")->currentVolume(), 0);
    // The finished fade-out left the track's volume at 0. A start without a fade has to put it
    // back to the base volume, or the track would play unheard.
    OSoundManager::musicPlay({"music"}, false);
    EXPECT_DOUBLE_EQ(audio->last()->level, 0.8);

    // Also while a fade-out still runs: the new start is not cut when it would end.
    OSoundManager::musicPlay({"music"}, true);
    frames(2000);
    OSoundManager::musicStop();
    frames(500);
    OSoundManager::musicPlay({"music"}, false);
    auto fresh = audio->last();
    // The fade-out had 1500 ms left at the restart, so 3000 ms goes well past the moment when it
    // would have cut the channel.
    frames(3000);
    EXPECT_TRUE(fresh->playing);
    EXPECT_DOUBLE_EQ(fresh->level, 0.8);
}

TEST_F(SoundTest, DeactivationFadesMusicOutAndActivationResumesIt) {
    OSoundManager::musicPlay({"music"});
    frames(2000);
    OSoundManager::play("Bomb");
    auto effect = audio->last();
    auto channel = audio->of(music).back();
    channel->advance(12000);

    // The backend stops its channels at once, while the track's own fade keeps running in the
    // juggler. The two are checked apart: the effect and stopAllCalls here, currentVolume() after
    // the frames below.
    OSoundManager::onDeactivate();
    EXPECT_EQ(audio->stopAllCalls, 1);
    EXPECT_FALSE(effect->playing);
    EXPECT_FALSE(OSoundManager::isMusicPlaying());
    // The fade-out goes on and, when it ends, keeps the position where the channel was cut.
    frames(1000);
    EXPECT_NEAR(OSoundManager::getMusic("music")->currentVolume(), 0.4, 0.02);
    frames(1000);
    auto track = OSoundManager::getMusic("music");
    EXPECT_FALSE(track->hasChannel());
    EXPECT_EQ(track->position(), 12000);

    OSoundManager::onActivate();
    auto resumed = audio->last();
    EXPECT_EQ(resumed->start, 12000);
    EXPECT_EQ(resumed->level, 0);
    frames(2000);
    EXPECT_DOUBLE_EQ(resumed->level, 0.8);
    // Activation resumes once.
    OSoundManager::musicStop();
    // The earlier onActivate() used up the pending resume, so this one leaves the stop in place.
    OSoundManager::onActivate();
    EXPECT_FALSE(OSoundManager::isMusicPlaying());
}

TEST_F(SoundTest, DeactivationWithoutMusicLeavesItStopped) {
    OSoundManager::musicPlay({"music"}, false);
    OSoundManager::musicStop();
    // The music was stopped before the deactivation, so activation has nothing to bring back.
    OSoundManager::onDeactivate();
    OSoundManager::onActivate();
    EXPECT_FALSE(OSoundManager::isMusicPlaying());
    EXPECT_TRUE(audio->active().empty());

    // A stop between deactivation and activation is not undone.
    OSoundManager::musicResume();
    // Music is playing this time, so a resume is pending; the play and stop that follow have to
    // cancel it.
    OSoundManager::onDeactivate();
    OSoundManager::musicPlay({"musicGame"}, false);
    OSoundManager::musicStop();
    OSoundManager::onActivate();
    EXPECT_FALSE(OSoundManager::isMusicPlaying());
}

TEST_F(SoundTest, TrackWithoutSoundDoesNothing) {
    OSoundManager::addMusic("empty", nullptr);
    auto track = OSoundManager::getMusic("empty");
    // With no sound there is no channel to open: play() returns 0, and resume() and stop() have
    // nothing to act on.
    EXPECT_EQ(track->play(), 0);
    track->resume();
    track->stop();
    EXPECT_FALSE(track->isPlaying());
    EXPECT_TRUE(audio->channels.empty());
    OSoundManager::musicPlay({"empty"});
    EXPECT_FALSE(OSoundManager::isMusicPlaying());

    // No free channel: the track stays without one.
    audio->freeChannels = 0;
    OSoundManager::musicPlay({"music"});
    EXPECT_FALSE(OSoundManager::getMusic("music")->hasChannel());
    // A refused channel leaves the manager reporting no music, just as a track without a sound
    // does.
    EXPECT_FALSE(OSoundManager::isMusicPlaying());
}

}  // namespace
