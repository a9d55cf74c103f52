/*
 * Drives the particle classes with hand-fed time steps and checks how many particles live, where
 * they are and when completion is reported. A test builds a configuration, starts a system, calls
 * advanceTime and reads the particles back, so results depend on the size and number of the steps.
 * The random numbers are shared by the whole process, which is why the fixture seeds them before a
 * test and replaces the source after it. The last tests need no fixture: they turn XML into a
 * configuration and check values, defaults and limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/events/OEvent.h"
#include "platform/particles/EmitterParticleSystem.h"
#include "platform/particles/Random.h"

using namespace platform::particles;
using engine::events::Listener;
using engine::events::OEvent;

namespace {

// Sets just three fields and leaves the others at their defaults, so the exact counts below rely
// on the default lifespan variance being zero.
EmitterConfig steadyConfig(int capacity, double rate, double lifespan) {
    EmitterConfig c;
    c.capacity = capacity;
    c.emissionRate = rate;
    c.lifespan = lifespan;
    return c;
}

// Counts completion events. The listener captures this, so a counter must not be moved or
// destroyed while the watched system can still dispatch.
struct CompleteCounter {
    int count = 0;
    void watch(ParticleSystem& s) {
        s.addEventListener(OEvent::COMPLETE, Listener(this, "count", [this] { ++count; }));
    }
};

class ParticleSystemTest : public ::testing::Test {
protected:
    // A fixed seed makes the draws repeat from run to run, whatever order the tests run in.
    void SetUp() override { Random::seed(7); }
    void TearDown() override { Random::setSource({}); }
};

// Rate 8 per second, one-second lives, two seconds of emission, steps of
// 1/8 s: one particle per step, eight alive at the plateau, none 1 s after the
// emission ends, and "complete" exactly then.
TEST_F(ParticleSystemTest, CountsOverTimeAndCompletesOnce) {
    // The capacity of 100 is far above the plateau of 8, so it never limits the counts in the
    // table.
    auto system = std::make_shared<EmitterParticleSystem>(steadyConfig(100, 8, 1), nullptr);
    CompleteCounter complete;
    complete.watch(*system);
    system->start(2);
    struct Row {
        int step, alive, completes;
    };
    // Alive counts and completions are totals after the given step. Emission ends at step 2 /
    // 0.125 = 16 and one particle then leaves per step: 7 after 17, 4 after 20, 1 after 23, 0
    // after 24. The row for step 40 proves that an idle system does not complete again.
    const std::vector<Row> rows = {{1, 1, 0},  {4, 4, 0},  {8, 8, 0},  {12, 8, 0}, {16, 8, 0},
                                   {17, 7, 0}, {20, 4, 0}, {23, 1, 0}, {24, 0, 1}, {40, 0, 1}};
    int step = 0;
    for (const Row& row : rows) {
        while (step < row.step) {
            // An eighth of a second is exact in binary, so 16 steps add up to exactly 2 and no
            // rounding shifts a birth or a death into a neighbouring step.
            system->advanceTime(0.125);
            ++step;
        }
        EXPECT_EQ(system->numParticles(), row.alive) << "after step " << step;
        EXPECT_EQ(complete.count, row.completes) << "after step " << step;
        // Emitting already reads false after step 16, eight steps before completion, because the
        // remaining particles still have to live out.
        EXPECT_EQ(system->isEmitting(), step < 16) << "after step " << step;
    }
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameBurst) {
    EmitterConfig c = steadyConfig(60, 150, 0.9);
    c.lifespanVariance = 0.3;
    c.angleVariance = 180;
    c.speed = 130;
    c.speedVariance = 45;
    c.gravityY = 140;
    // Seeds before the system is built and started, so all of its draws come from the chosen seed.
    // The 90 steps of 1/60 s cover 1.5 s, half a second more than the emission, and the final
    // positions are returned along with the count after each step.
    auto run = [&](std::uint32_t seed) {
        Random::seed(seed);
        EmitterParticleSystem system(c, nullptr);
        system.start(1);
        std::vector<int> counts;
        std::vector<double> positions;
        for (int i = 0; i < 90; ++i) {
            system.advanceTime(1.0 / 60);
            counts.push_back(system.numParticles());
        }
        for (int i = 0; i < system.numParticles(); ++i) {
            positions.push_back(system.particleAt(i).x);
            positions.push_back(system.particleAt(i).y);
        }
        return std::make_pair(counts, positions);
    };
    auto first = run(11), again = run(11), other = run(12);
    EXPECT_EQ(first, again);
    // Compares positions only: two seeds may well give the same counts, but their angles and
    // speeds scatter the particles differently.
    EXPECT_NE(first.second, other.second);
    // 150 per second fills the 60 places within the first half second; the
    // lives of 0.6 to 1.2 s have all run out 1.2 s after the emission ended.
    EXPECT_EQ(*std::max_element(first.first.begin(), first.first.end()), 60);
    // Lives last at least 0.9 - 0.3 = 0.6 s, so a particle born after 0.9 s is still there at 1.5
    // s. This also shows that the position lists compared above were not empty.
    EXPECT_GT(first.first.back(), 0);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsCapacity) {
    auto system = std::make_shared<EmitterParticleSystem>(steadyConfig(15, 1000, 5), nullptr);
    system->start();
    // One step at 1000 per second is worth 1000 / 60, or more than 16 particles, so this single
    // step already overruns the 15 places.
    system->advanceTime(1.0 / 60);
    EXPECT_EQ(system->numParticles(), 15);
    EXPECT_EQ(system->capacity(), 15);
    // The particles live 5 s, so none leaves within this second and the births that fall due find
    // no free place. A full system goes on emitting all the same.
    system->advanceTime(1);
    EXPECT_EQ(system->numParticles(), 15);
    EXPECT_TRUE(system->isEmitting());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutOrClearsThem) {
    auto system = std::make_shared<EmitterParticleSystem>(steadyConfig(50, 20, 1), nullptr);
    CompleteCounter complete;
    complete.watch(*system);
    system->start();
    // Half a second at 20 per second yields about ten particles. The exact number is not fixed
    // here, only compared with itself later.
    system->advanceTime(0.5);
    const int alive = system->numParticles();
    ASSERT_GT(alive, 0);
    system->stop();
    // The oldest particle is at most 0.75 s old now, short of its 1 s life, so a plain stop must
    // not have removed any.
    system->advanceTime(0.25);
    EXPECT_EQ(system->numParticles(), alive);
    // Even the youngest is now past 1 s, so the system empties and reports completion once.
    system->advanceTime(1);
    EXPECT_EQ(system->numParticles(), 0);
    EXPECT_EQ(complete.count, 1);

    system->start();
    system->advanceTime(0.5);
    // With true the particles go at once, without waiting for a time step. Completion is checked
    // only after the next advanceTime, so the test does not settle which of the two calls reports
    // it.
    system->stop(true);
    EXPECT_EQ(system->numParticles(), 0);
    system->advanceTime(0.1);
    EXPECT_EQ(complete.count, 2);
    // Nothing more without a new start.
    system->advanceTime(0.1);
    EXPECT_EQ(complete.count, 2);
}

// No variance: the particle leaves at the set angle and speed, falls with
// gravity and goes from the start to the end size and colour over its life.
TEST_F(ParticleSystemTest, EmitterParticleFollowsItsDescription) {
    // One place and one particle per second keep a second particle out of slot 0 while the first
    // is being followed.
    EmitterConfig c = steadyConfig(1, 1, 1);
    c.angle = 0;
    c.speed = 100;
    c.gravityY = 100;
    c.startSize = 32;
    c.endSize = 0;
    c.startColor = {1, 0, 0, 1};
    c.endColor = {0, 0, 1, 0};
    EmitterParticleSystem system(c, nullptr);
    system.setEmitterX(10);
    system.setEmitterY(20);
    system.start(0.01);
    // At one per second the first particle still appears within this 0.01 s step, not a full
    // second later. It has not moved yet, so its position equals that of the emitter.
    system.advanceTime(0.01);
    ASSERT_EQ(system.numParticles(), 1);
    // The reference is read again after the next step, which relies on the particle keeping both
    // its slot and its address while it lives.
    const Particle& p = system.particleAt(0);
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, 20);
    EXPECT_DOUBLE_EQ(p.scale, 32);  // no texture: one unit wide
    system.advanceTime(0.5);
    // Angle 0 points along x: 10 + 100 * 0.5 = 60.
    EXPECT_NEAR(p.x, 60, 1e-9);
    // The velocity becomes 100 * 0.5 = 50 and then moves the particle by 50 * 0.5 = 25, giving 45.
    // Moving first would leave y at 20.
    EXPECT_NEAR(p.y, 20 + 0.5 * 50, 1e-9);  // velocity first, then position
    // Half of the life is over, so size and colours stand midway between start and end: 32 to 0
    // gives 16, and red 1 to 0 gives 0.5.
    EXPECT_NEAR(p.scale, 16, 1e-9);
    EXPECT_NEAR(p.red, 0.5, 1e-9);
    EXPECT_NEAR(p.blue, 0.5, 1e-9);
    EXPECT_NEAR(p.alpha, 0.5, 1e-9);
    // The age now equals the lifespan, and that is enough for removal. The reference above must
    // not be read from here on.
    system.advanceTime(0.5);
    EXPECT_EQ(system.numParticles(), 0);
}

// A subclass shapes its own particles through the hooks.
TEST_F(ParticleSystemTest, HooksShapeSubclassParticles) {
    struct Tagged : Particle {
        int tag = 0;
    };
    class Counting : public ParticleSystem {
    public:
        Counting() : ParticleSystem(nullptr, 10, 4, 4) {}
        std::shared_ptr<ParticleSystem> clone() const override { return std::make_shared<Counting>(); }
        int inits = 0, advances = 0;

    protected:
        // Makes the particles of this system Tagged, which is what allows the static casts in
        // initParticle and in the test body.
        std::unique_ptr<Particle> createParticle() override { return std::make_unique<Tagged>(); }
        // The base runs first so that the life of 0.25 s set afterwards is the one that counts.
        void initParticle(Particle& p) override {
            ParticleSystem::initParticle(p);
            static_cast<Tagged&>(p).tag = ++inits;
            p.totalTime = 0.25;
        }
        void advanceParticle(Particle& p, double t) override {
            ++advances;
            ParticleSystem::advanceParticle(p, t);
        }
    };
    Counting system;
    system.start(0.1);
    system.advanceTime(0.1);
    EXPECT_EQ(system.inits, 1);
    EXPECT_EQ(static_cast<const Tagged&>(system.particleAt(0)).tag, 1);
    system.advanceTime(0.125);
    system.advanceTime(0.125);
    // Two advances in three time steps: the life of 0.25 s is used up by the two steps of 0.125 s.
    // Emission ended after 0.1 s, so no replacement is initialised.
    EXPECT_EQ(system.advances, 2);
    EXPECT_EQ(system.numParticles(), 0);
    EXPECT_EQ(system.inits, 1);
}

// Paired settings get different numbers, such as 6 and 7 for the source variances, so reading x in
// place of y would show. For the colours one channel of each element is checked.
TEST(EmitterConfigTest, ReadsEverySetting) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(
      <particleEmitter texture="starParticle" capacity="60" blend="add">
        <lifespan value="0.9" variance="0.3"/>
        <emission rate="150" angle="10" angleVariance="180"/>
        <source varianceX="6" varianceY="7"/>
        <speed value="130" variance="45"/>
        <gravity x="-3" y="140"/>
        <startSize value="26" variance="8"/>
        <endSize value="6" variance="3"/>
        <startColor red="1" green="0.9" blue="0.4" alpha="1"/>
        <startColorVariance red="0.1" green="0.2" blue="0.3" alpha="0.4"/>
        <endColor red="0.9" green="0.6" blue="0.05" alpha="0"/>
        <endColorVariance red="0.5" green="0.6" blue="0.7" alpha="0.8"/>
      </particleEmitter>)"));
    auto c = EmitterConfig::fromXml(doc);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->texture, "starParticle");
    EXPECT_EQ(c->capacity, 60);
    EXPECT_EQ(c->blend, platform::display::BlendMode::Add);
    EXPECT_DOUBLE_EQ(c->lifespan, 0.9);
    EXPECT_DOUBLE_EQ(c->lifespanVariance, 0.3);
    EXPECT_DOUBLE_EQ(c->emissionRate, 150);
    EXPECT_DOUBLE_EQ(c->angle, 10);
    EXPECT_DOUBLE_EQ(c->angleVariance, 180);
    EXPECT_DOUBLE_EQ(c->sourceVarianceX, 6);
    EXPECT_DOUBLE_EQ(c->sourceVarianceY, 7);
    EXPECT_DOUBLE_EQ(c->speed, 130);
    EXPECT_DOUBLE_EQ(c->speedVariance, 45);
    EXPECT_DOUBLE_EQ(c->gravityX, -3);
    EXPECT_DOUBLE_EQ(c->gravityY, 140);
    EXPECT_DOUBLE_EQ(c->startSize, 26);
    EXPECT_DOUBLE_EQ(c->startSizeVariance, 8);
    EXPECT_DOUBLE_EQ(c->endSize, 6);
    EXPECT_DOUBLE_EQ(c->endSizeVariance, 3);
    EXPECT_DOUBLE_EQ(c->startColor.green, 0.9);
    EXPECT_DOUBLE_EQ(c->startColorVariance.alpha, 0.4);
    EXPECT_DOUBLE_EQ(c->endColor.blue, 0.05);
    EXPECT_DOUBLE_EQ(c->endColorVariance.red, 0.5);
}

TEST(EmitterConfigTest, DefaultsAndClampsWhatItCannotUse) {
    // The fields after the XML text are the values expected once it has been read.
    struct Case {
        const char* xml;
        int capacity;
        double rate, lifespan, startAlpha;
    };
    // The rate, when absent, comes from the values finally in force: 40 / 2 = 20 in the first row,
    // the defaults 50 / 1 = 50 in the second, and the two clamped limits in the last. Text such as
    // "0.5x" is refused whole, so alpha stays 1 and does not become 0.5.
    const Case cases[] = {
        // Missing settings: defaults; the rate follows capacity / lifespan.
        {R"(<particleEmitter capacity="40"><lifespan value="2"/></particleEmitter>)", 40, 20, 2, 1},
        // Unreadable numbers keep their defaults.
        {R"(<particleEmitter capacity="lots"><lifespan value="nan"/><startColor alpha="0.5x"/></particleEmitter>)",
         50, 50, 1, 1},
        // Out of range: clamped.
        {R"(<particleEmitter capacity="-3"><emission rate="1e12"/><lifespan value="-1"/><startColor alpha="7"/></particleEmitter>)",
         1, EmitterConfig::kMaxRate, 0, 1},
        {R"(<particleEmitter capacity="1e9"><lifespan value="1e9"/></particleEmitter>)", EmitterConfig::kMaxCapacity,
         EmitterConfig::kMaxCapacity / EmitterConfig::kMaxLifespan, EmitterConfig::kMaxLifespan, 1},
    };
    for (const Case& k : cases) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(k.xml)) << k.xml;
        auto c = EmitterConfig::fromXml(doc);
        ASSERT_TRUE(c) << k.xml;
        EXPECT_EQ(c->capacity, k.capacity) << k.xml;
        EXPECT_DOUBLE_EQ(c->emissionRate, k.rate) << k.xml;
        EXPECT_DOUBLE_EQ(c->lifespan, k.lifespan) << k.xml;
        EXPECT_DOUBLE_EQ(c->startColor.alpha, k.startAlpha) << k.xml;
        EXPECT_EQ(c->blend, platform::display::BlendMode::Normal) << k.xml;
    }

    pugi::xml_document other;
    ASSERT_TRUE(other.load_string("<emitterConfig/>"));
    std::string error;
    // A document with another root element yields an empty result and a message, unlike bad values
    // inside the right element, which are replaced.
    EXPECT_FALSE(EmitterConfig::fromXml(other, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
