/*
 * Places each shard at random near the emitter with a sideways and a downward speed, then moves it
 * step by step until its time runs out or it passes the cut line. start zeroes the count that
 * initParticle raises to end the emission.
 */
#include "game/particles/SimpleParticleSystem.h"

#include <algorithm>

namespace game::particles {

using platform::particles::Particle;

SimpleParticleSystem::SimpleParticleSystem(std::shared_ptr<platform::display::Texture> texture)
    : ParticleSystem(std::move(texture), 1000, mMaxNumParticles, mMaxNumParticles) {}

void SimpleParticleSystem::start(double duration) {
    mStarted = 0;
    ParticleSystem::start(duration);
}

std::shared_ptr<platform::particles::ParticleSystem> SimpleParticleSystem::clone() const {
    return std::make_shared<SimpleParticleSystem>(texture());
}

std::unique_ptr<Particle> SimpleParticleSystem::createParticle() { return std::make_unique<SimpleParticle>(); }

void SimpleParticleSystem::initParticle(Particle& base) {
    auto& p = static_cast<SimpleParticle&>(base);
    p.currentTime = 0;
    p.totalTime = kLifetime;
    p.x = emitterX() - mRange / 2 + random() * mRange;
    p.y = emitterY() - mRange / 2 + random() * mRange;
    p.startX = p.x;
    p.startY = p.y;
    p.velocityX = random() * mMaxVelX;
    if (random() > 0.5) p.velocityX = -p.velocityX;
    p.velocityY = mMinVelY + random() * mMaxVelY;
    p.red = p.green = p.blue = p.alpha = 1;
    p.rotation = 0;
    // Without a usable texture width the divisor is mSize and the scale 1; a texture 36 wide gives
    // 18 / 36 = 0.5.
    const double width = texture() && texture()->width() > 0 ? texture()->width() : mSize;
    p.scale = mSize / width;
    // The fifteenth shard ends the emission; without the reset in start, a second burst would stop
    // after its first shard.
    if (++mStarted >= mMaxNumParticles) setEmissionTime(0);
}

void SimpleParticleSystem::advanceParticle(Particle& base, double passedTime) {
    auto& p = static_cast<SimpleParticle&>(base);
    // The last step is cut short so that currentTime never passes totalTime.
    const double t = std::min(passedTime, p.totalTime - p.currentTime);
    p.currentTime += t;
    p.velocityX += p.velocityX * mVelX * 4 * t;
    p.x += p.velocityX * t;
    // A step of 0.1 s turns a speed of 100 into 150.
    p.velocityY += p.velocityY * mVelY * t;
    p.y += p.velocityY * t;
    if (p.y > mMaxY) p.currentTime = p.totalTime;
}

}  // namespace game::particles
