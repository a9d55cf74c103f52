#pragma once
#include <memory>
#include <vector>

#include "platform/display/Image.h"

namespace platform::display {

// An image that shows one of a list of frame textures, each for its own
// duration. advanceTime() moves it on (the owner's juggler calls it). A clip
// that does not loop stops on its last frame once that frame's time has run
// out and then dispatches "complete". stop() only pauses; frames count from 0.
class MovieClip : public Image {
public:
    // Throws std::invalid_argument for an empty list or a null texture.
    explicit MovieClip(const std::vector<std::shared_ptr<Texture>>& textures, double fps = 12);

    virtual void advanceTime(double seconds);

    void play();
    void stop();
    bool isPlaying() const { return mPlaying; }
    bool loop() const { return mLoop; }
    void setLoop(bool loop) { mLoop = loop; }

    int currentFrame() const { return mCurrentFrame; }
    // Clamped to the frames; the time moves to the frame's start.
    void setCurrentFrame(int frame);
    int totalFrames() const { return static_cast<int>(mTextures.size()); }
    double totalTime() const;
    double currentTime() const { return mCurrentTime; }

    // Frames per second of the default frame duration; setting it scales every
    // frame's duration (and the time played) by the same factor.
    double fps() const { return 1.0 / mDefaultDuration; }
    void setFps(double fps);
    double getFrameDuration(int frame) const;
    void setFrameDuration(int frame, double seconds);
    const std::shared_ptr<Texture>& getFrameTexture(int frame) const;

private:
    void showFrame(int frame);

    std::vector<std::shared_ptr<Texture>> mTextures;
    std::vector<double> mDurations;
    double mDefaultDuration;
    double mCurrentTime = 0;
    int mCurrentFrame = 0;
    bool mPlaying = true;
    bool mLoop = true;
};

}  // namespace platform::display
