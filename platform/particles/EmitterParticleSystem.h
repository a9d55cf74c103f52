#pragma once
#include <memory>

#include "platform/particles/EmitterConfig.h"
#include "platform/particles/EmitterParticle.h"
#include "platform/particles/ParticleSystem.h"

namespace platform::particles {

// A particle system that follows an emitter description: particles leave the
// emitter (spread over the source area) at the described angle and speed,
// fall with gravity, and go from the start to the end size and colour over
// their lifespan. Sizes are in the system's units: a particle of size s draws
// the texture s units wide.
class EmitterParticleSystem : public ParticleSystem {
public:
    EmitterParticleSystem(const EmitterConfig& config, std::shared_ptr<display::Texture> texture);

    std::shared_ptr<ParticleSystem> clone() const override;
    const EmitterConfig& config() const { return mConfig; }

protected:
    std::unique_ptr<Particle> createParticle() override;
    void initParticle(Particle& particle) override;
    void advanceParticle(Particle& particle, double passedTime) override;

private:
    EmitterConfig mConfig;
};

}  // namespace platform::particles
