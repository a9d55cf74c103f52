#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/OTimer.h"
#include "engine/description/resourse/ResourseAbstract.h"

namespace platform::audio {
class Sound;
}
namespace engine::description::format {
class NodeSound;
}

namespace engine::description::resourse {

// The sounds and music of the sound manager, one entry after another in
// description order: a file under the sounds folder, or a sound class of the
// program (found through the class registry, whose factory for it is a
// SoundFactory). Effects go to addSound, music tracks to addMusic. Never
// bound to a window field; creates nothing.
class ResourseSound : public ResourseAbstract {
    O_CLASS(engine::description::resourse, ResourseSound)

public:
    // Makes the sound of a sound class.
    using SoundFactory = std::function<std::shared_ptr<platform::audio::Sound>()>;

    // Hands the node's fading time to the sound manager.
    explicit ResourseSound(std::shared_ptr<format::NodeAbstract> node, bool preload = false,
                           bool autoPrepare = false);
    ~ResourseSound() override;

    void build() override;
    // No sound list, or every sound was tried.
    bool isBuildDone() override;
    void dispose() override;

protected:
    void onLoadSoundComplete() override;
    void onLoadSoundError() override;

private:
    const std::vector<std::shared_ptr<format::NodeSound>>& entries() const;
    void next();
    void entryDone();
    void registerSound(const format::NodeSound& entry, std::shared_ptr<platform::audio::Sound> sound);
    std::shared_ptr<platform::audio::Sound> soundOfClass(const std::string& className);

    std::size_t mIndex = 0;
    bool mStarted = false;
    bool mInNext = false;
    bool mPending = false;
    core::OTimer::TimerId mSkipTimer = 0;
};

}  // namespace engine::description::resourse
