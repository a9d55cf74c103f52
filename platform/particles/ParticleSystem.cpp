/*
 * Keeps its particles in one vector whose first mNumParticles entries are the live ones; the
 * others are spent or unused objects waiting for a turn. start() and stop() set the emission time,
 * while advanceTime() does the work: it ages the live particles, emits new ones, then reports the
 * end of a run. render() reads the same live range and adds one quad per visible particle.
 * Subclass hooks run inside advanceTime() and may stop the emission.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/events/OEvent.h"
#include "platform/display/Renderer.h"
#include "platform/particles/Random.h"

namespace platform::particles {

namespace {
int clampCapacity(int value) { return std::clamp(value, 1, ParticleSystem::kMaxCapacityLimit); }

// An infinite rate would make the interval between particles 0, and advanceTime() divides by that
// interval.
double sane(double value, double otherwise) { return std::isfinite(value) ? value : otherwise; }

std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); }
}  // namespace

ParticleSystem::ParticleSystem(std::shared_ptr<display::Texture> texture, double emissionRate, int initialCapacity,
                               int maxCapacity)
    : mTexture(std::move(texture)),
      mInitialCapacity(clampCapacity(initialCapacity)),
      mMaxCapacity(clampCapacity(maxCapacity)),
      mEmissionRate(std::max(0.0, sane(emissionRate, 0))) {
    mInitialCapacity = std::min(mInitialCapacity, mMaxCapacity);
    setTouchable(false);
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::setMaxCapacity(int value) {
    mMaxCapacity = clampCapacity(value);
    mInitialCapacity = std::min(mInitialCapacity, mMaxCapacity);
    // Particles past the new limit leave the live range, but their objects stay allocated.
    if (mNumParticles > mMaxCapacity) mNumParticles = mMaxCapacity;
}

void ParticleSystem::setEmissionRate(double perSecond) { mEmissionRate = std::max(0.0, sane(perSecond, 0)); }

void ParticleSystem::start(double duration) {
    if (!(duration > 0)) duration = 0;
    // A start during a running emission keeps the time owed to the next particle, so the rhythm
    // goes on unbroken.
    if (mEmissionTime <= 0) mFrameTime = 0;
    mEmissionTime = duration;
    mCompletePending = true;
}

void ParticleSystem::stop(bool clearParticles) {
    mEmissionTime = 0;
    if (clearParticles) clear();
}

void ParticleSystem::clear() { mNumParticles = 0; }

std::unique_ptr<Particle> ParticleSystem::createParticle() { return std::make_unique<Particle>(); }

void ParticleSystem::initParticle(Particle& p) {
    p.x = mEmitterX;
    p.y = mEmitterY;
    p.currentTime = 0;
    p.totalTime = 1;
}

void ParticleSystem::advanceParticle(Particle& p, double passedTime) {
    // Cut to the life left: at 0.75 of 1 second, a step of 0.5 adds 0.25 and the particle ends
    // exactly at totalTime.
    p.currentTime += std::min(passedTime, p.totalTime - p.currentTime);
}

double ParticleSystem::random() { return Random::next(); }

void ParticleSystem::emitOne() {
    if (mNumParticles >= mMaxCapacity) return;
    if (mNumParticles == capacity()) {
        // With an initial capacity of 128 and a limit of 300, the pool grows to 128, 256 and then
        // 300.
        int grown = std::min(mMaxCapacity, std::max(mInitialCapacity, capacity() * 2));
        mParticles.reserve(grown);
        while (capacity() < grown) mParticles.push_back(createParticle());
    }
    // The slot may hold a dead particle, so the hook must reset whatever its kind of particle
    // changes; the default sets only position and time.
    initParticle(*mParticles[mNumParticles++]);
}

void ParticleSystem::advanceTime(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 0;

    for (int i = 0; i < mNumParticles;) {
        Particle& p = *mParticles[i];
        if (p.alive()) advanceParticle(p, seconds);
        if (p.alive()) {
            ++i;
        } else {
            // The last live particle takes the dead one's slot.
            std::swap(mParticles[i], mParticles[mNumParticles - 1]);
            // i stays put, so the particle swapped in is looked at on the next turn; it has not
            // had this step yet.
            --mNumParticles;
        }
    }

    if (mEmissionTime > 0 && mEmissionRate > 0) {
        const double between = 1.0 / mEmissionRate;
        mFrameTime += seconds;
        if (mFrameTime > 0) {
            // One particle per `between` seconds; those beyond the room left are
            // given up. An init hook may end the emission.
            const double due = std::ceil(mFrameTime / between);
            const double room = mMaxCapacity - mNumParticles;
            for (double k = 0; k < std::min(due, room) && mEmissionTime > 0; ++k) emitOne();
            // Every due particle is paid for, emitted or not, so a full system saves up no burst.
            // At 4 per second, a first step of 0.6 makes 3 due and leaves 0.6 - 0.75 = -0.15: the
            // next one comes after a further 0.15 seconds.
            mFrameTime -= due * between;
        }
        if (mEmissionTime != kForever) mEmissionTime = std::max(0.0, mEmissionTime - seconds);
    }

    if (mCompletePending && !isEmitting() && mNumParticles == 0) {
        // Cleared before the event, so that a listener may call start() and have its new run
        // complete too.
        mCompletePending = false;
        dispatchEventWith(engine::events::OEvent::COMPLETE);
    }
}

void ParticleSystem::render(display::Renderer& renderer, double alpha) {
    if (!mTexture || mTexture->isDisposed() || mNumParticles == 0) return;
    const display::Texture& t = *mTexture;
    const double halfW = t.width() / 2, halfH = t.height() / 2;
    const display::Point uv[4] = {{t.u0(), t.v0()}, {t.u1(), t.v0()}, {t.u0(), t.v1()}, {t.u1(), t.v1()}};
    for (int i = 0; i < mNumParticles; ++i) {
        const Particle& p = *mParticles[i];
        const double a = alpha * p.alpha;
        if (a <= 0 || p.scale == 0) continue;
        const double w = halfW * p.scale, h = halfH * p.scale;
        display::Point pos[4];
        if (p.rotation == 0) {
            pos[0] = {p.x - w, p.y - h};
            pos[1] = {p.x + w, p.y - h};
            pos[2] = {p.x - w, p.y + h};
            pos[3] = {p.x + w, p.y + h};
        } else {
            const double c = std::cos(p.rotation), s = std::sin(p.rotation);
            const double cx[4] = {-w, w, -w, w}, cy[4] = {-h, -h, h, h};
            for (int k = 0; k < 4; ++k) pos[k] = {p.x + cx[k] * c - cy[k] * s, p.y + cx[k] * s + cy[k] * c};
        }
        // Packed as 0xRRGGBB: red 1, green 0.5 and blue 0 give 0xFF8000. Opacity goes to addQuad
        // separately.
        const std::uint32_t rgb =
            (std::uint32_t(channel(p.red)) << 16) | (std::uint32_t(channel(p.green)) << 8) | channel(p.blue);
        const std::uint32_t colors[4] = {rgb, rgb, rgb, rgb};
        renderer.addQuad(pos, uv, colors, a, t.base(), mSmoothing);
    }
}

}  // namespace platform::particles
