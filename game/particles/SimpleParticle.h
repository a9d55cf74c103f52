#pragma once
#include "platform/particles/Particle.h"

namespace game::particles {

// A gem shard: its speeds and where it started.
struct SimpleParticle : platform::particles::Particle {
    double velocityX = 0;
    double velocityY = 0;
    double startX = 0;
    double startY = 0;
};

}  // namespace game::particles
