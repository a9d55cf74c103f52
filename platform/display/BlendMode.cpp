/*
 * Maps a blend mode to an SDL one, composing each on the first call and reusing it afterwards.
 */
#include "platform/display/BlendMode.h"

namespace platform::display {

namespace {
SDL_BlendMode compose(SDL_BlendFactor src, SDL_BlendFactor dst) {
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
}
}  // namespace

SDL_BlendMode toSdlBlendMode(BlendMode mode) {
    // Source colours already contain their alpha, hence ONE: white at alpha 0.5 arrives as 0.5,
    // and over 0.2 gives 0.5 + 0.2 * 0.5 = 0.6.
    static const SDL_BlendMode normal = compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    static const SDL_BlendMode add = compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE);
    static const SDL_BlendMode erase = compose(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    switch (mode) {
        case BlendMode::Add: return add;
        case BlendMode::Erase: return erase;
        default: return normal;
    }
}

}  // namespace platform::display
