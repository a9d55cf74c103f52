#include "platform/audio/Mixer.h"

namespace platform::audio {

const Mixer* mixer() {
    static const Mixer* const loaded = []() -> const Mixer* {
        static Mixer m;
        static runtime::LateLibrary library({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
        bool whole = true;
#define KESTRUNE_MIXER_FIND(name) KESTRUNE_LATE_BIND(library, m, whole, Mix_, name)
        KESTRUNE_MIXER_ENTRIES(KESTRUNE_MIXER_FIND)
#undef KESTRUNE_MIXER_FIND
        return whole ? &m : nullptr;
    }();
    return loaded;
}

}  // namespace platform::audio
