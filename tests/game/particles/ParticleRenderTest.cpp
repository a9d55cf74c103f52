// Renders every effect mid-burst to PNG files under the test output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>

#include "engine/display/HeadlessDisplay.h"
#include "game/particles/GameParticleSystem.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/particles/Random.h"
#include "support/TestEnvironment.h"

namespace {

using game::particles::GameParticleSystem;
using platform::display::Bitmap;
using platform::display::Texture;

// Straight 0xAARRGGBB from channels.
std::uint32_t argb(double a, std::uint32_t rgb) {
    // Adding 0.5 rounds to the nearest step: an alpha of 0.5 gives 128. The clamp keeps the result
    // within one byte, so it cannot spill out of the top channel.
    return (static_cast<std::uint32_t>(std::clamp(a, 0.0, 1.0) * 255 + 0.5) << 24) | rgb;
}

// A soft disc fading to its rim.
Bitmap softDisc(int side, std::uint32_t rgb) {
    Bitmap b(side, side);
    const double r = side / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Distance of the pixel's centre from the middle, as a share of the radius. In the
            // corners it exceeds 1, and the max with 0 below keeps pow from getting a negative
            // base, which with the exponent 1.5 would give NaN.
            double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            b.setPixel(x, y, argb(std::pow(std::max(0.0, 1 - d), 1.5), rgb));
        }
    return b;
}

// A five-pointed star, 4 x 4 samples per pixel for its edges.
Bitmap star(int side, std::uint32_t rgb, double inner = 0.45) {
    Bitmap b(side, side);
    // One pixel less than half the side leaves a margin, so the points do not touch the bitmap's
    // edge.
    const double c = side / 2.0, outer = side / 2.0 - 1;
    auto inside = [&](double px, double py) {
        // y grows downward, so straight up is -pi/2; adding pi/2 makes that angle 0 and puts a
        // point of the star at the top.
        double angle = std::atan2(py - c, px - c) + std::numbers::pi / 2;
        double d = std::hypot(px - c, py - c);
        // Position within one fifth of the circle, from 0 to 1. The 10 pi are whole turns, which
        // leave the position unchanged but keep fmod's argument positive.
        double sector = std::fmod(angle + 10 * std::numbers::pi, 2 * std::numbers::pi / 5) / (2 * std::numbers::pi / 5);
        double edge = sector < 0.5 ? sector * 2 : (1 - sector) * 2;  // 0 at a point, 1 between points
        // Runs from the outer radius at a point to outer * inner between points. With side 32 and
        // inner 0.45 that is from 15 down to 6.75.
        double limit = outer + (outer * inner - outer) * edge;
        return d <= limit;
    };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Samples inside the star, out of 16: 8 hits give a pixel at half alpha.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
            b.setPixel(x, y, argb(hits / 16.0, rgb));
        }
    return b;
}

// The keys are the picture names the match-3 layer requests. A name missing here gets the plain
// star at the end of the texture source.
const std::map<std::string, std::uint32_t> kShardColours = {
    {"part-blue", 0x1B6FA8},   {"part-green", 0x4FB443},  {"part-red", 0xE8553D},
    {"part-yellow", 0xFFC83D}, {"part-purple", 0x8E4FC4}, {"part-lightBlue", 0x3FA9E0}};

class ParticleRenderTest : public kestrune::test::HeadlessDisplay {
protected:
    void SetUp() override {
        HeadlessDisplay::SetUp();
        // A fixed seed gives the same burst, and so the same pictures and pixel counts, on each
        // run.
        platform::particles::Random::seed(2026);
        GameParticleSystem::setTextureSource([](const std::string&, const std::string& picture) {
            if (picture == "circleYellow") return Texture::fromBitmap(softDisc(32, 0xFFE9A0));
            if (auto it = kShardColours.find(picture); it != kShardColours.end())
                return Texture::fromBitmap(star(24, it->second, 0.6));
            return Texture::fromBitmap(star(32, picture == "particleStar" ? 0xFFFFFF : 0xFFC83D));
        });
        // renderEffect counts pixels that differ from this colour, so the two must change
        // together. It is also the part-blue colour, so a blue burst would count as no change.
        auto background = std::make_shared<platform::display::Quad>(640, 960, 0x1B6FA8);
        root->addChild(background);
    }
    void TearDown() override {
        GameParticleSystem::setTextureSource({});
        HeadlessDisplay::TearDown();
    }

    // Plays the effect at the centre, steps it `frames` frames of 1/60 s,
    // writes the middle 320 x 320 and counts the pixels it changed there.
    int renderEffect(const std::string& kind, const std::string& poolId, double time, int frames,
                     const std::string& file) {
        auto layer = std::make_shared<GameParticleSystem>(kind);
        root->addChild(layer);
        auto effect = layer->playParticle(poolId, 320, 480, time);
        EXPECT_NE(effect, nullptr) << kind;
        // EXPECT_NE does not stop the function, so a missing effect has to leave here. The 0 then
        // fails the caller's check as well.
        if (!effect) return 0;
        for (int i = 0; i < frames; ++i) effect->advanceTime(1.0 / 60);
        // An effect that had already died out would make the picture pointless.
        EXPECT_GT(effect->numParticles(), 0) << kind;
        Bitmap shot = framework->stage().capture();
        // Starts 160 left of and 160 above the emitter at 320, 480, which puts the emitter in the
        // centre of the cut-out.
        Bitmap middle = shot.copyRect(160, 320, 320, 320);
        EXPECT_TRUE(middle.savePng(kestrune::test::outputDir() + "/" + file));
        // The mask drops alpha, so only a change of colour counts.
        int changed = 0;
        for (int y = 0; y < middle.height(); ++y)
            for (int x = 0; x < middle.width(); ++x)
                if ((middle.getPixel(x, y) & 0xFFFFFF) != 0x1B6FA8) ++changed;
        // Far from the emitter the background is untouched.
        EXPECT_EQ(shot.getPixel(5, 5) & 0xFFFFFF, 0x1B6FA8u) << kind;
        // Comes after the capture and takes the layer off the stage. The cases share one root, so
        // a layer left behind would show up in the next picture.
        layer->dispose();
        return changed;
    }
};

TEST_F(ParticleRenderTest, EveryEffectMidBurst) {
    struct Case {
        std::string kind, pool;
        // Emission time in seconds, as playParticle takes it.
        double time;
        int frames;
        std::string file;
    };
    // The frame counts stop each effect while it is still running: 24 frames are 0.4 s and 90 are
    // 1.5 s.
    const Case cases[] = {
        {GameParticleSystem::mapParticleType, "sysMapChest", -1, 90, "particles_map_chest.png"},
        {GameParticleSystem::flyElementParticleType, "sysFlyElement", -1, 30, "particles_fly_element.png"},
        {GameParticleSystem::levelBlowParticleType, "sysLevelBlow", 1, 24, "particles_level_blow.png"},
        {GameParticleSystem::resultsParticleType, "sysResults", -1, 90, "particles_results.png"},
        {GameParticleSystem::getCoinParticleType, "sysGetCoins", 1, 18, "particles_get_coin.png"},
        {GameParticleSystem::match3ParticleType, "particlePart_13", 2, 24, "particles_shards_red.png"},
    };
    // 400 of the 102,400 pixels is a low bar, meant to tell a drawn effect from a few stray dots.
    // EXPECT lets the loop go on after a failure, so the remaining pictures are still written.
    for (const Case& c : cases) EXPECT_GT(renderEffect(c.kind, c.pool, c.time, c.frames, c.file), 400) << c.kind;
}

}  // namespace
