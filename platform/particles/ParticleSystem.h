#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureSmoothing.h"
#include "platform/particles/Particle.h"

namespace platform::particles {

// A display object that emits, moves and draws particles of one texture in
// one batch. The emitter emits `emissionRate` particles per second while its
// emission time lasts, never holding more than `maxCapacity` at once.
// Subclasses shape the particles through the hooks createParticle,
// initParticle and advanceParticle. A run that was started raises "complete"
// (once) from advanceTime when its emission has ended and no particle is left.
// Particle positions are in the system's own space.
class ParticleSystem : public display::DisplayObject {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();
    static constexpr int kMaxCapacityLimit = 8192;

    // A null texture draws nothing. Capacities are clamped to 1..kMaxCapacityLimit.
    ParticleSystem(std::shared_ptr<display::Texture> texture, double emissionRate, int initialCapacity = 128,
                   int maxCapacity = kMaxCapacityLimit);
    ~ParticleSystem() override;

    // A new system of the same kind, not started, with no particles.
    virtual std::shared_ptr<ParticleSystem> clone() const = 0;

    // Emits for `duration` seconds (kForever: until stop()).
    virtual void start(double duration = kForever);
    // Ends the emission; the particles live out their lives unless cleared.
    virtual void stop(bool clearParticles = false);
    // Drops every particle at once.
    void clear();
    // Moves the particles on by `seconds`, drops the dead ones, emits new ones.
    virtual void advanceTime(double seconds);

    bool isEmitting() const { return mEmissionTime > 0 && mEmissionRate > 0; }
    int numParticles() const { return mNumParticles; }
    // Particles allocated so far: the initial capacity at the first emission,
    // then doubling up to maxCapacity.
    int capacity() const { return static_cast<int>(mParticles.size()); }
    int maxCapacity() const { return mMaxCapacity; }
    void setMaxCapacity(int value);
    double emissionRate() const { return mEmissionRate; }
    void setEmissionRate(double perSecond);
    // Seconds of emission left.
    double emissionTime() const { return mEmissionTime; }
    double emitterX() const { return mEmitterX; }
    double emitterY() const { return mEmitterY; }
    void setEmitterX(double x) { mEmitterX = x; }
    void setEmitterY(double y) { mEmitterY = y; }

    const std::shared_ptr<display::Texture>& texture() const { return mTexture; }
    void setTexture(std::shared_ptr<display::Texture> texture) { mTexture = std::move(texture); }
    display::TextureSmoothing smoothing() const { return mSmoothing; }
    void setSmoothing(display::TextureSmoothing s) { mSmoothing = s; }

    // Live particles, 0 .. numParticles - 1.
    const Particle& particleAt(int index) const { return *mParticles[index]; }

    void render(display::Renderer& renderer, double alpha) override;
    display::DisplayObject* hitTest(const display::Point&, bool = false) override { return nullptr; }

protected:
    virtual std::unique_ptr<Particle> createParticle();
    // The default starts a particle of one second at the emitter.
    virtual void initParticle(Particle& particle);
    // The default only counts the time.
    virtual void advanceParticle(Particle& particle, double passedTime);

    // A number in [0, 1) from the particle draws.
    static double random();
    void setEmissionTime(double seconds) { mEmissionTime = seconds; }

private:
    void emitOne();

    std::shared_ptr<display::Texture> mTexture;
    display::TextureSmoothing mSmoothing = display::TextureSmoothing::Bilinear;
    std::vector<std::unique_ptr<Particle>> mParticles;
    int mNumParticles = 0;
    int mInitialCapacity;
    int mMaxCapacity;
    double mEmissionRate;
    double mEmissionTime = 0;
    double mFrameTime = 0;
    double mEmitterX = 0, mEmitterY = 0;
    bool mCompletePending = false;
};

}  // namespace platform::particles
