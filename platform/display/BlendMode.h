#pragma once
#include <SDL.h>

namespace platform::display {

// How an object's premultiplied colours combine with what lies below.
// Auto takes the parent's mode.
enum class BlendMode { Auto, Normal, Add, Erase };

// The custom SDL blend mode: normal (ONE, ONE_MINUS_SRC_ALPHA), add (ONE, ONE),
// erase (ZERO, ONE_MINUS_SRC_ALPHA). Auto maps to normal.
SDL_BlendMode toSdlBlendMode(BlendMode mode);

}  // namespace platform::display
