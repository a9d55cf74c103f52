/*
 * Gives access to SDL_mixer's entry points, naming two library files to open.
 */
#include "platform/audio/Mixer.h"

namespace platform::audio {

const Mixer* mixer() {
    return KESTRUNE_LATE_LOAD(Mixer, KESTRUNE_MIXER_ENTRIES, Mix_, "libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so");
}

}  // namespace platform::audio
