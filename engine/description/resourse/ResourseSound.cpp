/*
 * Registers the sounds of a NodeSound group with OSoundManager, one entry after another. next()
 * gets a sound from a url or from a registered factory class; an entry with neither just waits for
 * a timer. These paths end in entryDone(), which advances mIndex and calls next() again, and a
 * failed entry is passed over in the same way. build() starts the run once per object.
 */
#include "engine/description/resourse/ResourseSound.h"

#include <exception>

#include "engine/description/ClassRegistry.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/format/NodeSound.h"
#include "engine/media/OSoundManager.h"
#include "engine/utils/Log.h"

namespace engine::description::resourse {

using format::NodeSound;
using media::OSoundManager;
using utils::Log;

ResourseSound::ResourseSound(std::shared_ptr<format::NodeAbstract> node, bool preload, bool autoPrepare)
    : ResourseAbstract(std::move(node), preload, autoPrepare) {
    INTERNAL = true;
    // This runtime has no audio playback mode to set.
    if (auto* group = dynamic_cast<NodeSound*>(mNode.get())) OSoundManager::setFadingTime(group->fadingTime);
}

ResourseSound::~ResourseSound() { core::OTimer::clear(mSkipTimer); }

const std::vector<std::shared_ptr<NodeSound>>& ResourseSound::entries() const {
    static const std::vector<std::shared_ptr<NodeSound>> none;
    auto* group = dynamic_cast<NodeSound*>(mNode.get());
    return group ? group->sounds : none;
}

bool ResourseSound::isBuildDone() { return mStarted && mIndex >= entries().size(); }

void ResourseSound::build() {
    if (mStarted) return;
    mStarted = true;
    mIndex = 0;
    next();
}

// The next entry; one that completes within the call goes on in this loop,
// not deeper in the stack.
void ResourseSound::next() {
    if (mInNext) {
        mPending = true;
        return;
    }
    mInNext = true;
    do {
        mPending = false;
        const auto& list = entries();
        if (mIndex >= list.size()) break;
        const std::size_t started = mIndex;
        const NodeSound& entry = *list[mIndex];
        // Reset per entry, as the check after loadSound reads it as this entry's result.
        mError = false;
        if (!entry.url.empty()) {
            loadSound(OResourseManager::sndURL + entry.url, mNode->priority,
                      entry.sndType == NodeSound::SND_TYPE_MUSIC);
            // An "undefined" url fails without a callback.
            if (mIndex == started && mError && !mPending) entryDone();
        } else if (entry.cl) {
            // A missing class or a factory that throws yields null; the entry is then left out and
            // the run goes on.
            if (auto sound = soundOfClass(*entry.cl)) registerSound(entry, std::move(sound));
            entryDone();
        } else {
            // The callback holds only a weak reference, so a waiting timer does not keep the
            // object alive; the lock then holds it through entryDone(), which may start another
            // load.
            std::weak_ptr<FileLoader> weak = weak_from_this();
            mSkipTimer = core::OTimer::setTimeout(1, [this, weak] {
                auto self = weak.lock();
                if (!self) return;
                mSkipTimer = 0;
                entryDone();
            });
            // A zero id is taken as no timer started, so the entry is finished here instead of
            // waiting for a call that would not come.
            if (!mSkipTimer) entryDone();
        }
    } while (mPending);
    mInNext = false;
}

void ResourseSound::entryDone() {
    ++mIndex;
    next();
}

std::shared_ptr<platform::audio::Sound> ResourseSound::soundOfClass(const std::string& className) {
    const auto* factory = ClassRegistry::factory<SoundFactory>(className);
    if (!factory || !*factory) {
        Log::e("Не удалось найти класс: " + className);
        return nullptr;
    }
    try {
        return (*factory)();
    } catch (const std::exception& e) {
        Log::e("[Sound] " + className + ": " + e.what());
        return nullptr;
    }
}

void ResourseSound::registerSound(const NodeSound& entry, std::shared_ptr<platform::audio::Sound> sound) {
    if (entry.sndType == NodeSound::SND_TYPE_SOUND)
        OSoundManager::addSound(entry.id, std::move(sound), entry.volume, entry.loop, entry.panning);
    else if (entry.sndType == NodeSound::SND_TYPE_MUSIC)
        OSoundManager::addMusic(entry.id, std::move(sound), entry.volume, entry.loop, entry.panning);
    else
        Log::e("Указали не известный тип звука: " + entry.sndType + ". Поддерживаются только: " +
               NodeSound::SND_TYPE_SOUND + ", " + NodeSound::SND_TYPE_MUSIC);
}

void ResourseSound::onLoadSoundComplete() {
    const auto& list = entries();
    if (mIndex >= list.size()) return;
    if (dataSound) registerSound(*list[mIndex], dataSound);
    // Released before entryDone(), which may start the next load within the call and fill
    // dataSound again.
    dataSound.reset();
    entryDone();
}

void ResourseSound::onLoadSoundError() {
    // With at = 2, a completion inside the base call leaves mIndex at 3 or more; a second
    // entryDone() would then skip an entry.
    const std::size_t at = mIndex;
    FileLoader::onLoadSoundError();
    // An embedded copy may have completed the load after all.
    if (mIndex == at && mError) entryDone();
}

void ResourseSound::dispose() {
    // A timer left running could call entryDone() and start loading again after disposal.
    core::OTimer::clear(mSkipTimer);
    mSkipTimer = 0;
    ResourseAbstract::dispose();
    unloadSound();
}

}  // namespace engine::description::resourse
