#pragma once
#include <functional>

namespace platform::audio {

// One playing sound. The completion handler runs on the loop's thread when the
// sound ends by itself, never after stop() or a back end's stopAll().
class SoundChannel {
public:
    SoundChannel() = default;
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;
    virtual ~SoundChannel() = default;

    // Milliseconds into the sound; frozen once the channel has stopped.
    virtual double position() const = 0;
    virtual void stop() = 0;
    // 0..1, before the back end's master volume.
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;
    virtual bool isPlaying() const = 0;

    void setOnComplete(std::function<void()> onComplete) { mOnComplete = std::move(onComplete); }
    bool hasOnComplete() const { return static_cast<bool>(mOnComplete); }

protected:
    // For back ends: reports the end once, dropping the handler first.
    void notifyComplete() {
        auto f = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (f) f();
    }

private:
    std::function<void()> mOnComplete;
};

}  // namespace platform::audio
