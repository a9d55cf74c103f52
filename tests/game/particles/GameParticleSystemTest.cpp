/*
 * Drives particle layers with plain white textures, seeded random numbers and hand-stepped time,
 * from building the pools to disposing of them. A layer gets its pictures from the texture source
 * and its emitter settings from a file or the config source, and keeps ready copies of each effect
 * under an id. playParticle places a copy on the layer, the caller advances it, and freeParticle
 * hands it back, for shard bursts from a COMPLETE listener. The sources and the random draws are
 * static and outlive a test, so teardown clears them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/display/HeadlessDisplay.h"
#include "engine/events/OEvent.h"
#include "game/particles/GameParticleSystem.h"
#include "game/particles/SimpleParticleSystem.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/particles/EmitterParticleSystem.h"
#include "platform/particles/Random.h"

namespace {

using engine::events::Listener;
using engine::events::OEvent;
using game::particles::GameParticleSystem;
using game::particles::SimpleParticleSystem;
using platform::display::Bitmap;
using platform::display::Texture;
using platform::particles::EmitterParticleSystem;
using platform::particles::ParticleSystem;
using platform::particles::Random;

class GameParticleSystemTest : public kestrune::test::HeadlessDisplay {
protected:
    void SetUp() override {
        HeadlessDisplay::SetUp();
        Random::seed(3);
        // Has to be set before a layer is built, since the layer asks for its pictures while it is
        // being constructed.
        GameParticleSystem::setTextureSource([this](const std::string& kind, const std::string& picture) {
            asked[kind].insert(picture);
            return Texture::fromBitmap(Bitmap(36, 36, 0xFFFFFFFF));
        });
    }
    void TearDown() override {
        // The lambda holds `this`, so it must be gone before the fixture is destroyed. The config
        // source is cleared for the same reason: one case gives it a lambda that refers to a local
        // variable.
        GameParticleSystem::setTextureSource({});
        GameParticleSystem::setConfigSource({});
        Random::setSource({});
        HeadlessDisplay::TearDown();
    }

    // Picture names asked for, by layer kind. Being a set, it ignores how often a picture was
    // requested.
    std::map<std::string, std::set<std::string>> asked;
};

TEST_F(GameParticleSystemTest, EachKindBuildsItsPoolsFromItsFileAndPictures) {
    struct Kind {
        std::string kind;
        std::vector<std::string> pools;
        // Copies in each pool, not in the whole layer: the match-3 kind has six pools of 20.
        int copies;
        std::set<std::string> pictures;
    };
    const std::vector<Kind> kinds = {
        {"MAP_PARTICLE", {"sysMapChest"}, 10, {"circleYellow"}},
        {"FLYELEMENT_PARTICLE", {"sysFlyElement"}, 1, {"particleStar"}},
        {"LEVELBLOW_PARTICLE", {"sysLevelBlow"}, 1, {"starParticle"}},
        {"RESULTS_PARTICLE", {"sysResults"}, 1, {"starParticle"}},
        {"GETCOIN_PARTICLE", {"sysGetCoins"}, 1, {"starCoinParticle"}},
        {"MATCH3_PARTICLE",
         {"particlePart_11", "particlePart_12", "particlePart_13", "particlePart_14", "particlePart_15",
          "particlePart_16"},
         20,
         {"part-blue", "part-green", "part-red", "part-yellow", "part-purple", "part-lightBlue"}},
    };
    // Set before the layers are built, because each takes the scale over as its own.
    setScale(2);
    for (const Kind& k : kinds) {
        auto layer = std::make_shared<GameParticleSystem>(k.kind);
        EXPECT_EQ(layer->scaleX(), 2) << k.kind;
        EXPECT_EQ(layer->scaleY(), 2) << k.kind;
        EXPECT_FALSE(layer->touchable()) << k.kind;
        EXPECT_EQ(asked[k.kind], k.pictures) << k.kind;
        for (const std::string& id : k.pools) {
            auto copies = layer->pooler()->objects(id);
            EXPECT_EQ(static_cast<int>(copies.size()), k.copies) << id;
            for (const auto& copy : copies) {
                // The pool hands back general display objects, so the cast also checks that the
                // copy really is a particle effect.
                auto* effect = dynamic_cast<ParticleSystem*>(copy.get());
                ASSERT_NE(effect, nullptr) << id;
                EXPECT_NE(effect->texture(), nullptr) << id;
                // Shard bursts are expected for the match-3 kind alone; the other kinds must hold
                // a different effect class.
                EXPECT_EQ(dynamic_cast<SimpleParticleSystem*>(effect) != nullptr, k.kind == "MATCH3_PARTICLE");
            }
        }
        layer->dispose();
    }
    // A kind without pools still gives a usable layer: playing on it returns null and adds no
    // child.
    auto empty = std::make_shared<GameParticleSystem>("SNOW_PARTICLE");
    EXPECT_EQ(empty->playParticle("sysMapChest", 1, 2), nullptr);
    EXPECT_EQ(empty->numChildren(), 0);
}

TEST_F(GameParticleSystemTest, ShippedEmitterFilesDescribeTheirPictures) {
    using platform::display::BlendMode;
    struct File {
        std::string picture;
        BlendMode blend;
    };
    // These names have to agree with the pictures the layers request in the case above. For
    // example, exp.pex names starParticle, the one picture the results layer asks for.
    const std::map<std::string, File> files = {{"particleChect.pex", {"circleYellow", BlendMode::Add}},
                                               {"flyElement.pex", {"particleStar", BlendMode::Add}},
                                               {"levelBlow.pex", {"starParticle", BlendMode::Normal}},
                                               {"exp.pex", {"starParticle", BlendMode::Normal}},
                                               {"getCoin.pex", {"starCoinParticle", BlendMode::Normal}}};
    for (const auto& [file, expected] : files) {
        auto config = GameParticleSystem::loadConfig(file);
        ASSERT_TRUE(config) << file;
        EXPECT_EQ(config->texture, expected.picture) << file;
        // A config can be present and still hold zeros, so being loaded is not enough to show that
        // the values were read.
        EXPECT_GT(config->lifespan, 0) << file;
        EXPECT_GT(config->emissionRate, 0) << file;
        EXPECT_EQ(config->blend, expected.blend) << file;
    }
    EXPECT_FALSE(GameParticleSystem::loadConfig("missing.pex"));
}

// An emitter file that cannot be read leaves a working layer on plain defaults.
TEST_F(GameParticleSystemTest, UnreadableEmitterFileFallsBackToDefaults) {
    std::vector<std::string> files;
    // Returning an empty optional stands for a file that cannot be read, and `files` records which
    // names were tried.
    GameParticleSystem::setConfigSource([&](const std::string& file) {
        files.push_back(file);
        return std::optional<platform::particles::EmitterConfig>{};
    });
    auto layer = std::make_shared<GameParticleSystem>(GameParticleSystem::resultsParticleType);
    // One entry means the file is asked for once, with no second try after the failure.
    EXPECT_EQ(files, std::vector<std::string>{"exp.pex"});
    auto effect = layer->playParticle("sysResults", 320, 200);
    ASSERT_NE(effect, nullptr);
    // The defaults must emit something within a tenth of a second, not just build an effect.
    effect->advanceTime(0.1);
    EXPECT_GT(effect->numParticles(), 0);
    layer->dispose();
}

TEST_F(GameParticleSystemTest, PlayStartsAFreeEffectOnTopAndFreeGivesItBack) {
    auto layer = std::make_shared<GameParticleSystem>(GameParticleSystem::levelBlowParticleType);
    auto below = std::make_shared<platform::display::Sprite>();
    // Takes index 0, so an effect at index 1 was really added on top.
    layer->addChild(below);

    auto first = layer->playParticle("sysLevelBlow", 120, 340, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->emitterX(), 120);
    EXPECT_EQ(first->emitterY(), 340);
    EXPECT_DOUBLE_EQ(first->emissionTime(), 1);
    EXPECT_EQ(layer->getChildIndex(first.get()), 1);
    // The id belongs to another kind, and a layer knows just the pools of its own.
    EXPECT_EQ(layer->playParticle("sysResults", 0, 0), nullptr);

    // More plays than copies: a new effect, and the one in use keeps its place.
    first->advanceTime(0.1);
    // Kept for comparison: if the second play restarted this effect, its count would fall back to
    // 0.
    const int running = first->numParticles();
    auto second = layer->playParticle("sysLevelBlow", 10, 20);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Without a time argument the effect emits until it is stopped.
    EXPECT_EQ(second->emissionTime(), ParticleSystem::kForever);
    EXPECT_EQ(first->emitterX(), 120);
    EXPECT_EQ(first->numParticles(), running);
    // The sprite below, `first` and `second`.
    EXPECT_EQ(layer->numChildren(), 3);

    layer->freeParticle("sysLevelBlow", first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_FALSE(first->isEmitting());
    // Freeing clears the live particles too, so the next play does not begin with leftovers at the
    // old place.
    EXPECT_EQ(first->numParticles(), 0);
    EXPECT_EQ(layer->playParticle("sysLevelBlow", 5, 6), first);
    EXPECT_EQ(first->emitterX(), 5);
    // `first` comes back above `second`, which moved down to index 1 when `first` was taken off
    // the layer.
    EXPECT_EQ(layer->getChildIndex(first.get()), 2);
    layer->dispose();
}

TEST_F(GameParticleSystemTest, AdvanceFollowsTheObjectAndNothingElse) {
    auto layer = std::make_shared<GameParticleSystem>(GameParticleSystem::flyElementParticleType);
    auto effect = layer->playParticle("sysFlyElement", 0, 0);
    auto flying = std::make_shared<platform::display::Sprite>();
    flying->setX(100);
    flying->setY(200);
    // With nothing to follow, advancing leaves the layer where it is.
    layer->advanceTime(0.5);
    EXPECT_EQ(layer->x(), 0);
    // The last two arguments are offsets from the object: 100 + 5 = 105 and 200 - 3 = 197.
    layer->setMoveObject(flying, 5, -3);
    layer->advanceTime(0.5);
    EXPECT_EQ(layer->x(), 105);
    EXPECT_EQ(layer->y(), 197);
    // The layer's effects are their owner's to advance.
    EXPECT_EQ(effect->numParticles(), 0);
    flying.reset();
    // Advancing after the test has let go of the object must leave the layer at its last place.
    layer->advanceTime(0.5);
    EXPECT_EQ(layer->x(), 105);
    layer->dispose();
}

TEST_F(GameParticleSystemTest, DisposeTakesTheCopiesAndPrototypes) {
    auto layer = std::make_shared<GameParticleSystem>(GameParticleSystem::mapParticleType);
    // Disposed while on the stage and with an effect playing, so both the layer and its child have
    // to be detached.
    root->addChild(layer);
    auto glow = layer->playParticle("sysMapChest", 50, 60);
    glow->advanceTime(0.5);
    layer->dispose();
    EXPECT_EQ(layer->parent(), nullptr);
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_EQ(layer->pooler(), nullptr);
    // Playing on a disposed layer must cope with the missing pooler and answer null.
    EXPECT_EQ(layer->playParticle("sysMapChest", 1, 1), nullptr);
}

TEST_F(GameParticleSystemTest, ShardCutLineIsTheScreenBottomOnceOnTheStage) {
    auto board = std::make_shared<platform::display::Sprite>();
    board->setY(100);
    auto layer = std::make_shared<GameParticleSystem>(GameParticleSystem::match3ParticleType);
    layer->setY(40);
    board->addChild(layer);
    // The line depends on the stage height, so there is none until the layer is on the stage.
    EXPECT_FALSE(layer->cutLine());
    root->addChild(board);
    const int stageHeight = framework->stage().stageHeight();
    ASSERT_TRUE(layer->cutLine());
    // The line is measured in the layer's own coordinates. The board sits at 100 and the layer at
    // 40 inside it, so the screen bottom is 140 less than the stage height.
    EXPECT_EQ(*layer->cutLine(), stageHeight - 140);
    // The line has to reach the idle copies in the pools as well, since none of them has been
    // played yet.
    for (int code = 11; code <= 16; ++code) {
        auto bursts = layer->pooler()->objects("particlePart_" + std::to_string(code));
        ASSERT_EQ(bursts.size(), 20u);
        for (const auto& b : bursts) EXPECT_EQ(static_cast<SimpleParticleSystem&>(*b).maxY(), stageHeight - 140);
    }
    // Only the first time.
    root->removeChild(board.get());
    // Working the line out again with the board at 0 would give stageHeight - 40.
    board->setY(0);
    root->addChild(board);
    EXPECT_EQ(*layer->cutLine(), stageHeight - 140);
    layer->dispose();
}

// Every draw gives 0.75: a shard starts 2.5 right of and below the emitter,
// flies left at 112.5 and falls at 125.
TEST_F(GameParticleSystemTest, ShardsBurstFlyApartFallAndEnd) {
    // Replaces the seeded generator from SetUp, which makes the positions and speeds below exact.
    Random::setSource([] { return 0.75; });
    SimpleParticleSystem burst(Texture::fromBitmap(Bitmap(36, 36, 0xFFFFFFFF)));
    int completes = 0;
    burst.addEventListener(OEvent::COMPLETE, Listener(this, "done", [&] { ++completes; }));
    burst.setEmitterX(100);
    burst.setEmitterY(200);
    burst.start(2);
    // This step brings out the whole burst and ends the emission. The shards do not move yet, so
    // the values below are their start values.
    burst.advanceTime(1.0 / 60);
    ASSERT_EQ(burst.numParticles(), 15);
    EXPECT_EQ(burst.startedCount(), 15);
    EXPECT_FALSE(burst.isEmitting());
    // A reference, so that the checks after the next step see the same shard change.
    const auto& p = static_cast<const game::particles::SimpleParticle&>(burst.particleAt(0));
    EXPECT_DOUBLE_EQ(p.x, 102.5);
    EXPECT_DOUBLE_EQ(p.startY, 202.5);
    EXPECT_DOUBLE_EQ(p.velocityX, -112.5);
    EXPECT_DOUBLE_EQ(p.velocityY, 125);
    EXPECT_DOUBLE_EQ(p.scale, 0.5);
    EXPECT_DOUBLE_EQ(p.totalTime, 3);

    burst.advanceTime(0.1);
    // The speed changes before the shard moves, so x already uses the new value. On the vertical
    // axis the 0.1 s adds 62.5 to 125, and y moves by 187.5 * 0.1 = 18.75.
    EXPECT_NEAR(p.velocityX, -112.5 * 1.002, 1e-9);
    EXPECT_NEAR(p.x, 102.5 - 112.5 * 1.002 * 0.1, 1e-9);
    EXPECT_NEAR(p.velocityY, 187.5, 1e-9);
    EXPECT_NEAR(p.y, 202.5 + 18.75, 1e-9);

    // Above the cut line a shard lasts its 3 s, then the burst is complete.
    for (int i = 0; i < 28; ++i) burst.advanceTime(0.1);
    // 29 steps of 0.1 s make 2.9 s, just short of the 3 s a shard lasts here.
    EXPECT_EQ(burst.numParticles(), 15);
    EXPECT_EQ(completes, 0);
    burst.advanceTime(0.1);
    EXPECT_EQ(burst.numParticles(), 0);
    // One event for the whole burst, not one for each of the 15 shards.
    EXPECT_EQ(completes, 1);

    // Past the cut line it goes at once.
    burst.setMaxY(210);
    burst.start(2);
    burst.advanceTime(1.0 / 60);
    ASSERT_EQ(burst.numParticles(), 15);
    // Takes a shard from 202.5 to 221.25, past the line at 210, long before its 3 s are over.
    burst.advanceTime(0.1);
    EXPECT_EQ(burst.numParticles(), 0);
    EXPECT_EQ(completes, 2);

    // A clone shares the texture but does not take over the cut line set on its source.
    auto copy = std::static_pointer_cast<SimpleParticleSystem>(burst.clone());
    EXPECT_EQ(copy->texture(), burst.texture());
    EXPECT_NE(copy->maxY(), 210);
}

// The match-3 board's round trip: a shard burst plays, completes and goes back.
TEST_F(GameParticleSystemTest, CompletedShardBurstReturnsToItsPool) {
    auto layer = std::make_shared<GameParticleSystem>(GameParticleSystem::match3ParticleType);
    root->addChild(layer);
    auto burst = layer->playParticle("particlePart_13", 38, 19, 2);
    ASSERT_NE(burst, nullptr);
    // The listener is stored on the burst itself. A shared pointer in it would make the burst keep
    // itself alive.
    std::weak_ptr<ParticleSystem> weak = burst;
    burst->addEventListener(OEvent::COMPLETE, Listener(this, "free", [&layer, weak] {
                                layer->freeParticle("particlePart_13", weak.lock());
                            }));
    // Counted while the burst is out, so its return must add exactly one.
    const int freeBefore = layer->pooler()->freeCount("particlePart_13");
    // Freeing takes the burst off its parent, which ends the loop. The 240 frames cap it at 4 s if
    // COMPLETE never comes.
    for (int i = 0; i < 240 && burst->parent(); ++i) burst->advanceTime(1.0 / 60);
    EXPECT_EQ(burst->parent(), nullptr);
    EXPECT_EQ(layer->pooler()->freeCount("particlePart_13"), freeBefore + 1);
    // The copy freed last is handed out first, so getting the same one shows that it is in the
    // pool again.
    EXPECT_EQ(layer->playParticle("particlePart_13", 0, 0), burst);
    layer->dispose();
}

}  // namespace
