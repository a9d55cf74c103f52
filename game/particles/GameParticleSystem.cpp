/*
 * Builds the pools for one kind of effect and lends effects out of them. The constructor matches
 * the kind against a table of emitter files or builds the gem shard pools, then makes the pooler
 * from the collected records. playParticle takes an effect from a pool, starts it and adds it to
 * the layer; freeParticle must later get the same pool id to return it. Shards also need a lower
 * cut line, which is known only once the layer is on the stage. The texture and config sources are
 * shared by all layers and read during construction, so they must be set before a layer is made.
 */
#include "game/particles/GameParticleSystem.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/description/format/XmlLoader.h"
#include "engine/display/DisplayHost.h"
#include "engine/events/OEvent.h"
#include "engine/utils/Log.h"
#include "game/particles/SimpleParticleSystem.h"
#include "platform/display/Stage.h"
#include "platform/particles/EmitterParticleSystem.h"
#include "platform/runtime/Folders.h"

namespace game::particles {

using engine::events::Listener;
using engine::events::OEvent;
using engine::utils::Log;
using platform::particles::EmitterConfig;
using platform::particles::EmitterParticleSystem;
using platform::particles::ParticleSystem;

namespace {

// The kind is held as a pointer, so building the table needs just the address of the string and
// not its contents, whatever the order of static initialisation.
struct ConfiguredKind {
    const std::string* kind;
    const char* file;
    const char* picture;
    const char* poolId;
    int copies;
};

const ConfiguredKind kConfigured[] = {
    {&GameParticleSystem::mapParticleType, "particleChect.pex", "circleYellow", "sysMapChest", 10},
    {&GameParticleSystem::flyElementParticleType, "flyElement.pex", "particleStar", "sysFlyElement", 1},
    {&GameParticleSystem::levelBlowParticleType, "levelBlow.pex", "starParticle", "sysLevelBlow", 1},
    {&GameParticleSystem::resultsParticleType, "exp.pex", "starParticle", "sysResults", 1},
    {&GameParticleSystem::getCoinParticleType, "getCoin.pex", "starCoinParticle", "sysGetCoins", 1},
};

struct ShardColour {
    const char* code;
    const char* picture;
};

// The code completes the pool id: "11" makes "particlePart_11". The constructor and onAddedToStage
// both walk this table, so a new row gets its pool and its cut line together.
const ShardColour kShards[] = {{"11", "part-blue"},   {"12", "part-green"},  {"13", "part-red"},
                               {"14", "part-yellow"}, {"15", "part-purple"}, {"16", "part-lightBlue"}};
constexpr int kShardCopies = 20;
const std::string kShardPrefix = "particlePart_";

GameParticleSystem::TextureSource& textureSource() {
    // Created on first use, so a source can be set even while other static objects are being
    // initialised.
    static GameParticleSystem::TextureSource s;
    return s;
}
GameParticleSystem::ConfigSource& configSource() {
    static GameParticleSystem::ConfigSource s;
    return s;
}

// A missing picture is only a warning: the null texture is passed on and the pool is still built.
std::shared_ptr<platform::display::Texture> pictureOf(const std::string& kind, const std::string& picture) {
    auto texture = textureSource() ? textureSource()(kind, picture) : nullptr;
    if (!texture) Log::w("[GameParticleSystem] Нет текстуры частиц " + picture + " для " + kind + ".");
    return texture;
}

}  // namespace

void GameParticleSystem::setTextureSource(TextureSource source) { textureSource() = std::move(source); }

void GameParticleSystem::setConfigSource(ConfigSource source) { configSource() = std::move(source); }

std::optional<EmitterConfig> GameParticleSystem::loadConfig(const std::string& file) {
    const std::string name = PARTICLE_FOLDER + "/" + file;
    std::ifstream in(platform::runtime::Folders::appDir() / PARTICLE_FOLDER / file, std::ios::binary);
    if (!in) {
        Log::e("[GameParticleSystem] Не найден файл частиц " + name + ".");
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pugi::xml_document doc;
    auto parsed = engine::description::format::XmlLoader::load(doc, text);
    std::string error;
    // Stays empty when either the XML or the emitter description fails, and error then holds the
    // message of the step that failed.
    std::optional<EmitterConfig> config;
    if (parsed) config = EmitterConfig::fromXml(doc, &error);
    else error = parsed.description();
    if (!config) Log::e("[GameParticleSystem] Не удалось прочитать файл частиц " + name + ": " + error);
    return config;
}

GameParticleSystem::GameParticleSystem(const std::string& kind) : mKind(kind) {
    const double scale = engine::display::DisplayHost::scale();
    setScaleX(scale);
    setScaleY(scale);
    setTouchable(false);

    // The loop goes on after a match, so a kind can own several pools by having several rows.
    for (const ConfiguredKind& k : kConfigured) {
        if (*k.kind != kind) continue;
        // A source that is set replaces loadConfig completely: if it gives none, the file isn't
        // tried and the defaults are used.
        std::optional<EmitterConfig> config = configSource() ? configSource()(k.file) : loadConfig(k.file);
        // The parsed form lives only until the prototype is made; an unreadable
        // file leaves the plain defaults.
        auto prototype = std::make_shared<EmitterParticleSystem>(config.value_or(EmitterConfig{}),
                                                                 pictureOf(kind, k.picture));
        addPool(k.poolId, prototype, k.copies);
    }
    if (kind == match3ParticleType) {
        for (const ShardColour& c : kShards)
            addPool(kShardPrefix + c.code, std::make_shared<SimpleParticleSystem>(pictureOf(kind, c.picture)),
                    kShardCopies);
        addEventListener(OEvent::ADDED_TO_STAGE, Listener(this, &GameParticleSystem::onAddedToStage));
        // Records that the listener is still attached, so dispose knows whether to remove it.
        mListening = true;
    }
    // Must come after the addPool calls, as the pooler is built from the records gathered so far.
    mPooler = std::make_unique<objects::OPooler>(mRecords);
}

GameParticleSystem::~GameParticleSystem() = default;

void GameParticleSystem::addPool(const std::string& id, Effect prototype, int copies) {
    // A second reference is kept so that dispose can reach the prototypes after the records are
    // gone. It is taken before the move below empties the parameter.
    mPrototypes.push_back(prototype);
    mRecords.emplace_back(id, std::move(prototype), copies);
}

GameParticleSystem::Effect GameParticleSystem::playParticle(const std::string& id, int emitterX, int emitterY,
                                                            double time) {
    if (!mPooler) return nullptr;
    Effect effect = mPooler->getObject<ParticleSystem>(id);
    if (!effect) return nullptr;
    // Set again on each play, which covers an effect that wasn't in its pool when onAddedToStage
    // went through them.
    if (mCutLine)
        if (auto* shards = dynamic_cast<SimpleParticleSystem*>(effect.get())) shards->setMaxY(*mCutLine);
    effect->setEmitterX(emitterX);
    effect->setEmitterY(emitterY);
    effect->start(time == -1 ? ParticleSystem::kForever : time);
    addChild(effect);
    return effect;
}

void GameParticleSystem::freeParticle(const std::string& id, const Effect& effect) {
    if (!effect) return;
    removeChild(effect.get());
    // Stopped and emptied before it goes back, so the next user of the pool doesn't get old
    // particles.
    effect->stop(true);
    if (mPooler) mPooler->freeObject(id, effect);
}

void GameParticleSystem::setMoveObject(const std::shared_ptr<platform::display::DisplayObject>& object,
                                       double correctX, double correctY) {
    // Held weakly: once the object is destroyed, the layer stops following and stays where it was.
    mMoveObject = object;
    mCorrectX = correctX;
    mCorrectY = correctY;
}

void GameParticleSystem::advanceTime(double) {
    if (auto object = mMoveObject.lock()) {
        // The object's coordinates are taken without conversion between parents. At x 200 with a
        // correction of 15, the layer goes to 215.
        setX(object->x() + mCorrectX);
        setY(object->y() + mCorrectY);
    }
}

void GameParticleSystem::onAddedToStage() {
    // Works once: the cut line isn't computed again if the layer later leaves the stage and
    // returns.
    removeEventListener(OEvent::ADDED_TO_STAGE, Listener(this, &GameParticleSystem::onAddedToStage));
    mListening = false;
    platform::display::Stage* s = stage();
    if (!s || !mPooler) return;
    // The bottom of the screen in the layer's own units.
    mCutLine = static_cast<int>(globalToLocal({0, static_cast<double>(s->stageHeight())}).y);
    for (const ShardColour& c : kShards)
        for (const auto& object : mPooler->objects(kShardPrefix + c.code))
            if (auto* shards = dynamic_cast<SimpleParticleSystem*>(object.get())) shards->setMaxY(*mCutLine);
}

void GameParticleSystem::dispose() {
    if (mListening) {
        removeEventListener(OEvent::ADDED_TO_STAGE, Listener(this, &GameParticleSystem::onAddedToStage));
        mListening = false;
    }
    // The pooler goes before the records and prototypes it was built from. With it gone,
    // playParticle returns null, while freeParticle still removes and stops an effect. A repeated
    // call finds these members already empty.
    if (mPooler) {
        mPooler->dispose();
        mPooler.reset();
    }
    mRecords.clear();
    mMoveObject.reset();
    for (const Effect& prototype : mPrototypes)
        if (prototype) prototype->dispose();
    mPrototypes.clear();
    OSprite::dispose();
}

}  // namespace game::particles
