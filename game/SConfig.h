#pragma once

namespace game {

// Start-up flags.
struct SConfig {
    // The start screen has run its first sign-in check: the splash may end.
    static inline bool appCompleteInit = false;
    // The splash has gone: taps count.
    static inline bool isCompletePreloader = false;
};

}  // namespace game
