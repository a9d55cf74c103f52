#pragma once
#include <SDL_mixer.h>

#include "platform/runtime/LateLibrary.h"

namespace platform::audio {

// SDL_mixer's entry points, opened with the library (and the decoders and
// synthesisers it pulls in) when the audio first opens.
#define KESTRUNE_MIXER_ENTRIES(X)                                                                           \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(ChannelFinished)           \
    X(HookMusicFinished) X(MasterVolume) X(LoadWAV_RW) X(QuickLoad_RAW) X(FreeChunk) X(LoadMUS_RW) X(LoadMUS) \
    X(FreeMusic) X(MusicDuration) X(FadeInMusicPos) X(HaltMusic) X(VolumeMusic) X(PlayingMusic)               \
    X(PlayChannelTimed) X(Playing) X(Volume) X(HaltChannel)

struct Mixer {
#define KESTRUNE_MIXER_FIELD(name) KESTRUNE_LATE_FIELD(Mix_, name)
    KESTRUNE_MIXER_ENTRIES(KESTRUNE_MIXER_FIELD)
#undef KESTRUNE_MIXER_FIELD
};

// Null, logged once, when SDL_mixer cannot be opened.
const Mixer* mixer();
// The entry points once the audio is open (mixer() was not null).
inline const Mixer& mix() { return *mixer(); }

}  // namespace platform::audio
