/*
 * Gives each particle random starting values around the configured ones, then moves it along by
 * elapsed time. initParticle() works out the change per second of scale and colour from a start
 * and an end value, so advanceParticle() only has to add and draws no random numbers. Both cast to
 * the particle type that createParticle() makes, so the three have to change together.
 */
#include "platform/particles/EmitterParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::particles {

namespace {
// value ± variance, uniformly.
double spread(double value, double variance, double r) { return value + variance * (r * 2 - 1); }
}  // namespace

EmitterParticleSystem::EmitterParticleSystem(const EmitterConfig& config, std::shared_ptr<display::Texture> texture)
    : ParticleSystem(std::move(texture), config.emissionRate, config.capacity, config.capacity), mConfig(config) {
    setBlendMode(config.blend);
}

std::shared_ptr<ParticleSystem> EmitterParticleSystem::clone() const {
    auto copy = std::make_shared<EmitterParticleSystem>(mConfig, texture());
    // Smoothing is not part of the config, so it has to be carried over separately.
    copy->setSmoothing(smoothing());
    return copy;
}

std::unique_ptr<Particle> EmitterParticleSystem::createParticle() { return std::make_unique<EmitterParticle>(); }

void EmitterParticleSystem::initParticle(Particle& base) {
    auto& p = static_cast<EmitterParticle&>(base);
    const EmitterConfig& c = mConfig;
    // A variance greater than the lifespan could give a negative life, which is raised to 0; the
    // divisions by life below are skipped in that case.
    const double life = std::max(0.0, spread(c.lifespan, c.lifespanVariance, random()));
    p.currentTime = 0;
    p.totalTime = life;
    p.x = spread(emitterX(), c.sourceVarianceX, random());
    p.y = spread(emitterY(), c.sourceVarianceY, random());
    // With y pointing down, 270 degrees gives a sine of -1 and so a velocity straight up.
    const double angle = spread(c.angle, c.angleVariance, random()) * std::numbers::pi / 180;
    const double speed = spread(c.speed, c.speedVariance, random());
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);
    p.rotation = 0;

    // Sizes are divided by the texture's width to give a scale: a size of 24 on a texture 32 wide
    // is 0.75. Without a usable width, 1 stands in and avoids a division by zero.
    const double width = texture() && texture()->width() > 0 ? texture()->width() : 1;
    const double startSize = std::max(0.0, spread(c.startSize, c.startSizeVariance, random()));
    const double endSize = std::max(0.0, spread(c.endSize, c.endSizeVariance, random()));
    p.scale = startSize / width;
    p.scaleDelta = life > 0 ? (endSize - startSize) / width / life : 0;

    // Both ends are clamped before the difference is taken, so the channel moves evenly over the
    // whole life and does not reach its limit early.
    auto channel = [&](double start, double startVar, double end, double endVar, double& value, double& delta) {
        const double from = std::clamp(spread(start, startVar, random()), 0.0, 1.0);
        const double to = std::clamp(spread(end, endVar, random()), 0.0, 1.0);
        value = from;
        delta = life > 0 ? (to - from) / life : 0;
    };
    channel(c.startColor.red, c.startColorVariance.red, c.endColor.red, c.endColorVariance.red, p.red, p.redDelta);
    channel(c.startColor.green, c.startColorVariance.green, c.endColor.green, c.endColorVariance.green, p.green,
            p.greenDelta);
    channel(c.startColor.blue, c.startColorVariance.blue, c.endColor.blue, c.endColorVariance.blue, p.blue,
            p.blueDelta);
    channel(c.startColor.alpha, c.startColorVariance.alpha, c.endColor.alpha, c.endColorVariance.alpha, p.alpha,
            p.alphaDelta);
}

void EmitterParticleSystem::advanceParticle(Particle& base, double passedTime) {
    auto& p = static_cast<EmitterParticle&>(base);
    // The step stops at the end of the particle's life: with 0.1 seconds left, a step of 0.25
    // counts as 0.1, so size and colour do not run past their end values.
    const double t = std::min(passedTime, p.totalTime - p.currentTime);
    p.currentTime += t;
    // Gravity changes the velocity first, and the position then uses the new velocity; swapping
    // the two would alter the path.
    p.velocityX += mConfig.gravityX * t;
    p.velocityY += mConfig.gravityY * t;
    p.x += p.velocityX * t;
    p.y += p.velocityY * t;
    p.scale = std::max(0.0, p.scale + p.scaleDelta * t);
    p.red = std::clamp(p.red + p.redDelta * t, 0.0, 1.0);
    p.green = std::clamp(p.green + p.greenDelta * t, 0.0, 1.0);
    p.blue = std::clamp(p.blue + p.blueDelta * t, 0.0, 1.0);
    p.alpha = std::clamp(p.alpha + p.alphaDelta * t, 0.0, 1.0);
}

}  // namespace platform::particles
