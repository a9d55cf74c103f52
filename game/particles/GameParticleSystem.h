#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/OSprite.h"
#include "game/objects/OPooler.h"
#include "platform/display/Texture.h"
#include "platform/particles/EmitterConfig.h"
#include "platform/particles/ParticleSystem.h"

namespace game::particles {

// A layer of pooled particle effects of one kind, scaled by the application
// scale so that emitter positions are design units. The owner advances the
// effects it plays; advanceTime only moves the layer after the object it
// follows.
class GameParticleSystem : public engine::display::OSprite, public engine::animation::IAnimatable {
    O_CLASS(game::particles, GameParticleSystem)

public:
    using Effect = std::shared_ptr<platform::particles::ParticleSystem>;
    // The picture of a kind's particles by its name in the art.
    using TextureSource =
        std::function<std::shared_ptr<platform::display::Texture>(const std::string& kind, const std::string& picture)>;
    // An emitter file by its name.
    using ConfigSource = std::function<std::optional<platform::particles::EmitterConfig>(const std::string& file)>;

    static inline const std::string mapParticleType = "MAP_PARTICLE";
    static inline const std::string flyElementParticleType = "FLYELEMENT_PARTICLE";
    static inline const std::string levelBlowParticleType = "LEVELBLOW_PARTICLE";
    static inline const std::string resultsParticleType = "RESULTS_PARTICLE";
    static inline const std::string getCoinParticleType = "GETCOIN_PARTICLE";
    static inline const std::string match3ParticleType = "MATCH3_PARTICLE";

    // The folder of the emitter files in the application folder.
    static inline const std::string PARTICLE_FOLDER = "particle";

    // None gives no pictures (the effects draw nothing).
    static void setTextureSource(TextureSource source);
    // None restores the default, loadConfig.
    static void setConfigSource(ConfigSource source);
    // Reads PARTICLE_FOLDER + "/" + file of the application folder; logs and
    // gives none when it cannot.
    static std::optional<platform::particles::EmitterConfig> loadConfig(const std::string& file);

    // Builds the prototypes and pools of `kind`; any other text builds an
    // empty layer.
    explicit GameParticleSystem(const std::string& kind);
    ~GameParticleSystem() override;

    const std::string& kind() const { return mKind; }

    // A free effect of pool id with its emitter at (emitterX, emitterY),
    // started for `time` seconds (-1: without end) and added on top of the
    // layer; null for a pool the layer does not have.
    Effect playParticle(const std::string& id, int emitterX, int emitterY, double time = -1);
    // Removes the effect from the layer, stops it, drops its particles and
    // returns it to pool id.
    void freeParticle(const std::string& id, const Effect& effect);
    void setMoveObject(const std::shared_ptr<platform::display::DisplayObject>& object, double correctX = 0,
                       double correctY = 0);

    void advanceTime(double seconds) override;
    void dispose() override;

    // Tests and owners: the pools of the layer.
    objects::OPooler* pooler() const { return mPooler.get(); }
    // The gem shards' lower cut line, once the layer has been on the stage.
    std::optional<int> cutLine() const { return mCutLine; }

private:
    void onAddedToStage();
    void addPool(const std::string& id, Effect prototype, int copies);

    std::string mKind;
    std::vector<Effect> mPrototypes;
    std::vector<objects::ObjectPool> mRecords;
    std::unique_ptr<objects::OPooler> mPooler;
    std::weak_ptr<platform::display::DisplayObject> mMoveObject;
    double mCorrectX = 0, mCorrectY = 0;
    std::optional<int> mCutLine;
    bool mListening = false;
};

}  // namespace game::particles
