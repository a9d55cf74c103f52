#pragma once
#include <limits>
#include <memory>

#include "game/particles/SimpleParticle.h"
#include "platform/particles/ParticleSystem.h"

namespace game::particles {

// The gem-shard burst: 15 shards that start around the emitter, fly apart a
// little and fall ever faster, each gone after 3 s or once below the cut line.
class SimpleParticleSystem : public platform::particles::ParticleSystem {
public:
    static constexpr int mMaxNumParticles = 15;
    static constexpr double mRange = 10;
    static constexpr double mVelX = 0.005;
    static constexpr double mVelY = 5;
    static constexpr double mMaxVelX = 150;
    static constexpr double mMinVelY = 50;
    static constexpr double mMaxVelY = 100;
    static constexpr double mSize = 18;
    static constexpr double kLifetime = 3;

    explicit SimpleParticleSystem(std::shared_ptr<platform::display::Texture> texture);

    // The lower cut line in this system's space; none until set.
    void setMaxY(int value) { mMaxY = value; }
    int maxY() const { return mMaxY; }

    void start(double duration = kForever) override;
    // The cut line is not copied.
    std::shared_ptr<platform::particles::ParticleSystem> clone() const override;

    // Shards started in the current burst.
    int startedCount() const { return mStarted; }

protected:
    std::unique_ptr<platform::particles::Particle> createParticle() override;
    void initParticle(platform::particles::Particle& particle) override;
    void advanceParticle(platform::particles::Particle& particle, double passedTime) override;

private:
    int mMaxY = std::numeric_limits<int>::max();
    int mStarted = 0;
};

}  // namespace game::particles
