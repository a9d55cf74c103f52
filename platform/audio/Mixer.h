#pragma once
#include <SDL_mixer.h>

#include "platform/runtime/LateLibrary.h"

namespace platform::audio {

// SDL_mixer's entry points, opened with the library (and the decoders and
// synthesisers it pulls in) when the audio first opens.
#define KESTRUNE_MIXER_ENTRIES(X, P)                                                                        \
    X(P, Init) X(P, Quit) X(P, OpenAudio) X(P, CloseAudio) X(P, QuerySpec) X(P, AllocateChannels)                  \
    X(P, ChannelFinished) X(P, HookMusicFinished) X(P, MasterVolume) X(P, LoadWAV_RW) X(P, QuickLoad_RAW)          \
    X(P, FreeChunk) X(P, LoadMUS_RW) X(P, LoadMUS) X(P, FreeMusic) X(P, MusicDuration) X(P, FadeInMusicPos)        \
    X(P, HaltMusic) X(P, VolumeMusic) X(P, PlayingMusic) X(P, PlayChannelTimed) X(P, Playing) X(P, Volume)         \
    X(P, HaltChannel)

struct Mixer {
    KESTRUNE_MIXER_ENTRIES(KESTRUNE_LATE_FIELD, Mix_)
};

// Null, logged once, when SDL_mixer cannot be opened.
const Mixer* mixer();
// The entry points once the audio is open (mixer() was not null).
inline const Mixer& mix() { return *mixer(); }

}  // namespace platform::audio
