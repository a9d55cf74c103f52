#pragma once
#include "platform/particles/Particle.h"

namespace platform::particles {

// A particle of a described emitter: its velocity and how its size and colour
// change per second.
struct EmitterParticle : Particle {
    double velocityX = 0, velocityY = 0;
    double scaleDelta = 0;
    double redDelta = 0, greenDelta = 0, blueDelta = 0, alphaDelta = 0;
};

}  // namespace platform::particles
