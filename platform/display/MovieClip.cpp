/*
 * Plays a list of textures against a clock by keeping the time played, the frame index and the
 * base image's texture in step. advanceTime() adds the elapsed seconds, finds the frame whose span
 * holds the new time and hands it to showFrame(), which swaps the texture. Seeking, or changing
 * one frame's duration, works the time out again from the durations of the frames before the
 * current one.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "engine/events/OEvent.h"

namespace platform::display {

namespace {
// Runs while the base class is being initialised, so an empty list throws before front() is read.
const std::shared_ptr<Texture>& firstOf(const std::vector<std::shared_ptr<Texture>>& textures) {
    if (textures.empty()) throw std::invalid_argument("Empty texture array");
    return textures.front();
}
}  // namespace

MovieClip::MovieClip(const std::vector<std::shared_ptr<Texture>>& textures, double fps)
    : Image(firstOf(textures)), mTextures(textures) {
    for (const auto& t : mTextures)
        if (!t) throw std::invalid_argument("Texture cannot be null");
    // Written as a negation so that NaN is refused along with zero and negative rates.
    if (!(fps > 0)) throw std::invalid_argument("Invalid fps");
    mDefaultDuration = 1.0 / fps;
    mDurations.assign(mTextures.size(), mDefaultDuration);
}

double MovieClip::totalTime() const { return std::accumulate(mDurations.begin(), mDurations.end(), 0.0); }

void MovieClip::showFrame(int frame) {
    // The texture is compared too, because setTexture() may have put another one in place of the
    // frame's own.
    if (frame == mCurrentFrame && texture() == mTextures[frame]) return;
    mCurrentFrame = frame;
    setTexture(mTextures[frame]);
}

void MovieClip::setCurrentFrame(int frame) {
    if (frame < 0) frame = 0;
    if (frame >= totalFrames()) frame = totalFrames() - 1;
    mCurrentTime = 0;
    for (int i = 0; i < frame; ++i) mCurrentTime += mDurations[i];
    showFrame(frame);
}

void MovieClip::play() {
    // A finished clip rests at the total time, so it starts over; a paused one resumes where it
    // was.
    if (!mLoop && mCurrentTime >= totalTime()) setCurrentFrame(0);
    mPlaying = true;
}

void MovieClip::stop() { mPlaying = false; }

void MovieClip::setFps(double fps) {
    if (!(fps > 0)) throw std::invalid_argument("Invalid fps");
    double next = 1.0 / fps;
    double factor = next / mDefaultDuration;
    // Going from 12 to 24 fps gives a factor of 0.5: 0.25 s played becomes 0.125 s, which is still
    // the same frame.
    mCurrentTime *= factor;
    mDefaultDuration = next;
    for (double& d : mDurations) d *= factor;
}

double MovieClip::getFrameDuration(int frame) const {
    if (frame < 0 || frame >= totalFrames()) throw std::out_of_range("Invalid frame id");
    return mDurations[frame];
}

void MovieClip::setFrameDuration(int frame, double seconds) {
    if (frame < 0 || frame >= totalFrames()) throw std::out_of_range("Invalid frame id");
    double start = 0;
    for (int i = 0; i < mCurrentFrame; ++i) start += mDurations[i];
    double into = mCurrentTime - start;
    mDurations[frame] = seconds < 0 ? 0 : seconds;
    // Stay on the shown frame.
    double newStart = 0;
    for (int i = 0; i < mCurrentFrame; ++i) newStart += mDurations[i];
    mCurrentTime = newStart + std::min(into, mDurations[mCurrentFrame]);
}

const std::shared_ptr<Texture>& MovieClip::getFrameTexture(int frame) const {
    if (frame < 0 || frame >= totalFrames()) throw std::out_of_range("Invalid frame id");
    return mTextures[frame];
}

void MovieClip::advanceTime(double seconds) {
    if (!mPlaying || !(seconds > 0)) return;
    double total = totalTime();
    if (total <= 0) return;
    bool completed = false;
    double t = mCurrentTime + seconds;
    if (t >= total) {
        if (mLoop) {
            // Whole loops are dropped: with a total of 1 s, 0.9 + 0.3 lands at 0.2.
            t = std::fmod(t, total);
        } else {
            t = total;
            completed = true;
        }
    }
    mCurrentTime = t;
    int frame = totalFrames() - 1;
    if (!completed) {
        double start = 0;
        for (int i = 0; i < totalFrames(); ++i) {
            // A time right on a boundary belongs to the next frame, and a frame of zero duration
            // is passed over.
            if (t < start + mDurations[i]) {
                frame = i;
                break;
            }
            start += mDurations[i];
        }
    }
    showFrame(frame);
    if (completed) {
        // Cleared before the dispatch, so a listener that calls play() leaves the clip running.
        mPlaying = false;
        dispatchEventWith(engine::events::OEvent::COMPLETE);
    }
}

}  // namespace platform::display
