#pragma once
#include <string>

namespace engine::display {

// Frames are numbered from 0.
class IFrameAnimation {
public:
    virtual ~IFrameAnimation() = default;

    virtual double fps() const = 0;
    virtual void setFps(double value) = 0;
    virtual bool isPlaying() const = 0;
    virtual bool loop() const = 0;
    virtual void setLoop(bool value) = 0;
    virtual int totalFrames() const = 0;
    virtual int currentFrame() const = 0;
    virtual void setCurrentFrame(int frame) = 0;
    virtual void setEnabled(bool value) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    // A frame beyond the last is the last; a frame that is no number is 0.
    virtual void playFrom(double frame, const std::string& scene = "") = 0;
    virtual void stopAt(double frame, const std::string& scene = "") = 0;
};

}  // namespace engine::display
