/*
 * Plays decoded sounds on mixer channels and one music stream under the index MUSIC. Each
 * successful start appends an entry to that channel's mPending queue. When a play ends, the
 * mixer's callback pushes an SDL event with the channel and serial, and handleEvent() pops the
 * oldest entry and reports completion. Entries and notices must stay paired in order, so cut plays
 * keep their entry until their notice comes.
 */
#include "platform/audio/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/audio/Mixer.h"
#include "platform/audio/SdlChannel.h"
#include "platform/audio/SdlMusic.h"
#include "platform/audio/SdlSound.h"

namespace platform::audio {

namespace {

// Read by the mixer's callback on the audio thread.
std::atomic<std::uint32_t> gEventType{0};
// Tells the notices of one opening from those of an earlier one.
std::atomic<std::uint32_t> gSerial{0};
// The mixer's device and hooks belong to the whole process, so one SdlAudio at a time may hold
// them.
bool gOpen = false;

// SDL_mixer functions must not be called from its callbacks, so this only queues an event and
// leaves the work to handleEvent(). Type 0 means no event number was registered, and then no
// notice is sent.
void SDLCALL onChannelFinished(int channel) {
    std::uint32_t type = gEventType.load();
    if (type == 0 || channel < 0 || channel > SdlAudio::MUSIC) return;
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    event.user.code = channel;
    // The serial itself travels in the pointer field, so there is nothing to free.
    event.user.data1 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(gSerial.load()));
    SDL_PushEvent(&event);
}

void SDLCALL onMusicFinished() { onChannelFinished(SdlAudio::MUSIC); }

int mixVolume(double volume) {
    // NaN passes through clamp unchanged, and lround has no defined result for it. A volume of 0.5
    // gives 64 of the mixer's 128.
    if (std::isnan(volume)) volume = 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

}  // namespace

// Returns the object even when open() fails; mOpen then stays false and loading and playing give
// null.
std::shared_ptr<SdlAudio> SdlAudio::create() {
    std::shared_ptr<SdlAudio> audio(new SdlAudio());
    audio->open();
    return audio;
}

SdlAudio::SdlAudio() = default;

std::uint32_t SdlAudio::eventType() { return gEventType.load(); }

void SdlAudio::open() {
    if (gOpen) {
        SDL_Log("SdlAudio: another audio back end is open");
        return;
    }
    // The mixer's library is opened here, the first time a sound is wanted.
    if (!mixer()) {
        SDL_Log("SdlAudio: the mixer is not available (SDL_mixer)");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("SdlAudio: %s", SDL_GetError());
        return;
    }
    mix().Init(MIX_INIT_OGG);
    if (mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_Log("SdlAudio: %s", SDL_GetError());
        // Undoes the steps taken so far, so that a later back end can try again.
        mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Asks for the format actually opened, as that is what loaded sounds are converted to. 16-bit
    // stereo gives 16 / 8 * 2 = 4 bytes a frame.
    mix().QuerySpec(&frequency, &format, &channels);
    mFrequency = frequency > 0 ? frequency : 44100;
    mFrameBytes = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * std::max(1, channels));
    mix().AllocateChannels(CHANNELS);
    // Registered once and reused by later openings, as SDL does not take event numbers back.
    if (gEventType.load() == 0) {
        Uint32 type = SDL_RegisterEvents(1);
        if (type != static_cast<Uint32>(-1)) gEventType.store(type);
    }
    // Set before the hooks are installed, so that their notices carry the new serial.
    mSerial = gSerial.load() + 1;
    gSerial.store(mSerial);
    mix().ChannelFinished(&onChannelFinished);
    mix().HookMusicFinished(&onMusicFinished);
    mix().MasterVolume(mixVolume(mMasterVolume));
    mOpen = true;
    gOpen = true;
}

SdlAudio::~SdlAudio() {
    if (!mOpen) return;
    // Halts come first, while the device is still open, and the hooks go before it closes. Notices
    // left in SDL's queue bear this serial and are dropped by a later back end.
    mix().HaltChannel(-1);
    mix().HaltMusic();
    cutAll();
    mix().ChannelFinished(nullptr);
    mix().HookMusicFinished(nullptr);
    mix().CloseAudio();
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
    gOpen = false;
}

std::shared_ptr<Sound> SdlAudio::decodeRw(SDL_RWops* rw) {
    if (!rw) return nullptr;
    // The 1 makes the mixer close rw, on failure as well.
    Mix_Chunk* chunk = mix().LoadWAV_RW(rw, 1);
    if (!chunk) {
        SDL_Log("SdlAudio: %s", SDL_GetError());
        return nullptr;
    }
    // Copied out so that the chunk can be freed at once and the sound owns plain samples.
    std::vector<std::uint8_t> pcm(chunk->abuf, chunk->abuf + chunk->alen);
    mix().FreeChunk(chunk);
    return std::make_shared<SdlSound>(std::move(pcm), mFrameBytes, mFrequency);
}

// SDL takes the size as an int, hence the upper bound. The bytes are decoded before the return and
// need not outlive the call.
std::shared_ptr<Sound> SdlAudio::decode(std::span<const std::uint8_t> bytes) {
    if (!mOpen || bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return nullptr;
    return decodeRw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

std::shared_ptr<Sound> SdlAudio::load(const std::string& path) {
    if (!mOpen || path.empty()) return nullptr;
    return decodeRw(SDL_RWFromFile(path.c_str(), "rb"));
}

std::shared_ptr<Sound> SdlAudio::decodeStream(std::span<const std::uint8_t> bytes) {
    if (!mOpen || bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return nullptr;
    // The stream reads from the bytes as it plays: it keeps a copy of them.
    auto kept = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    SDL_RWops* rw = SDL_RWFromConstMem(kept->data(), static_cast<int>(kept->size()));
    Mix_Music* music = rw ? mix().LoadMUS_RW(rw, 1) : nullptr;
    if (!music) {
        SDL_Log("SdlAudio: %s", SDL_GetError());
        return nullptr;
    }
    return std::make_shared<SdlMusic>(music, std::move(kept), mix().MusicDuration(music) * 1000.0);
}

std::shared_ptr<Sound> SdlAudio::loadStream(const std::string& path) {
    if (!mOpen || path.empty()) return nullptr;
    Mix_Music* music = mix().LoadMUS(path.c_str());
    if (!music) {
        SDL_Log("SdlAudio: %s", SDL_GetError());
        return nullptr;
    }
    // No bytes to keep: the stream reads from the file.
    return std::make_shared<SdlMusic>(music, nullptr, mix().MusicDuration(music) * 1000.0);
}

// With A playing, starting B cuts A and halts it, leaving the queue as A, B. The halt's notice
// pops A, and B's own end later pops B.
std::shared_ptr<SoundChannel> SdlAudio::playMusic(const std::shared_ptr<SdlMusic>& music, double startMs,
                                                  int repeatCount, double volume) {
    if (!music->music()) return nullptr;
    // One stream plays at a time: the play before is cut, and the notice of
    // its halt is the one it waits for.
    auto& pending = mPending[MUSIC];
    if (!pending.empty())
        if (auto previous = pending.back().alive.lock()) previous->cut();
    mix().HaltMusic();
    double start = startMs > 0 ? std::min(startMs, music->length()) : 0.0;
    double level = std::clamp(std::isnan(volume) ? 0.0 : volume, 0.0, 1.0);
    // The mixer's master volume acts on chunks and not on music, so it is multiplied in here.
    mix().VolumeMusic(mixVolume(level * mMasterVolume));
    // The stream's count is of plays in all.
    if (mix().FadeInMusicPos(music->music(), std::max(1, repeatCount), 0, start / 1000.0) != 0) {
        // A start that failed leaves no stream playing.
        SDL_Log("SdlAudio: %s", SDL_GetError());
        return nullptr;
    }
    auto result = std::make_shared<SdlChannel>(weak_from_this(), music, nullptr, MUSIC, start, repeatCount, level);
    pending.push_back({result.get(), result});
    return result;
}

std::shared_ptr<SoundChannel> SdlAudio::play(const std::shared_ptr<Sound>& sound, double startMs, int repeatCount,
                                             double volume) {
    if (!mOpen) return nullptr;
    if (auto music = std::dynamic_pointer_cast<SdlMusic>(sound)) return playMusic(music, startMs, repeatCount, volume);
    auto own = std::dynamic_pointer_cast<SdlSound>(sound);
    if (!mOpen || !own) return nullptr;
    std::size_t offset = own->offsetOf(startMs);
    const auto& pcm = own->pcm();
    // A start at or past the end has nothing to play, and the chunk's length must fit 32 bits.
    if (offset >= pcm.size() || pcm.size() - offset > std::numeric_limits<Uint32>::max()) return nullptr;
    // A chunk over the sound's own data; the channel keeps the sound alive.
    Mix_Chunk* view =
        mix().QuickLoad_RAW(const_cast<Uint8*>(pcm.data() + offset), static_cast<Uint32>(pcm.size() - offset));
    if (!view) return nullptr;
    // The mixer counts repeats after the first play: repeatCount 3 gives 2 loops, 0 or 1 gives
    // none.
    int loops = std::max(1, repeatCount) - 1;
    double start = startMs > 0 ? std::min(startMs, own->length()) : 0.0;
    double level = std::clamp(std::isnan(volume) ? 0.0 : volume, 0.0, 1.0);

    // The channel is picked here so that its volume is set before it sounds.
    int channel = -1;
    for (int c = 0; c < CHANNELS && channel < 0; ++c)
        if (!mix().Playing(c)) channel = c;
    if (channel >= 0) {
        mix().Volume(channel, mixVolume(level));
        if (mix().PlayChannelTimed(channel, view, loops, -1) != channel) channel = -1;
    }
    if (channel < 0) {
        // No channel took the view, so it is freed here; that leaves the samples alone, as they
        // belong to the sound.
        mix().FreeChunk(view);
        return nullptr;
    }
    auto result = std::make_shared<SdlChannel>(weak_from_this(), own, view, channel, start, repeatCount, level);
    // A channel may be free again while its last notice is still queued, so the queue can hold the
    // old play before this one. The weak pointer lets the caller drop the channel object while the
    // entry keeps its place.
    mPending[channel].push_back({result.get(), result});
    return result;
}

void SdlAudio::setMasterVolume(double volume) {
    mMasterVolume = std::clamp(std::isnan(volume) ? 0.0 : volume, 0.0, 1.0);
    if (!mOpen) return;
    mix().MasterVolume(mixVolume(mMasterVolume));
    // A running stream has the master volume multiplied into its own, so its volume is set again
    // to take in the change.
    if (!mPending[MUSIC].empty())
        if (auto music = mPending[MUSIC].back().alive.lock()) music->setVolume(music->volume());
}

// The queues are not emptied: the halts' notices are still to come, and without the old entries
// they would finish plays started afterwards.
void SdlAudio::stopAll() {
    if (!mOpen) return;
    mix().HaltChannel(-1);
    mix().HaltMusic();
    cutAll();
}

void SdlAudio::cutAll() {
    for (auto& pending : mPending)
        for (auto& entry : pending)
            if (auto channel = entry.alive.lock()) channel->cut();
}

// Events of this type count as consumed even when they are stale, from an earlier opening or
// without a waiting entry.
bool SdlAudio::handleEvent(const SDL_Event& event) {
    std::uint32_t type = gEventType.load();
    if (type == 0 || event.type != type) return false;
    int index = event.user.code;
    auto serial = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(event.user.data1));
    if (!mOpen || serial != mSerial || index < 0 || index > MUSIC || mPending[index].empty()) return true;
    auto channel = mPending[index].front().alive.lock();
    // Popped before finished() runs, so that a new play started from there finds the queue up to
    // date; the locked pointer keeps the channel alive meanwhile.
    mPending[index].pop_front();
    if (channel) channel->finished();
    return true;
}

// The newest entry is the play now holding the channel; an older one has lost it and must not act
// on its successor. The raw pointer is just compared, not followed.
bool SdlAudio::owns(int channel, const SdlChannel* play) const {
    if (!mOpen || channel < 0 || channel > MUSIC || mPending[channel].empty()) return false;
    return mPending[channel].back().play == play;
}

}  // namespace platform::audio
