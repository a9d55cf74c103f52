/*
 * Builds the scrolling level map from an XML layout, keeps it in step with the player's progress
 * and opens levels and chest games from taps. The build fills a stack of layers, finds the marker
 * of the current level and sends the avatar and the camera to it; after that the frame step drives
 * scrolling, clouds, culling, tweens and chest countdowns. Markers, bridges and progress records
 * are tied together by pack and slot numbers, and markers are found by position in one flat list,
 * so build order matters. Progress and counters change in other windows, so the map reads them
 * again when it becomes active. Three scales are in use: layout units, map pixels (layout units
 * times scale()) and screen pixels (map pixels times zoom, plus the map's offset).
 */
#include "game/windows/OWMap.h"
#include "game/windows/PlayerPicture.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/OEngine.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/OApplication.h"
#include "engine/display/OButton.h"
#include "engine/events/OTouchEvent.h"
#include "engine/events/OWheelEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/media/OSoundManager.h"
#include "engine/social/OSocial.h"
#include "engine/utils/Log.h"
#include "engine/utils/crop/Crop.h"
#include "engine/utils/scrollview/ScrollView.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/LevelProgress.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/data/ProgressService.h"
#include "game/data/OJSON.h"
#include "game/data/PacksData.h"
#include "game/edition/PlatformSpecific.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLProfileImages.h"
#include "game/map/MapData.h"
#include "game/map/MapRules.h"
#include "game/map/OBridge.h"
#include "game/map/OCloud.h"
#include "game/map/OLevel.h"
#include "game/map/OWave.h"
#include "game/objects/OLife.h"
#include "game/objects/OSpriteSilent.h"
#include "game/particles/GameParticleSystem.h"
#include "game/windows/OWAlerts.h"
#include "game/windows/OWGameMain.h"
#include "game/windows/OWGameMatch3.h"
#include "game/windows/OWLevel.h"
#include "game/windows/OWLeaderboard.h"
#include "game/windows/OWMessage.h"
#include "game/windows/OWRequestGift.h"
#include "game/windows/OWSettings.h"
#include "game/windows/OWShop.h"
#include "game/windows/OWUnlockPack.h"
#include "game/windows/WindowText.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "platform/display/Framework.h"
#include "platform/display/Stage.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Services.h"
#include "service/statistics/StatisticHelper.h"

namespace game::windows {

using engine::animation::Tween;
using engine::display::OButton;
using engine::display::OFrameAnimation;
using engine::display::OImage;
using engine::display::OSprite;
using engine::display::OTextField;
using engine::events::OTouchEvent;
using engine::utils::Circle;
using map::OBridge;
using map::OCloud;
using map::OLevel;
using map::OWave;
using objects::OSpriteSilent;
using platform::display::DisplayObject;
namespace rules = map::rules;
using edition::PlatformSpecific;
using edition::SocialSpecific;

namespace {

constexpr std::uint32_t SEA_COLOUR = 0x63CDF5;
constexpr std::uint32_t GREY = 0x666666;
constexpr double DAY_MS = 24.0 * 3600 * 1000;
// Upper bound in seconds for one frame step. A frame that took 0.1 s counts as about 0.0167 s, so
// after a stall tweens and scrolling go on from where they were instead of jumping ahead.
constexpr double STEP_LIMIT = 1.0 / 60;
// Both radii are in layout units, like the centres they go with, so they are not multiplied by
// scale().
constexpr int BRIDGE_RADIUS = 140;
constexpr int LEVEL_RADIUS = 50;

// Gives 0 when no wall clock is installed, so callers need no check of their own.
double nowMs() {
    auto& services = platform::runtime::Services::current();
    return services.wallClock ? static_cast<double>(services.wallClock->utcMs()) : 0;
}

// The fallback stands in for a missing attribute. Positions rely on the default 0, while scale
// factors must pass 1, or a picture without a scale in the layout would shrink to nothing.
double dec(pugi::xml_node n, const char* name, double fallback = 0) {
    auto a = n.attribute(name);
    return a ? a.as_double(fallback) : fallback;
}
// A missing attribute, or one of an empty node, reaches integerPart as a null pointer and not as
// an empty string.
int whole(pugi::xml_node n, const char* name) { return rules::integerPart(n.attribute(name).as_string(nullptr)); }

data::OGameInfo* info() { return data::OGameInfo::current(); }

std::shared_ptr<data::PacksData> packs() {
    return Kestrune::dataProvider ? Kestrune::dataProvider->get<data::PacksData>() : nullptr;
}

// Pack data that is absent or reports no packs falls back to the configured number, so the bridges
// can still be built.
int packCount() {
    auto p = packs();
    return p && p->getPacksCount() > 0 ? p->getPacksCount() : Kestrune::numAvalaiblePacks;
}

// Without pack data the fixed chest slot decides. With it, the level id stored for the slot does,
// and a slot without an id is an ordinary level.
bool isChestSlot(int pack, int slot) {
    auto p = packs();
    if (!p) return slot == Synchronization::CHEST_SLOT;
    auto id = p->getLevelID(pack, slot);
    return id && *id == data::PacksData::BONUS_LEVEL;
}

bool signedIn() { return SocialSpecific::checkSocialConnect(); }

// A flattened sprite has to be unflattened and flattened again for a change to its children to
// show, which is why changes to islands and bridges in this code sit between those two calls.
void recache(OSprite* s) {
    if (!s) return;
    s->unflatten();
    s->flatten();
}

// Earned stars plus gifted ones, for example 12 earned and 3 gifted show "15". A source that is
// not there counts as 0.
std::string stars() {
    auto* levels = map::levelsResults();
    auto* i = info();
    const int n = (levels ? levels->getStarsNum() : 0) + (i ? i->prGiftedStars() : 0);
    return std::to_string(n);
}

}  // namespace

// The pointer form of any_cast gives null for another type, so a missing or mistyped layout leaves
// mLayout empty. The builders then walk an empty XML node and add nothing, without a check in each
// loop.
OWMap::OWMap(bool aStartAutoTween) : mStartAutoTween(aStartAutoTween) {
    if (auto* app = engine::core::OApplication::instanse()) {
        auto it = app->res().find(LAYOUT_RESOURCE_ID);
        if (it != app->res().end())
            if (auto* doc = std::any_cast<std::shared_ptr<pugi::xml_document>>(&it->second)) mLayout = *doc;
    }
    // Kept in seconds, while nowMs() and the stored chest times are in milliseconds.
    mChestClock = nowMs() / 1000;
}

// Covers a map destroyed without dispose(), which clears the same timers and then empties the
// list, so no id is cleared twice.
OWMap::~OWMap() {
    for (auto id : mTimers) engine::core::OTimer::clear(id);
}

// With no arguments the avatar's walk is allowed; otherwise the first argument must hold a bool.
std::shared_ptr<engine::gui::OWindow> OWMap::make(const engine::utils::Args& args) {
    const bool autoTween = args.empty() ? true : engine::events::fromAny<bool>(args[0]);
    return engine::gui::OWindow::create<OWMap>(autoTween);
}

// Timers, tweens and requests hold the map through this weak pointer, so a pending one does not
// keep a closed map alive. It is empty while no shared pointer owns the map, so it is of no use in
// the constructor.
std::weak_ptr<OWMap> OWMap::weakSelf() { return std::dynamic_pointer_cast<OWMap>(weak_from_this().lock()); }

double OWMap::scale() const { return engine::core::OApplication::scale(); }

// Returns the stored object itself and not a copy, so a caller must clone it before changing it.
// The result is null for an unknown id and for an object of another type.
template <class T>
std::shared_ptr<T> OWMap::template_(const std::string& id) const {
    auto it = res().find(id);
    if (it == res().end()) return nullptr;
    if (auto* d = std::any_cast<std::shared_ptr<DisplayObject>>(&it->second)) return std::dynamic_pointer_cast<T>(*d);
    return nullptr;
}

// The result is null when the resource is no display object or not of type T, so callers check it
// before use.
template <class T>
std::shared_ptr<T> OWMap::made(const std::string& id) {
    std::any r = createRes(id);
    if (auto* d = std::any_cast<std::shared_ptr<DisplayObject>>(&r)) {
        auto out = std::dynamic_pointer_cast<T>(*d);
        if (out) out->setVisible(true);
        return out;
    }
    return nullptr;
}

// The clone starts visible at 0, 0, ready for the caller to place. Callers multiply its scale by
// the layout's factor instead of replacing it. A missing picture is logged and gives null, and the
// callers skip that piece.
std::shared_ptr<OImage> OWMap::cloneImage(const std::string& id) const {
    auto image = template_<OImage>(id);
    if (!image) {
        engine::utils::Log::w("Нет картинки карты " + id);
        return nullptr;
    }
    auto c = image->clone();
    c->setVisible(true);
    c->setX(0);
    c->setY(0);
    return c;
}

// ---------------------------------------------------------------- building

void OWMap::init() {
    // The friends step starts before the build, so its result may already be there when init()
    // ends. That is why the flag is checked at the bottom and friends are loaded there only if the
    // step is complete.
    startFriendsStep();
    OWindow::init();
    Kestrune::solutionsPack.reset();
    // Markers are later found by position in mLevels and bridges by position in mBridges, so both
    // lists must start empty.
    mLevels.clear();
    mBridges.clear();
    for (const char* id : {"line1", "line2", "line3"})
        mPathArt[id] = libraries::OLCommon::getElement<OImage>(id);
    initMap();
    initHud();
    // The juggler calls advanceTime() on each frame until dispose() takes the map out again.
    if (auto* juggler = engine::core::OApplication::juggler())
        juggler->add(std::dynamic_pointer_cast<engine::animation::IAnimatable>(shared_from_this()));
    if (mFriendsStepComplete) {
        loadFriends();
        changeMessageBtnState();
    } else {
        mWindowBuilt = true;
    }
    service::statistics::StatisticHelper::tryLevelCount = 1;
}

// The layout is 960 units high and gy is the strip by which the screen reaches past it at either
// end. With gy 40 the bottom row moves from 856 to 896 and the top row from 8 to -32, so both stay
// at the screen's edges.
void OWMap::initHud() {
    const double gy = engine::core::OApplication::viewPort().globalY() / scale();
    // Takes layout units and returns null when the library lacks the element. A button also goes
    // into mHud, the list button() searches; an element left out of it cannot be found for taps or
    // for locking.
    auto add = [this](const std::string& id, double x, double y) -> std::shared_ptr<DisplayObject> {
        auto element = libraries::OLCommon::getElementByID(id);
        if (!element) return nullptr;
        element->setX(x * scale());
        element->setY(y * scale());
        element->setName(id);
        addChild(element);
        if (auto b = std::dynamic_pointer_cast<OButton>(element)) mHud.push_back(b);
        return element;
    };
    const double bottom = 960 + gy - 104;
    auto message = add("btnMessage", 532, bottom);
    add("btnLeader", 428, bottom);
    auto options = add("btnOptions", 12, bottom);
    // Stays locked until the tutorial checks, which run 200 ms after the build, unlock it.
    if (options) options->setTouchable(false);
    if (auto m = std::dynamic_pointer_cast<OButton>(message)) {
        // The inbox state sits as a small badge on the button's corner.
        for (const char* id : {"messageNo", "messageYes"})
            if (auto badge = libraries::OLCommon::getElement<OImage>(id)) {
                badge->setName(id);
                badge->setScaleX(badge->scaleX() * 0.45);
                badge->setScaleY(badge->scaleY() * 0.45);
                badge->setPrX(44);
                badge->setPrY(-6);
                badge->setVisible(std::string(id) == "messageNo");
                m->addObject(badge);
            }
        if (auto num = libraries::OLCommon::getElement<OTextField>("messageNum")) {
            num->setName("messageNum");
            num->setText("");
            num->setPrX(50);
            num->setPrY(-8);
            m->addObject(num);
        }
    }
    auto* i = info();
    if (coinsNum && i) coinsNum->setText(std::to_string(i->prCoin()));
    // The counters keep to the top of the screen, the buttons to its bottom.
    const double top = -gy;
    // These fields already have their layout position, so the shift is added to it. A second run
    // of initHud() on the same fields would move them again.
    for (auto* t : {livesNum.get().get(), starsNum.get().get(), timeTxt.get().get(), coinsNum.get().get()})
        if (t) t->setPrY(t->prY() + top);
    add("panelLife", 8, 8 + top);
    add("panelStar", 420, 8 + top);
    // Added after the panels so that the numbers are drawn over them.
    if (livesNum) addChild(livesNum.get());
    if (starsNum) addChild(starsNum.get());
    // Built only if fewer than 5 lives are left now, so button("btnPlusLife") can be null and its
    // users check for that.
    if (i && i->prLife() < 5) add("btnPlusLife", 190, 22 + top);
    add("btnPlusStars", 548, 22 + top);
    if (livesNum && i) livesNum->setText(std::to_string(i->prLife()));
    if (starsNum) starsNum->setText(stars());
    add("ramka1", 60, 74 + top);
    if (timeTxt) addChild(timeTxt.get());
    initLifesTimer();
}

// The order matters. Layers exist before anything fills them, islands come before the parts
// limited by the pack count, and the content size is measured before the clouds are made. The
// scroll view and the culling need that size, and the avatar needs the current marker found while
// the islands were built.
void OWMap::initMap() {
    const double s = scale();
    const auto rect = PlatformSpecific::getScrollRect();
    if (bg) {
        bg->setX(rect.x);
        bg->setY(rect.y);
        bg->customSize(static_cast<int>(rect.width), static_cast<int>(rect.height));
        // Not quite 0, so that touches on the open sea still reach the map.
        bg->setAlpha(0.01);
        // The background goes to index 0; the map layer is inserted right above it at the end of
        // the build.
        if (bg->parent() != this) addChildAt(bg.get(), 0);
    }
    if (auto* e = engine::OEngine::instanse(); e && e->framework()) e->framework()->stage().setColor(SEA_COLOUR);

    // The layers are filled while still detached and join the map layer later, in the order that
    // sets what covers what.
    mMapLayer = std::make_shared<OSpriteSilent>();
    for (Sprite* layer : {&mIslandsLayer, &mDecorLayer, &mBridgesLayer, &mAnimationLayer, &mCurrentLevelLayer,
                          &mChestClocksLayer, &mParticlesLayer, &mCoversLayer, &mAvatarsLayer,
                          &mAvatarFramesLayer, &mCloudsLayer})
        *layer = std::make_shared<OSpriteSilent>();
    mLevelNumbersLayer = std::make_shared<OSprite>();
    mChestClocks.clear();
    mChestClockFrames.clear();

    // The glow is a resource of the window. It is taken from its parent and moved into the map, so
    // that it scrolls and zooms with the marker it highlights.
    if (sunEffect) {
        mGlow = sunEffect.get();
        if (mGlow->parent()) mGlow->parent()->removeChild(mGlow.get());
        mGlow->setVisible(true);
        mGlow->setAlpha(1);
        mGlow->setPrX(-35);
        mGlow->setPrY(-11);
        mCurrentLevelLayer->addChild(mGlow);
        mGlow->play();
    }
    mGlowIcon = libraries::OLCommon::getElement<OFrameAnimation>("LevelIco");
    if (mGlowIcon) {
        mGlowIcon->stopAt(1);
        mCurrentLevelLayer->addChild(mGlowIcon);
    }
    mParticles = std::make_shared<particles::GameParticleSystem>(particles::GameParticleSystem::mapParticleType);
    mParticlesLayer->addChild(mParticles);
    mEffects.clear();

    // Must come before the player's pack is read on the next line, so that a pack opened here
    // already counts.
    openPacksBehindOpenBridges();
    mPlayerPack = static_cast<int>(Synchronization::getLocalLevelandPack().x);
    // Number of level slots on the islands built so far. It turns a slot on an island into a
    // position in mLevels, so it has to restart from 0 on each pass over the islands.
    mLevelElements = 0;
    pugi::xml_node root = mLayout ? mLayout->document_element() : pugi::xml_node();
    int built = 0;
    for (auto island : root.children("island")) {
        // Takes the first islands in document order, as many as there are available packs.
        if (built++ >= Kestrune::numAvalaiblePacks) break;
        auto sprite = std::make_shared<OSpriteSilent>();
        sprite->setX(whole(island, "x") * s);
        sprite->setY(whole(island, "y") * s);
        auto pictureNode = island.child("island");
        if (auto picture = cloneImage(pictureNode.attribute("id").as_string())) {
            picture->setPrX(dec(pictureNode, "x"));
            picture->setPrY(dec(pictureNode, "y"));
            picture->setScaleX(picture->scaleX() * dec(pictureNode, "scaleX", 1));
            picture->setScaleY(picture->scaleY() * dec(pictureNode, "scaleY", 1));
            sprite->addChild(picture);
        }
        // The chest slot is remembered per island, because the numbers of the levels after it
        // depend on it.
        const int p = whole(island, "id");
        mChestOfIsland = -1;
        // Path pieces have to exist before initLevels(), where findCurrent() looks them up by name
        // to colour the part already walked.
        initPath(island.child("paths"), *sprite, p);
        initDecor(island.child("decors"), *sprite, whole(island, "x") * s, whole(island, "y") * s, false);
        initLevels(p, island.child("levels"), *sprite);
        // Added after initLevels(), which needs the count of the earlier islands only.
        mLevelElements += static_cast<int>(std::distance(island.child("levels").children("level").begin(),
                                                         island.child("levels").children("level").end()));
        mIslands[p] = sprite;
        sprite->flatten();
        mIslandsLayer->addChild(sprite);
    }
    correctIslandsForNumPacks();
    // This is the drawing order: islands lowest, then decor, bridges and markers' effects, with
    // the drifting clouds on top of everything.
    for (const auto& layer : {mIslandsLayer, mDecorLayer, mBridgesLayer, mAnimationLayer, mCurrentLevelLayer,
                              mChestClocksLayer, mLevelNumbersLayer, mParticlesLayer, mCoversLayer, mAvatarsLayer,
                              mAvatarFramesLayer, mCloudsLayer})
        mMapLayer->addChild(layer);

    // The cloud layer is still empty here. Were it filled first, clouds that start beyond the
    // islands would widen the area the player can scroll.
    const auto bounds = mMapLayer->getBounds(mMapLayer.get());
    mContentSize = {bounds.x + bounds.width, bounds.y + bounds.height};
    initClouds(*mCloudsLayer, mContentSize.x, mContentSize.y);

    mMapLayer->setScaleX(MAX_ZOOM);
    mMapLayer->setScaleY(MAX_ZOOM);
    mScrollView = std::make_unique<engine::utils::scrollview::ScrollView>(mMapLayer, mContentSize, MIN_ZOOM, MAX_ZOOM,
                                                                          rect, true);
    // The drifting clouds are not in this list because their layer shifts against the map. They
    // get a crop area of their own, moved by their own offset.
    mCrop = std::make_unique<engine::utils::crop::Crop>(
        mContentSize.x, mContentSize.y,
        std::vector<Sprite>{mIslandsLayer, mAnimationLayer, mLevelNumbersLayer, mCoversLayer}, rect.width,
        rect.height, true);
    // Uses the same cell width as initClouds(). With a content width of 1000 and a cloud 90 wide,
    // the cell is 180 and the area 5 + 2 = 7 cells, or 1260. Without a cloud picture the cell is
    // 0, and the lower bound of 1 keeps the sizes positive.
    double cloudCell = 0;
    if (cloud) cloudCell = std::floor(cloud->width() * 2);
    const double columns = cloudCell > 0 ? std::floor(mContentSize.x / cloudCell) + 2 : 1;
    const auto cloudBounds = mCloudsLayer->getBounds(mCloudsLayer.get());
    mCloudsCrop = std::make_unique<engine::utils::crop::Crop>(
        std::max(1.0, columns * cloudCell), std::max(1.0, cloudBounds.y + cloudBounds.height),
        std::vector<Sprite>{mCloudsLayer}, std::max(1.0, cloudBounds.width),
        std::max(1.0, static_cast<double>(rect.height)), false);
    mDecorLayer->flatten();
    mBridgesLayer->flatten();
    addChildAt(mMapLayer, bg && bg->parent() == this ? 1 : 0);

    // Three steps in a fixed order: make sure there is a current marker, place the avatar by it,
    // then let finishBuild() decide on input. If the avatar does not walk, its arrival is handled
    // inside initUserIcon(), so finishBuild() already sees the first-play flag cleared.
    ensureCurrentMarker();
    initUserIcon();
    // The first marker of each further pack shows through its cloud cover, even if the player has
    // not got there.
    for (int p = 2; p <= Kestrune::numAvalaiblePacks; ++p) openFriendsLevels(p, 1);
    finishBuild();
    followCulling();

    std::weak_ptr<OWMap> weak = weakSelf();
    // The callback checks that the window still exists and is not disposed, and the id is kept so
    // that dispose() can cancel it.
    mTimers.push_back(engine::core::OTimer::setTimeout(200, [weak] {
        if (auto self = weak.lock(); self && !self->isDisposed()) self->checkBonesGameTutorial();
    }));
    mTimers.push_back(engine::core::OTimer::setTimeout(200, [weak] {
        if (auto self = weak.lock(); self && !self->isDisposed()) self->checkStarTutorial();
    }));
}

// Bridge n joins pack n to pack n + 1. If it is stored as open while slot 1 of the next pack is
// not reached, the opening is carried out now. For example, bridge 2 open and pack 3 slot 1 not
// reached calls bridgeOpened(2).
void OWMap::openPacksBehindOpenBridges() {
    auto* levels = map::levelsResults();
    auto* i = info();
    if (!levels || !i) return;
    for (int n = 1; n < Kestrune::numAvalaiblePacks; ++n)
        if (i->getGateStatus(n) == OBridge::STATUS_OPEN && !levels->isLevelDone(n + 1, 1))
            data::ProgressService::bridgeOpened(n);
}

// Fallback for when findCurrent() matched no marker. mLevels runs in pack and slot order, so the
// last match is the furthest: with slots 1 to 4 of pack 1 reached it is slot 4. With none reached,
// mLevel stays null and later steps check for it.
void OWMap::ensureCurrentMarker() {
    auto* levels = map::levelsResults();
    if (mLevel || !levels) return;
    std::shared_ptr<OLevel> furthest;
    for (const auto& l : mLevels)
        if (l->packId <= mPlayerPack && levels->isLevelDone(l->packId, l->levelId)) furthest = l;
    if (!furthest) return;
    mLevel = furthest;
    mLevelFound = true;
    const Point origin = getPackCoordinates(mLevel->packId);
    animateCurrentLevelEffect(origin.x + mLevel->x(), origin.y + mLevel->y());
}

// A level reached for the first time is hidden behind status 0 and no glow until the avatar
// arrives, and input stays off meanwhile; onCompeateUserIconTween() undoes both. In the other case
// touches are attached at once. Without a current marker nothing is attached here.
void OWMap::finishBuild() {
    auto* levels = map::levelsResults();
    if (!mLevel) return;
    if (levels && levels->isFirstPlay(mLevel->packId, mLevel->levelId)) {
        if (auto* island = islandSprite(mLevel->packId)) island->unflatten();
        mLevel->setStatus(0);
        if (mGlow) mGlow->setAlpha(0);
        if (mGlowIcon) mGlowIcon->setAlpha(0);
        if (auto* island = islandSprite(mLevel->packId)) island->flatten();
    } else if (!mTouchesAttached) {
        disableTouches(false);
    }
}

// Adds what lies outside the islands and depends on how many packs are available. It runs once per
// build; reInitMap() calls the bridge and cover steps on their own.
void OWMap::correctIslandsForNumPacks() {
    pugi::xml_node root = mLayout ? mLayout->document_element() : pugi::xml_node();
    initDecor(root.child("decors"), *mDecorLayer, 0, 0, true);
    initGates(*mBridgesLayer);
    initWaves(*mDecorLayer);
    initCloudsForIsland(*mCoversLayer);
}

// Also runs on an island that already has its path, so the old pieces go first; the inner loop
// catches several pieces with the same name. New pieces start grey and faint, and hidden beyond
// the player's pack. findCurrent() colours the walked ones.
void OWMap::initPath(pugi::xml_node paths, OSprite& island, int pack) {
    for (int k = 1; k <= 10; ++k)
        while (auto old = island.getChildByName("way" + std::to_string(k))) island.removeChild(old.get(), true);
    for (auto path : paths.children("path")) {
        auto art = mPathArt[path.attribute("id").as_string()];
        if (!art) continue;
        auto piece = art->clone();
        piece->setVisible(pack <= mPlayerPack);
        piece->setName(path.attribute("name").as_string());
        piece->setPrX(whole(path, "x"));
        piece->setPrY(whole(path, "y"));
        piece->setRotation(whole(path, "rotation") * M_PI / 180);
        piece->setColor(GREY);
        piece->setAlpha(0.3);
        // Index 1 is just above the island's picture and below decor and markers. If the picture
        // is missing, the first piece goes to index 0.
        island.addChildAt(piece, std::min(1, island.numChildren()));
    }
}

// Serves both an island's own decor and the decor common to the whole map. Pictures go into the
// container, while dx and dy are needed only for animations, which leave it.
void OWMap::initDecor(pugi::xml_node decors, OSprite& container, double dx, double dy, bool common) {
    const double top = PlatformSpecific::maxAvalaiblePackKoords.y;
    static const std::map<std::string, std::string> renamed = {
        {"palma2", "palma"}, {"mount1", "mount"}, {"grass1", "gross1"}, {"grass2", "gross2"}, {"grass3", "gross3"}};
    for (auto decor : decors.children("decor")) {
        std::string id = decor.attribute("id").as_string();
        const bool island = id == "decor_island", bridgeDecor = id == "decor_bridge";
        // A smaller y lies further up, towards later packs. If the last available pack is at y
        // 500, decor at 380 is 120 above it and is dropped, while decor at 420 is 80 above and
        // stays. The two special ids pass because their position is replaced below.
        if (common && !island && !bridgeDecor && top - whole(decor, "y") > 100) continue;
        // Layout ids and resource ids differ in spelling, so "graund3" is looked up as "ground3".
        // This has to happen before the picture is fetched.
        if (id.rfind("graund", 0) == 0) id = "ground" + id.substr(6);
        if (auto r = renamed.find(id); r != renamed.end()) id = r->second;
        std::shared_ptr<DisplayObject> art;
        std::shared_ptr<OFrameAnimation> movie;
        // The animation is cloned so that the template stays untouched, and stands still until
        // activate() plays the animated decor.
        if (bridgeDecor) {
            if (bridge) {
                movie = bridge->clone();
                movie->stop();
                art = movie;
            }
        } else {
            art = cloneImage(id);
        }
        if (!art) continue;
        art->setVisible(true);
        Point at{static_cast<double>(whole(decor, "x")), static_cast<double>(whole(decor, "y"))};
        if (island) at = PlatformSpecific::maxAvalaiblePackKoords;
        if (bridgeDecor) at = PlatformSpecific::maxAvalaibleBridgeKoords;
        if (id == "palma3") at.y -= 40;
        if (id == "roket3") at.x -= 150;
        if (id == "tree3") at.x += 10, at.y -= 40;
        art->setX(at.x * scale());
        art->setY(at.y * scale());
        art->setRotation(whole(decor, "rotation") * M_PI / 180);
        if (id == "kristall2" || id == "kristall4") {
            static const std::uint32_t tints[] = {0x65ECA8, 0x6E91FF, 0x80F1ED};
            std::uniform_int_distribution<int> pickTint(0, 2);
            if (auto image = std::dynamic_pointer_cast<OImage>(art)) image->setColor(tints[pickTint(Kestrune::random())]);
        }
        art->setScaleX(art->scaleX() * dec(decor, "scaleX", 1));
        art->setScaleY(art->scaleY() * dec(decor, "scaleY", 1));
        // The sign is flipped after the size factor is applied, so a mirrored piece keeps its
        // scale.
        if (decor.attribute("isFlipedX").as_int() == 1) art->setScaleX(-art->scaleX());
        if (decor.attribute("isFlipedY").as_int() == 1) {
            art->setScaleY(-art->scaleY());
            art->setX(art->x() - art->width() / 3);
        }
        // An animation goes into a layer that is not flattened, outside the island. The island's
        // offset must be added, since it no longer comes from the parent.
        if (movie) {
            movie->setX(movie->x() + dx);
            movie->setY(movie->y() + dy);
            mAnimationLayer->addChild(movie);
            mAnimatedDecor.push_back(movie);
            continue;
        }
        container.addChild(art);
        if (island) {
            if (auto label = made<OTextField>("comingSoon")) {
                label->setText(text("strComingSoon"));
                label->setX(art->x() + art->width() / 3.48);
                label->setY(art->y() + art->height() / 3.8);
                container.addChild(label);
            }
        }
    }
}

// An unknown pack gives an empty node. Reading children or attributes of it is allowed in pugixml
// and yields nothing, so callers such as levelNode() do not check.
pugi::xml_node OWMap::islandNode(int pack) const {
    if (!mLayout) return {};
    const std::string id = std::to_string(pack);
    for (auto island : mLayout->document_element().children("island"))
        if (id == island.attribute("id").as_string()) return island;
    return {};
}

pugi::xml_node OWMap::levelNode(int pack, int slot) const {
    for (auto level : islandNode(pack).child("levels").children("level"))
        if (level.attribute("id").as_int() == slot) return level;
    return {};
}

// In map pixels, already multiplied by scale(). An unknown pack gives 0, 0.
OWMap::Point OWMap::getPackCoordinates(int pack) const {
    auto it = mIslandOrigins.find(pack);
    return it == mIslandOrigins.end() ? Point{} : it->second;
}

// In layout units relative to the island, unlike getPackCoordinates(). To add the two, one of them
// must be converted first.
OWMap::Point OWMap::getLevelCoordinates(int pack, int slot) const {
    auto n = levelNode(pack, slot);
    return {static_cast<double>(whole(n, "x")), static_cast<double>(whole(n, "y"))};
}

// Serves the first build and the refresh. On a refresh the existing markers are updated in place,
// so mLevels keeps its order and size; a slot with no marker yet falls through to the building
// part.
void OWMap::initLevels(int pack, pugi::xml_node levels, OSprite& island, bool reinit) {
    const double s = scale();
    auto node = islandNode(pack);
    mIslandOrigins[pack] = {whole(node, "x") * s, whole(node, "y") * s};
    const Point origin = mIslandOrigins[pack];
    const int count = static_cast<int>(std::distance(levels.children("level").begin(), levels.children("level").end()));
    for (int slot = 1; slot <= count; ++slot) {
        const Point at = getLevelCoordinates(pack, slot);
        // Counts from 1 over all islands. After 11 earlier slots, slot 3 has g 14 and its marker
        // is mLevels[13].
        const int g = mLevelElements + slot;
        // The island's origin is divided by the scale again, so this point is in layout units
        // across the whole map.
        const Point point{origin.x / s + at.x, origin.y / s + at.y};
        if (reinit && g - 1 < static_cast<int>(mLevels.size())) {
            auto& marker = mLevels[g - 1];
            marker->reInitStatus();
            // A chest may have become ready, or have started to count down, since it was drawn.
            // settleChest() brings the stored flag up to date first, and the marker then takes its
            // look from that flag.
            if (marker->isBonusLevel && marker->reInitLevelStatus) {
                settleChest(pack, slot, point, true);
                // A rebuilt chest shows what a built one would: ready or on its countdown.
                if (auto* levels = map::levelsResults()) marker->setChestStatus(!levels->isFirstPlay(pack, slot));
            }
            marker->disable(pack > mPlayerPack);
            chestGlow(*marker, pack, origin, at);
            findCurrent(*marker, island, pack, slot, count);
            continue;
        }
        // The hit circle is in map-wide layout units, while the marker itself is placed relative
        // to its island.
        Circle circle(LEVEL_RADIUS, point.x, point.y);
        auto label = made<OTextField>("levelNum");
        auto clock = made<OTextField>("bonusTimer");
        for (auto& t : {label, clock})
            if (t) t->setPrX(point.x), t->setPrY(point.y);
        std::shared_ptr<OLevel> marker;
        if (isChestSlot(pack, slot)) {
            // Runs before the marker is made, so that the ready flag is already up to date when
            // the marker is constructed.
            settleChest(pack, slot, point);
            if (clock) {
                clock->setPrX(clock->prX() + 36);
                clock->setPrY(clock->prY() - 8);
                clock->setText("");
                mChestClocks[pack] = clock;
                mChestClocksLayer->addChild(clock);
            }
            marker = std::make_shared<OLevel>(slot, pack, circle,
                                              libraries::OLCommon::getElement<OFrameAnimation>("chest"), clock, true);
            marker->levelNumID = g;
            mChestOfIsland = slot;
        } else {
            marker = std::make_shared<OLevel>(slot, pack, circle,
                                              libraries::OLCommon::getElement<OFrameAnimation>("LevelIco"), label,
                                              false);
            if (label) mLevelNumbersLayer->addChild(label);
            // Chests take a slot but no number. Suppose 11 slots per island with the chest at 6:
            // pack 1 slot 5 has g 5 and shows 5, slot 7 shows 7 - 1 = 6, slot 11 shows 10, and
            // pack 2 slot 1 has g 12 and shows 12 - 1 = 11.
            const bool afterChest = mChestOfIsland > 0 && mChestOfIsland < slot;
            marker->setLevelNumTxt(std::to_string(afterChest ? g - pack : g - (pack - 1)));
        }
        marker->setPrX(at.x);
        marker->setPrY(at.y);
        mLevels.push_back(marker);
        island.addChild(marker);

        if (pack > mPlayerPack) marker->disable();
        chestGlow(*marker, pack, origin, at);
        findCurrent(*marker, island, pack, slot, count);
    }
}

// Applies only to a chest that is not locked. The effect's name carries a known prefix, by which
// removeChestParticle() finds it again on a refresh.
void OWMap::chestGlow(OLevel& marker, int pack, Point origin, Point at) {
    if (!marker.isBonusLevel || marker.isBonusLevelLock || !mParticles) return;
    const double s = scale();
    const int ex = static_cast<int>(origin.x / s + at.x + marker.prWidth() / 3);
    const int ey = static_cast<int>(origin.y / s + at.y + marker.prHeight() / 2);
    if (auto effect = mParticles->playParticle("sysMapChest", ex, ey, -1)) {
        effect->setName("sysMapChest_" + std::to_string(pack));
        mEffects.emplace_back(effect->name(), effect);
    }
}

// Each matching effect is handed back to the particle system before its entry goes. An entry with
// no effect is erased as well.
void OWMap::removeChestParticle() {
    std::erase_if(mEffects, [this](auto& e) {
        if (e.first.find("sysMapChest_") == std::string::npos) return false;
        if (mParticles && e.second) mParticles->freeParticle("sysMapChest", e.second);
        return true;
    });
}

// Refreshes the map after a sign-in without a new window. Islands, decor, waves and drifting
// clouds stay; markers are updated in place, and bridges, island covers, avatar and friends are
// made anew from the progress now stored.
void OWMap::reInitMap() {
    // Both must be cleared, because findCurrent() returns at once while a level counts as found
    // and the old marker would stay current.
    mLevel.reset();
    mLevelFound = false;
    mPlayerPack = static_cast<int>(Synchronization::getLocalLevelandPack().x);
    mMapLayer->setScaleX(MAX_ZOOM);
    mMapLayer->setScaleY(MAX_ZOOM);
    mMapLayer->setX(0);
    mMapLayer->setY(0);
    removeChestParticle();
    disposeFriends();
    mAvatarsLayer->removeChildren();
    mAvatarFramesLayer->removeChildren();
    mBridgesLayer->unflatten();
    for (auto& b : mBridges) {
        mBridgesLayer->removeChild(b.get());
        b->dispose();
    }
    mBridges.clear();
    mStarOnBridge = false;
    pugi::xml_node root = mLayout ? mLayout->document_element() : pugi::xml_node();
    mLevelElements = 0;
    int built = 0;
    for (auto island : root.children("island")) {
        if (built++ >= Kestrune::numAvalaiblePacks) break;
        const int p = whole(island, "id");
        auto* sprite = islandSprite(p);
        if (!sprite) continue;
        sprite->unflatten();
        initPath(island.child("paths"), *sprite, p);
        initLevels(p, island.child("levels"), *sprite, true);
        mLevelElements += static_cast<int>(std::distance(island.child("levels").children("level").begin(),
                                                         island.child("levels").children("level").end()));
        sprite->flatten();
    }
    initGates(*mBridgesLayer);
    mBridgesLayer->flatten();
    // The old avatar was taken off its layer above. Only with this pointer empty does
    // initUserIcon() make a new one, with the picture of the account now signed in.
    mAvatar.reset();
    mAvatarPicture.reset();
    mAvatarLoader.reset();
    for (auto& [pack, frame] : mChestClockFrames)
        if (frame->parent()) frame->parent()->removeChild(frame.get());
    mChestClockFrames.clear();
    mCoversLayer->removeChildren();
    // Covers are restored for all further packs, so this must precede initUserIcon(), which lifts
    // them again up to the current pack.
    initCloudsForIsland(*mCoversLayer);
    ensureCurrentMarker();
    initUserIcon(true);
    for (int p = 2; p <= Kestrune::numAvalaiblePacks; ++p) openFriendsLevels(p, 1);
    initFriendsLevel();
    followCulling();
}

// For a chest, the first-play flag means it is ready to open. Once the stored opening time has
// passed the flag is set. Otherwise the chest is still counting down: a first build clears the
// flag, and both cases put a frame behind the countdown. A chest not reached yet is left alone.
void OWMap::settleChest(int pack, int slot, Point slotPoint, bool reinit) {
    auto* levels = map::levelsResults();
    auto* i = info();
    if (!levels || !i || !levels->isLevelDone(pack, slot)) return;
    if (i->getChestOpenTime(pack) < nowMs()) {
        levels->setIsFirstPlay(pack, slot, true);
        return;
    }
    if (!reinit) levels->setIsFirstPlay(pack, slot, false);
    if (auto frame = libraries::OLCommon::getElementByID("ramka2")) {
        frame->setX((slotPoint.x + 40) * scale());
        frame->setY((slotPoint.y - 6) * scale());
        mChestClocksLayer->addChild(frame);
        mChestClockFrames[pack] = frame;
    }
}

// Called for one marker after another until one is current. isLevelDone() holds for a level that
// has been reached, even if it was not played yet: opening a bridge marks the next pack's first
// slot that way. The current level is therefore a reached slot with no reached slot after it.
void OWMap::findCurrent(OLevel& marker, OSprite& island, int pack, int slot, int slotCount) {
    if (mLevelFound) return;
    // Piece "way" + (slot - 1) leads to this slot. As the method returns early once the current
    // level is found, the path is lit up to that marker and stays grey after it.
    if (auto piece = island.getChildByName("way" + std::to_string(slot - 1))) {
        if (auto image = std::dynamic_pointer_cast<OImage>(piece)) image->setColor(0xFFFFFF);
        piece->setAlpha(1);
    }
    auto* levels = map::levelsResults();
    auto* i = info();
    if (!levels || !i) return;
    bool current = false;
    bool glowOff = false;
    // With slots 1 to 4 reached and 5 not, slot 4 is current. The last slot of a pack the player
    // has already left also has no reached successor, so it is ruled out.
    if (i->checkNextLevel(pack)) {
        current = levels->isLevelDone(pack, slot) && !levels->isLevelDone(pack, slot + 1);
        if (slot == slotCount && pack < mPlayerPack) current = false;
    }
    // At the end of the player's pack, with the gate at status 1, the last slot stays current. If
    // its result already holds a time, the level has been played and the glow goes off.
    if (!current && slot == slotCount && levels->isLevelDone(pack, slot) && i->getGateStatus(pack) == 1 &&
        pack == mPlayerPack) {
        current = true;
        auto result = levels->loadLevelResult(pack, slot);
        glowOff = !result.isNullish() && result["time"].asInt() != data::LevelsResults::NO_TIME;
    }
    if (!current) return;
    mLevelFound = true;
    // mLevel shares ownership, so the pointer belonging to this reference has to be looked up in
    // the list.
    for (const auto& l : mLevels)
        if (l.get() == &marker) mLevel = l;
    const Point origin = getPackCoordinates(pack);
    animateCurrentLevelEffect(origin.x + marker.x(), origin.y + marker.y());
    if (glowOff) {
        if (mGlow) mGlow->setAlpha(0);
        if (mGlowIcon) mGlowIcon->setAlpha(0);
    }
}

// Makes one bridge fewer than there are packs, with bridge n at index n - 1. The circle of each
// bridge is added to the same index that a tap is resolved by.
void OWMap::initGates(OSprite& container) {
    pugi::xml_node root = mLayout ? mLayout->document_element() : pugi::xml_node();
    std::vector<pugi::xml_node> nodes;
    for (auto b : root.child("bridges").children("bridge")) nodes.push_back(b);
    auto* i = info();
    const double s = scale();
    for (int n = 1; n <= packCount() - 1; ++n) {
        auto b = std::make_shared<OBridge>(bridge ? bridge->clone() : nullptr);
        b->bridgeID = n;
        container.addChild(b);
        // The n-th node is used for the placement only if its id is "gate" + n. A bridge without a
        // match is still added, so that the indices stay aligned with the numbers.
        pugi::xml_node node = n <= static_cast<int>(nodes.size()) ? nodes[n - 1] : pugi::xml_node();
        if (node && std::string(node.attribute("id").as_string()) == "gate" + std::to_string(n)) {
            b->setX(whole(node, "x") * s);
            b->setY(whole(node, "y") * s);
            if (node.attribute("isFlipedX").as_int() == 1) {
                const double fx = whole(node, "FlipedX"), fy = whole(node, "FlipedY");
                b->setRotation(rules::skewedBridgeRotation(fx, fy) * M_PI / 180);
                b->setSkewX(fx);
                b->setSkewY(fy);
            } else {
                b->setRotation(whole(node, "rotation") * M_PI / 180);
            }
        }
        // 140 / 2.8 is 50 and 140 / 3.2 is 43.75, so a star at 300, 200 is hit around 350, 243.75.
        // correctForStarOnBridgePos() aims the camera at the same point.
        b->circle = Circle(BRIDGE_RADIUS, whole(node, "starX") + 140 / 2.8, whole(node, "starY") + 140 / 3.2);
        mBridges.push_back(b);
        int state = i ? i->getGateStatus(n) : 0;
        // A bridge the player is already beyond counts as open: with the player in pack 4, an
        // openable bridge 2 is changed to open and stored that way.
        if (state == OBridge::STATUS_OPENABLE && n < mPlayerPack) {
            state = OBridge::STATUS_OPEN;
            if (i) i->setGateStatus(n, state);
        }
        b->setStatus(state);
        // The star goes to the animation layer, since the bridge layer is flattened after this
        // method. mStarOnBridge later sends the camera to the star instead of the level, and
        // status 1 makes the star tutorial due.
        if (state == OBridge::STATUS_OPENABLE) {
            b->setActiveStatus(libraries::OLCommon::getElementByID("star"), mAnimationLayer, whole(node, "starX"),
                               whole(node, "starY"));
            mStarOnBridge = true;
            if (i && i->getStarTutorialStatus() == 0) i->setStarTutorialStatus(1);
        }
    }
}

// Waves have a tighter limit than decor: one more than 20 units above the last available pack is
// left out.
void OWMap::initWaves(OSprite& container) {
    pugi::xml_node root = mLayout ? mLayout->document_element() : pugi::xml_node();
    const double top = PlatformSpecific::maxAvalaiblePackKoords.y;
    for (auto w : root.child("waves").children("wave")) {
        if (top - whole(w, "y") > 20) continue;
        auto image = cloneImage("wave");
        if (!image) continue;
        image->setPrX(whole(w, "x"));
        image->setPrY(whole(w, "y"));
        image->setRotation(whole(w, "rotation") * M_PI / 180);
        image->setScaleX(image->scaleX() * dec(w, "scaleX", 1));
        image->setScaleY(image->scaleY() * dec(w, "scaleY", 1));
        auto waveObject = std::make_shared<OWave>(image);
        mWaves.push_back(waveObject);
        container.addChild(image);
    }
}

// The entries in mCovers are the handles by which a pack's cover is later opened or removed. A
// refresh takes the old sprites off the layer first and then fills the map again here.
void OWMap::initCloudsForIsland(OSprite& container) {
    mCovers.clear();
    pugi::xml_node root = mLayout ? mLayout->document_element() : pugi::xml_node();
    int built = 0;
    for (auto cover : root.child("islandClouds").children("cloudsForIsland")) {
        // One cover fewer than there are packs; lookups elsewhere start at pack 2.
        if (built++ >= Kestrune::numAvalaiblePacks - 1) break;
        auto sprite = std::make_shared<OSpriteSilent>();
        sprite->setPrX(whole(cover, "x"));
        sprite->setPrY(whole(cover, "y"));
        for (auto piece : cover.children("cloud")) {
            const std::string type = piece.attribute("type").as_string();
            auto image = made<OImage>(type.find("cloudLittle") != std::string::npos ? "cloudLittle" : "cloud");
            if (!image) continue;
            const std::string name = piece.attribute("name").as_string();
            // Only pieces that hide a particular level keep their name, because
            // openFriendsLevels() has to find and remove them one by one.
            if (name.find("cloudLevel") != std::string::npos) image->setName(name);
            image->setPrX(dec(piece, "x"));
            image->setPrY(dec(piece, "y"));
            image->setScaleX(image->scaleX() * dec(piece, "scaleX", 1) / 2);
            image->setScaleY(image->scaleY() * dec(piece, "scaleY", 1) / 2);
            // A missing rotation is passed on as no value, which the rule can tell apart from a
            // rotation of 0.
            auto rotation = piece.attribute("rotation");
            const auto turn =
                rules::coverPieceTurn(rotation ? std::optional<double>(rotation.as_double()) : std::nullopt);
            if (turn.mirrored) image->setScaleX(-image->scaleX());
            image->setRotation(turn.degrees * M_PI / 180);
            sprite->addChild(image);
        }
        sprite->flatten();
        container.addChild(sprite);
        mCovers[cover.attribute("id").as_string()] = sprite;
    }
}

// Spreads clouds over a grid of cells two clouds wide and three high, two per row in random
// columns. For a 100 by 50 cloud over 1000 by 3000, the cell is 200 by 150, giving 5 + 2 = 7
// columns, 20 + 10 = 30 rows and 60 clouds.
void OWMap::initClouds(OSprite& container, double width, double height) {
    if (!cloud) return;
    const double w = cloud->width(), h = cloud->height();
    const double cellW = std::floor(2 * w), cellH = std::floor(3 * h);
    if (cellW <= 0 || cellH <= 0) return;
    const int columns = static_cast<int>(std::floor(width / cellW)) + 2;
    const int rows = static_cast<int>(std::floor(height / cellH)) + 10;
    // The grid starts half a cell to the left and four cells above the map, so its extra rows
    // reach past both ends. With 200 by 150 cells that is -100, -600.
    container.setX(std::trunc(-cellW / 2));
    container.setY(std::trunc(-4 * cellH));
    std::uniform_int_distribution<int> column(0, columns);
    std::uniform_real_distribution<double> fraction(0, 1);
    std::vector<std::shared_ptr<OImage>> shadows, views;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < 2; ++k) {
            auto view = cloneImage("cloud");
            auto shadow = cloneImage("cloudShadow");
            if (!view || !shadow) return;
            view->setX(cellW * column(Kestrune::random()));
            view->setY(cellH * r + fraction(Kestrune::random()) * 0.75 * cellH);
            shadow->setX(view->x() + (w - shadow->width()) / 2);
            shadow->setY(view->y() + h);
            mClouds.push_back(std::make_shared<OCloud>(view, shadow, 1.27 * width, height));
            shadows.push_back(shadow);
            views.push_back(view);
        }
    // All shadows go in before all clouds, so no shadow is drawn across a neighbouring cloud.
    for (auto& s : shadows) container.addChild(s);
    for (auto& v : views) container.addChild(v);
}

void OWMap::animateClouds(double time) {
    for (auto& c : mClouds) c->advanceTime(time);
}

// Opens one level under a pack's cloud cover by removing its piece and enabling its marker. A pack
// without a cover returns early and its marker stays as it is. The cover stays in mCovers for
// further calls.
void OWMap::openFriendsLevels(int pack, int slot) {
    auto it = mCovers.find("cloudIsland" + std::to_string(pack));
    if (it == mCovers.end()) return;
    if (auto piece = it->second->getChildByName("cloudLevel" + std::to_string(slot))) {
        it->second->unflatten();
        it->second->removeChild(piece.get(), true);
        it->second->flatten();
    }
    // This index holds only if each earlier pack has exactly SLOTS markers in mLevels. The range
    // check guards a layout with fewer islands.
    const int index = (pack - 1) * SLOTS + slot - 1;
    if (index > 0 && index < static_cast<int>(mLevels.size())) {
        if (auto* island = islandSprite(pack)) island->unflatten();
        mLevels[index]->disable(false);
        recache(islandSprite(pack));
    }
}

// Lifts the whole cover of a reached pack, enables its markers from the pack's first index up to
// 10 further, and shows its path. The entry stays in mCovers, and the parent check makes a
// repeated call harmless.
void OWMap::unlockIslandFromCloud(int pack) {
    auto it = mCovers.find("cloudIsland" + std::to_string(pack));
    if (it == mCovers.end()) return;
    if (mCoversLayer && it->second->parent()) mCoversLayer->removeChild(it->second.get());
    auto* island = islandSprite(pack);
    if (island) island->unflatten();
    for (int index = (pack - 1) * SLOTS; index <= (pack - 1) * SLOTS + 10; ++index)
        if (index >= 0 && index < static_cast<int>(mLevels.size())) mLevels[index]->disable(false);
    if (island) {
        for (int k = 1; k <= 10; ++k)
            if (auto piece = island->getChildByName("way" + std::to_string(k))) piece->setVisible(true);
        island->flatten();
    }
}

engine::display::OSprite* OWMap::islandSprite(int pack) const {
    auto it = mIslands.find(pack);
    return it == mIslands.end() ? nullptr : it->second.get();
}

engine::display::OSprite* OWMap::cover(int pack) const {
    auto it = mCovers.find("cloudIsland" + std::to_string(pack));
    return it == mCovers.end() ? nullptr : it->second.get();
}

// Takes map pixels. It also sets both glows to full alpha, so a caller that wants them hidden must
// do that after this call.
void OWMap::animateCurrentLevelEffect(double x, double y) {
    if (mGlow) {
        mGlow->setAlpha(1);
        mGlow->setX(x - 35 * scale());
        mGlow->setY(y - 11 * scale());
    }
    if (mGlowIcon) {
        mGlowIcon->setAlpha(1);
        mGlowIcon->setX(x);
        mGlowIcon->setY(y);
    }
}

// ---------------------------------------------------------------- avatar and camera

void OWMap::initUserIcon(bool forReinit) {
    // Makes the avatar once, then either walks it from its last stored place to the current marker
    // or puts it there directly, and points the camera accordingly. A refresh must drop the old
    // avatar first to get a new one.
    const double s = scale();
    if (!mAvatar) {
        mAvatar = std::make_shared<OSpriteSilent>();
        // The player's own picture, or a placeholder until it arrives.
        std::shared_ptr<platform::display::DisplayObject> picture = PlayerPicture::held();
        if (picture) {
            picture->setWidth(50 * s);
            picture->setHeight(50 * s);
        } else {
            picture = libraries::OLCommon::getElementByID(signedIn() ? "friendIco" : "catIcon");
            std::weak_ptr<OWMap> weak = weakSelf();
            // The loader is kept in a member while the picture is fetched. The callback may come
            // after the map was closed, hence the check before the picture is used.
            mAvatarLoader = PlayerPicture::fetch(50, [weak](std::shared_ptr<OImage> arrived) {
                if (auto self = weak.lock(); self && !self->isDisposed()) self->setAvatarPicture(arrived);
            });
        }
        if (picture) {
            picture->setX(7 * s);
            picture->setY(5 * s);
            mAvatar->addChild(picture);
        }
        mAvatarPicture = picture;
        if (auto frame = libraries::OLCommon::getElementByID("icoItemRamkaUser")) mAvatar->addChild(frame);
        mAvatar->setScaleX(1.2);
        mAvatar->setScaleY(1.2);
        mAvatarsLayer->addChild(mAvatar);
    }
    // With no current marker the avatar stays unplaced, the camera does not move and no place is
    // stored.
    if (!mLevel) return;
    const Point target = avatarPlace(*mLevel);
    const Point origin = getPackCoordinates(mLevel->packId);
    // The camera keeps the current marker in the middle of the free view.
    const Point marker{origin.x + mLevel->x() + mLevel->width() / 2, origin.y + mLevel->y() + mLevel->height() / 2};
    auto* i = info();
    std::optional<Point> stored = i ? i->prLastUserKoords() : std::nullopt;
    // If neither the platform setting nor the constructor's flag allows the walk, the stored place
    // is ignored. The first-play flag is cleared too, so no arrival effect follows.
    if (!PlatformSpecific::getStartAutoTween() && !mStartAutoTween) {
        stored.reset();
        if (auto* levels = map::levelsResults()) levels->setIsFirstPlay(mLevel->packId, mLevel->levelId, false);
    }
    const double aw = mAvatar->width(), ah = mAvatar->height();
    if (stored) {
        mAvatar->setX(stored->x);
        mAvatar->setY(stored->y);
        mUserIconTween = std::make_shared<Tween>(mAvatar, WALK_TIME);
        mUserIconTween->moveTo(target.x, target.y);
        mUserIconTween->setDelay(WALK_DELAY);
        std::weak_ptr<OWMap> weak = weakSelf();
        mUserIconTween->setOnStart([weak] {
            if (auto self = weak.lock()) self->onStartUserIconTween();
        });
        mUserIconTween->setOnComplete([weak] {
            if (auto self = weak.lock()) {
                self->mUserIconTween.reset();
                self->onCompeateUserIconTween();
            }
        });
        mWalkSteps = 0;
        // The camera starts at the avatar's centre, half its size in from the stored corner, and
        // then moves along with the walk.
        const Point from{stored->x + aw / 2, stored->y + ah / 2};
        if (mStarOnBridge) {
            correctForStarOnBridgePos(from);
        } else {
            if (!forReinit) correctForLevelCoordinates(from);
            if ((stored->x != target.x && stored->y != target.y) || forReinit)
                correctForLevelCoordinates(marker, true);
        }
    } else {
        mAvatar->setX(target.x);
        mAvatar->setY(target.y);
        if (mStarOnBridge)
            correctForStarOnBridgePos(marker);
        else
            correctForLevelCoordinates(marker);
        // With no walk there is no tween to finish, so the arrival is handled straight away.
        onCompeateUserIconTween();
    }
    // The next map starts its walk from here. This must stay below the read of the stored place
    // above, or the avatar would start at its own target.
    if (i) i->setPrLastUserKoords(target);
    // Every pack up to the current one loses its cover; for a level in pack 3 these are packs 2
    // and 3.
    for (int p = 2; p <= mLevel->packId; ++p) unlockIslandFromCloud(p);
}

// Swaps the placeholder for the picture that arrived, with the same size and inset that
// initUserIcon() uses.
void OWMap::setAvatarPicture(std::shared_ptr<OImage> picture) {
    mAvatarLoader.reset();
    if (!mAvatar || !picture) return;
    const double s = scale();
    picture->setWidth(50 * s);
    picture->setHeight(50 * s);
    picture->setX(7 * s);
    picture->setY(5 * s);
    // Reuses the placeholder's child index, so the frame added after it stays on top of the new
    // picture.
    int at = 0;
    if (mAvatarPicture && mAvatarPicture->parent() == mAvatar.get()) {
        at = mAvatar->getChildIndex(mAvatarPicture.get());
        mAvatar->removeChild(mAvatarPicture.get());
    }
    mAvatar->addChildAt(picture, at);
    mAvatarPicture = picture;
}

// Tries the places in order and takes the first free one, in map pixels. For a marker at x 200
// with width 60, an avatar 70 wide and scale 1, the left place is 200 - 70 - 6 = 124 and the right
// one 200 + 60 + 6 = 266. If none is free, the left one is used.
OWMap::Point OWMap::avatarPlace(const map::OLevel& marker) const {
    const double s = scale(), gap = 6 * s;
    const Point origin = getPackCoordinates(marker.packId);
    const double mx = origin.x + marker.x(), my = origin.y + marker.y(), mw = marker.width(), mh = marker.height();
    const double aw = mAvatar ? mAvatar->width() : 0, ah = mAvatar ? mAvatar->height() : 0;
    // Left of the marker, else right of it, else above it.
    const Point places[] = {{mx - aw - gap, my + (mh - ah) / 2}, {mx + mw + gap, my + (mh - ah) / 2},
                            {mx + (mw - aw) / 2, my - ah - gap}};
    // A place is free if it does not cross the left, top or right border of the map and overlaps
    // no other visible marker.
    auto clear = [&](const Point& p) {
        if (p.x < 0 || p.y < 0 || p.x + aw > mContentSize.x) return false;
        const platform::display::Rectangle r{p.x, p.y, aw, ah};
        for (const auto& other : mLevels) {
            if (other.get() == &marker || !other->visible()) continue;
            const Point o = getPackCoordinates(other->packId);
            const platform::display::Rectangle b{o.x + other->x(), o.y + other->y(), other->width(), other->height()};
            if (!r.intersection(b).isEmpty()) return false;
        }
        return true;
    };
    for (const Point& p : places)
        if (clear(p)) return p;
    return places[0];
}

// Moves the map so that a point given in map pixels is centred between the top bar and the bottom
// buttons, as far as the borders allow. With forTween the move is animated alongside the avatar's
// walk; otherwise it happens at once.
void OWMap::correctForLevelCoordinates(Point at, bool forTween) {
    const auto rect = PlatformSpecific::getScrollRect();
    const double z = mMapLayer->scaleX(), s = scale();
    // The middle of what lies between the top bar and the bottom buttons.
    const double top = rect.y + HUD_TOP * s, bottom = rect.y + rect.height - HUD_BOTTOM * s;
    double x = rect.x + rect.width / 2 - at.x * z;
    double y = (top + bottom) / 2 - at.y * z;
    // Within the map's borders, as the scroll view keeps it.
    const double w = mContentSize.x * z, h = mContentSize.y * z;
    // For a view 640 wide at x 0 and a map 1000 wide at zoom 1, the point 500 gives -180, which
    // fits; the point 900 gives -580 and is held at -360. A map narrower than the view is centred
    // instead, because std::clamp needs its lower bound not to exceed the upper one.
    x = w < rect.width ? rect.x + (rect.width - w) / 2 : std::clamp(x, rect.x + rect.width - w, rect.x);
    y = h < rect.height ? rect.y + (rect.height - h) / 2 : std::clamp(y, rect.y + rect.height - h, rect.y);
    // The map's shift in its own units.
    const double dx = (mMapLayer->x() - x) / z, dy = (mMapLayer->y() - y) / z;
    if (forTween) {
        // While this tween exists the touch handlers ignore input, so releasing it on completion
        // is what gives scrolling back to the player. A second call during a move redirects the
        // running tween.
        if (!mCameraTween) mCameraTween = std::make_shared<Tween>(mMapLayer, WALK_TIME);
        else mCameraTween->reset(mMapLayer, WALK_TIME);
        mCameraTween->moveTo(x, y);
        mCameraTween->setDelay(WALK_DELAY);
        std::weak_ptr<OWMap> weak = weakSelf();
        mCameraTween->setOnComplete([weak] {
            if (auto self = weak.lock()) self->mCameraTween.reset();
        });
    } else {
        mMapLayer->setX(x);
        mMapLayer->setY(y);
    }
    // Uses the shift worked out before the map layer was moved; taken afterwards it would be 0.
    if (mCloudsLayer) {
        mCloudsLayer->setX(mCloudsLayer->x() - 0.1 * dx * z);
        mCloudsLayer->setY(mCloudsLayer->y() + dy * z / 7.4);
    }
}

// Jumps to the starting point, then pans to the star of the bridge that leaves the current pack,
// which has the pack's number.
void OWMap::correctForStarOnBridgePos(Point from) {
    if (!mLevel) return;
    const double s = scale();
    correctForLevelCoordinates(from);
    const int n = mLevel->packId;
    auto nodes = mLayout ? mLayout->document_element().child("bridges") : pugi::xml_node();
    // Counts the nodes from 1, so the bridge is matched by its position in the layout and not by
    // its id.
    int k = 0;
    for (auto b : nodes.children("bridge"))
        if (++k == n)  // the middle of the bridge's star and its hit circle
            correctForLevelCoordinates({(whole(b, "starX") + 50) * s, (whole(b, "starY") + 43.75) * s}, true);
}

// The sound and the lock on the settings button belong to the walk to a new level; for a level
// already seen the avatar walks silently.
void OWMap::onStartUserIconTween() {
    auto* levels = map::levelsResults();
    if (!mLevel || !levels || !levels->isFirstPlay(mLevel->packId, mLevel->levelId)) return;
    engine::media::OSoundManager::play("MoveToNewLevel");
    if (auto* b = button("btnOptions")) b->setTouchable(false);
}

// Handles the avatar's arrival at a level reached for the first time: effect, sound, marker and
// glow on, then after a pause the level itself. Clearing the first-play flag makes a second call
// do nothing.
void OWMap::onCompeateUserIconTween() {
    auto* levels = map::levelsResults();
    if (!mLevel || !levels || !levels->isFirstPlay(mLevel->packId, mLevel->levelId)) return;
    const double s = scale();
    const Point origin = getPackCoordinates(mLevel->packId);
    if (!mBlowParticles) {
        mBlowParticles =
            std::make_shared<particles::GameParticleSystem>(particles::GameParticleSystem::levelBlowParticleType);
        mParticlesLayer->addChild(mBlowParticles);
    }
    // The marker's x is in map pixels here, so the whole sum is divided by the scale. The particle
    // system is given layout units, as in chestGlow().
    const int ex = static_cast<int>((origin.x + mLevel->x()) / s + mLevel->prWidth() / 3);
    const int ey = static_cast<int>((origin.y + mLevel->y()) / s + mLevel->prHeight() / 2);
    if (auto effect = mBlowParticles->playParticle("sysLevelBlow", ex, ey, 1)) {
        effect->setName("sysLevelBlow_" + std::to_string(mEffects.size()));
        mEffects.emplace_back(effect->name(), effect);
    }
    engine::media::OSoundManager::play("UnlockNewLevel");
    levels->setIsFirstPlay(mLevel->packId, mLevel->levelId, false);
    auto* island = islandSprite(mLevel->packId);
    if (island) island->unflatten();
    mLevel->setStatus(1);
    if (mGlow) mGlow->setAlpha(1);
    if (mGlowIcon) mGlowIcon->setAlpha(1);
    if (island) island->flatten();
    std::weak_ptr<OWMap> weak = weakSelf();
    // The 1.5 s pause keeps input off while the effect plays. The map or its marker may be gone by
    // then, so both are checked again.
    mTimers.push_back(engine::core::OTimer::setTimeout(1500, [weak] {
        auto self = weak.lock();
        if (!self || self->isDisposed() || !self->mLevel) return;
        self->disableTouches(false);
        if (auto* i = info()) {
            i->setCurrentPack(self->mLevel->packId);
            i->setCurrentLevel(self->mLevel->levelId);
        }
        // Either the level's window opens first and calls back when the player starts, or the
        // level starts directly, depending on the platform setting.
        if (PlatformSpecific::getOpenPreLevelWND()) {
            if (auto* app = Kestrune::current()) {
                std::weak_ptr<OWMap> w = self;
                app->openWindow<OWLevel>(self->mLevel, engine::utils::Callback([w](const std::any& window) {
                                             if (auto map = w.lock()) map->onLevelPlayCallBack(window);
                                         }));
            }
            if (auto* b = self->button("btnOptions")) b->setTouchable(true);
        } else {
            self->onLevelPlayCallBack();
        }
    }));
}

// ---------------------------------------------------------------- frame step

void OWMap::advanceTime(double time) {
    // The step is limited before anything uses it. Scrolling then comes before the culling and the
    // tap test, so both work with the map's position of this frame.
    time = std::min(time, STEP_LIMIT);
    // Comes before the check for an active window, so the arrow keeps swinging while the tutorial
    // alert is in front of the map.
    if (mArrowTween) mArrowTween->advanceTime(time);
    if (!active() || !mScrollView || !mMapLayer) return;
    checkChestTime(time);
    const double x0 = mMapLayer->x(), y0 = mMapLayer->y(), z0 = mMapLayer->scaleX();
    mScrollView->advanceTime(time);
    const double zoom = mMapLayer->scaleX();
    // On a pure pan the clouds get 0.4 of the movement on top: a pan of 10 adds 4 to their layer,
    // so they seem to float above the map. Zooming also shifts the map's position, so that case is
    // left out.
    if (zoom == z0 && mCloudsLayer) {
        mCloudsLayer->setX(mCloudsLayer->x() + 0.4 * (mMapLayer->x() - x0));
        mCloudsLayer->setY(mCloudsLayer->y() + 0.4 * (mMapLayer->y() - y0));
    }
    animateClouds(time);
    followCulling();
    // Bridges are tested first, and a hit on one keeps the tap from also reaching a level beneath
    // it.
    if (mScrollView->tapEnabled()) {
        const Point p = mScrollView->singleTouchPoint();
        if (!checkBridgeTap(p)) checkLevelTap(p);
    }
    for (auto& [name, effect] : mEffects)
        if (effect) effect->advanceTime(time);
    // The walk waits until the friends are loaded and then skips one more frame, because the
    // counter is compared before it goes up.
    if (mUserIconTween && mFriendsLoaded) {
        if (mWalkSteps++ > 0) {
            auto tween = mUserIconTween;
            tween->advanceTime(time);
        }
    }
    // The completion callback resets mLifeTween while the tween is still running its own code. The
    // local pointer keeps the tween alive until advanceTime() returns; the walk and camera tweens
    // need the same.
    if (mLifeTween) {
        auto tween = mLifeTween;
        tween->advanceTime(time);
    }
    if (mCameraTween) {
        auto tween = mCameraTween;
        tween->advanceTime(time);
    }
}

// Tells both crop areas which part of the map is in view. It has to be called after any code that
// moves the map layer directly, as the tutorials do.
void OWMap::followCulling() {
    if (!mMapLayer) return;
    const auto& vp = engine::core::OApplication::viewPort();
    const double zoom = mMapLayer->scaleX();
    const double cx = -mMapLayer->x() - vp.globalX(), cy = -mMapLayer->y();
    if (mCrop) mCrop->moveTo(cx, cy - vp.globalY(), zoom);
    if (mCloudsCrop && mCloudsLayer)
        mCloudsCrop->moveTo(cx - mCloudsLayer->x() * zoom, cy - mCloudsLayer->y() * zoom, zoom);
    // Cloud opacity depends on the zoom alone, so it is worked out only when the zoom has changed.
    if (zoom != mLastCropZoom) {
        mLastCropZoom = zoom;
        if (mCloudsLayer) mCloudsLayer->setAlpha(rules::cloudsAlpha(zoom));
    }
}

// Adds up frame time and does its work only when a new whole second begins. Chests that are not
// reached, or already flagged ready, are skipped.
void OWMap::checkChestTime(double time) {
    mChestClock += time;
    const auto second = static_cast<std::int64_t>(std::floor(mChestClock));
    if (second == mChestSecond) return;
    mChestSecond = second;
    auto* levels = map::levelsResults();
    auto* i = info();
    if (!levels || !i) return;
    for (int p = 1; p <= Kestrune::numAvalaiblePacks; ++p) {
        if (!levels->isLevelDone(p, Synchronization::CHEST_SLOT) || levels->isFirstPlay(p, Synchronization::CHEST_SLOT))
            continue;
        // Seconds left, both sides rounded down. An opening time of 1000000 ms at second 940
        // leaves 60. At 0 the clock is still shown, and one second later the chest becomes ready.
        const auto r = static_cast<std::int64_t>(std::floor(i->getChestOpenTime(p) / 1000)) - second;
        auto clock = mChestClocks.find(p);
        if (r >= 0) {
            if (clock != mChestClocks.end()) clock->second->setText(rules::clockText(r));
            continue;
        }
        if (clock != mChestClocks.end()) clock->second->setText("");
        if (auto frame = mChestClockFrames.find(p); frame != mChestClockFrames.end()) frame->second->setVisible(false);
        // Position 5 within a pack is slot 6, the chest. As above, this counts on SLOTS markers in
        // each earlier pack.
        const int index = (p - 1) * SLOTS + 5;
        if (index < static_cast<int>(mLevels.size())) mLevels[index]->setChestStatus(false);
        levels->setIsFirstPlay(p, Synchronization::CHEST_SLOT, true);
    }
}

std::string OWMap::chestClockText(int pack) const {
    auto it = mChestClocks.find(pack);
    return it == mChestClocks.end() ? std::string() : it->second->text();
}

// ---------------------------------------------------------------- activation

void OWMap::setActive(bool value) {
    // Before init() and after dispose() there is no map to refresh, so only the base class is
    // told. On leaving, the scroll view drops its touches, so a drag does not go on when the map
    // returns.
    if (inited() && mMapLayer && !isDisposed()) {
        if (value)
            activate();
        else if (mScrollView)
            mScrollView->clearTouches();
    }
    OWindow::setActive(value);
}

// Brings the map up to date with what other windows changed: lives, coins, stars, messages,
// sign-in and opened bridges.
void OWMap::activate() {
    for (auto& d : mAnimatedDecor) d->play();
    if (mGlow) mGlow->play();
    // The chest clock runs only in advanceTime(), which stops short while the map is inactive, so
    // the time spent elsewhere is caught up here from the wall clock.
    mChestClock = nowMs() / 1000;
    auto* i = info();
    if (i) {
        if (livesNum) livesNum->setText(std::to_string(i->prLife()));
        if (coinsNum) coinsNum->setText(std::to_string(i->prCoin()));
    }
    if (starsNum) starsNum->setText(stars());
    changeMessageBtnState();
    if (i && Kestrune::life) {
        if (i->prLife() >= Kestrune::life->iLifeNum()) {
            if (timeTxt && timeTxt->alpha() != 0) {
                timeTxt->setAlpha(0);
                if (auto frame = getChildByName("ramka1")) frame->setVisible(false);
                Kestrune::life->removeTimeTxt();
            }
        } else {
            Kestrune::life->doTimeTxt(timeTxt.get(), livesNum.get());
        }
    }
    // The flag is cleared so that one sign-in causes one refresh. The rest is skipped, since
    // reInitMap() has already rebuilt the bridges from the stored states.
    if (Kestrune::loginToFB) {
        reInitMap();
        Kestrune::loginToFB = false;
        return;
    }
    // The arrow belongs to a tutorial alert; once the map is active again it is no longer needed.
    mArrowTween.reset();
    if (mArrow) mArrow->dispose();
    mArrow.reset();
    if (!mFriendsLoaded) turnOffElements(false);
    if (!i) return;
    // Compares the stored state with the drawn one, so a bridge opened in another window is opened
    // here once.
    for (const auto& b : mBridges)
        if (i->getGateStatus(b->bridgeID) == OBridge::STATUS_OPEN && b->bridgeStatus != OBridge::STATUS_OPEN)
            openBridge(*b);
}

// Records the next pack's first level as reached but not played, then makes its marker current and
// walks the avatar there. The first-play flag has to be set before initUserIcon(), because the
// arrival effect depends on it.
void OWMap::openBridge(OBridge& b) {
    auto* i = info();
    auto* levels = map::levelsResults();
    if (!i || !levels) return;
    mBridgesLayer->unflatten();
    b.setStatus(OBridge::STATUS_OPEN);
    b.deleteActiveStatus();
    mBridgesLayer->flatten();
    const int next = b.bridgeID + 1;
    i->setNextLevel(next, 1);
    levels->levelDone(next, 1, true, 0, false, data::LevelsResults::NO_TIME, false, 0, 0);
    levels->setIsFirstPlay(next, 1, true);
    // The first slot after bridge n comes after n full packs, so bridge 1 leads to mLevels[SLOTS],
    // counted from 0.
    const auto index = static_cast<std::size_t>(SLOTS * b.bridgeID);
    if (index >= mLevels.size()) return;
    mLevel = mLevels[index];
    auto* island = islandSprite(next);
    if (island) island->unflatten();
    mLevel->setStatus(1);
    if (island) island->flatten();
    const Point origin = getPackCoordinates(next);
    animateCurrentLevelEffect(origin.x + mLevel->x(), origin.y + mLevel->y());
    // Must be cleared before the walk, or the camera would pan back to the bridge instead of to
    // the new level.
    mStarOnBridge = false;
    initUserIcon(true);
}

// ---------------------------------------------------------------- tutorials

void OWMap::showArrow() {
    // Any earlier arrow is disposed first, so at most one is shown. The swing is driven by
    // advanceTime() and not by the juggler, and ends when activate() drops it.
    auto image = cloneImage("strelka");
    if (!image) return;
    if (mArrow) mArrow->dispose();
    mArrow = image;
    mArrow->setPrX(340);
    mArrow->setPrY(140);
    mArrow->setScaleY(-mArrow->scaleY());
    addChild(mArrow);
    const double baseY = mArrow->y();
    auto swing = std::make_shared<Tween>(mArrow, 0.8);
    swing->moveTo(mArrow->x(), baseY - 50 * scale());
    swing->setRepeatCount(0);
    swing->setReverse(true);
    mArrowTween = swing;
}

// Status 1 means the tutorial is due. It is set to 2 right away, so the alert does not come again.
// The last line runs in either case, because the settings button was locked during the build.
void OWMap::checkBonesGameTutorial() {
    auto* i = info();
    if (i && i->getBonesGameTutorialStatus() == 1) {
        if (auto* app = Kestrune::current())
            app->openWindow<OWAlerts>(OWAlerts::BONUSGAME_TUTORIAL, engine::utils::Callback([w = weakSelf()] {
                                          if (auto self = w.lock()) self->openTutorialBonusGame();
                                      }));
        i->setBonesGameTutorialStatus(2);
        const auto& vp = engine::core::OApplication::viewPort();
        const double s = scale();
        const Point origin = getPackCoordinates(1);
        const Point chest = getLevelCoordinates(1, Synchronization::CHEST_SLOT);
        mMapLayer->setX(-(origin.x + s * chest.x) + 310 * s - vp.globalX() / 2.0);
        mMapLayer->setY(-(origin.y + s * chest.y) + 2140 * s - vp.globalY());
        followCulling();
        showArrow();
    }
    if (auto* b = button("btnOptions")) b->setTouchable(true);
}

// Shown when initGates() has put out the first star, which set status 1. The camera is aimed at
// the first bridge in the layout, matching openTutorialStar(), which unlocks from bridge 1.
void OWMap::checkStarTutorial() {
    auto* i = info();
    if (i && i->getStarTutorialStatus() == 1 && !mBridges.empty()) {
        if (auto* app = Kestrune::current())
            app->openWindow<OWAlerts>(OWAlerts::STAR_TUTORIAL, engine::utils::Callback([w = weakSelf()] {
                                          if (auto self = w.lock()) self->openTutorialStar();
                                      }));
        i->setStarTutorialStatus(2);
        const auto& vp = engine::core::OApplication::viewPort();
        const double s = scale();
        auto node = mLayout ? mLayout->document_element().child("bridges").child("bridge") : pugi::xml_node();
        const double c = std::trunc(80 * s);
        const double sx = std::trunc(whole(node, "starX") * s + c), sy = std::trunc(whole(node, "starY") * s + 1.2 * c);
        const auto rect = PlatformSpecific::getScrollRect();
        const double u = rect.height / 2 - 300 * s;
        const double mw = mLevel ? mLevel->width() : 0, mh = mLevel ? mLevel->height() : 0;
        const double X = sx - mw / 2 - rect.width / 2, Y = sy - 1.5 * mh - u;
        const double z = mMapLayer->scaleX();
        mMapLayer->setX(-X * z - vp.globalX() / 2.0);
        mMapLayer->setY(-Y * z - vp.globalY());
        followCulling();
        showArrow();
    }
    if (auto* b = button("btnOptions")) b->setTouchable(true);
}

// Starts the chest game of pack 1 as a tap on its chest in slot 6 would. If that chest is not
// ready, only the current level is set and no game opens. Playing it makes the chest available
// again 24 hours later.
void OWMap::openTutorialBonusGame() {
    auto* i = info();
    auto* levels = map::levelsResults();
    if (!i || !levels) return;
    i->setCurrentGameType(1);
    i->setCurrentBonusLevel(6);
    i->setCurrentPack(1);
    i->setCurrentLevel(6);
    if (!levels->isFirstPlay(1, Synchronization::CHEST_SLOT)) return;
    levels->setIsFirstPlay(1, Synchronization::CHEST_SLOT, false);
    i->setChestOpenTime(1, nowMs() + DAY_MS);
    MinigameStatisticSend();
    if (auto* app = Kestrune::current()) app->openWindow<OWGameMatch3>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
    zoomOut();
}

void OWMap::openTutorialStar() {
    if (auto* app = Kestrune::current()) app->openWindow<OWUnlockPack>(1);
}

// ---------------------------------------------------------------- input

void OWMap::disableTouches(bool value) {
    // The flag keeps handlers from being attached twice, so repeated calls with the same value
    // change only the buttons. The settings button is not in the list, because its lock follows
    // the tutorials and the level start.
    if (value && mTouchesAttached) {
        removeEventListener(OTouchEvent::TOUCH_BEGIN, {this, &OWMap::onTouchBeginHandler});
        removeEventListener(OTouchEvent::TOUCH_MOVE, {this, &OWMap::onTouchMoveHandler});
        removeEventListener(OTouchEvent::TOUCH_END, {this, &OWMap::onTouchEndHandler});
        removeEventListener(engine::events::OWheelEvent::MOUSE_WHEEL, {this, &OWMap::onMouseWheel});
        mTouchesAttached = false;
    } else if (!value && !mTouchesAttached) {
        addEventListener(OTouchEvent::TOUCH_BEGIN, {this, &OWMap::onTouchBeginHandler});
        addEventListener(OTouchEvent::TOUCH_MOVE, {this, &OWMap::onTouchMoveHandler});
        addEventListener(OTouchEvent::TOUCH_END, {this, &OWMap::onTouchEndHandler});
        addEventListener(engine::events::OWheelEvent::MOUSE_WHEEL, {this, &OWMap::onMouseWheel});
        mTouchesAttached = true;
    }
    for (const char* name : {"btnPlusStars", "btnPlusLife", "btnMessage", "btnLeader"})
        if (auto* b = button(name)) b->setTouchable(!value);
}

// Returns a pointer owned by mHud, valid until dispose(). It is null for a button that was not
// built, so callers check it.
engine::display::OButton* OWMap::button(const std::string& name) const {
    for (const auto& b : mHud)
        if (b->name() == name) return b.get();
    return nullptr;
}

void OWMap::onTouchBeginHandler(OTouchEvent& event) {
    // A camera move would fight with a drag, so input waits for its end. A touch that begins on
    // one of these buttons is a tap on it and does not start a scroll.
    if (mCameraTween || !mScrollView) return;
    for (const char* name : {"btnLeader", "btnMessage", "btnOptions", "btnPlusLife"})
        if (auto* b = button(name); b && event.target() == b) return;
    mScrollView->touchBegin(event);
}

void OWMap::onTouchMoveHandler(OTouchEvent& event) {
    if (mCameraTween || !mScrollView) return;
    mScrollView->touchMove(event);
}

void OWMap::onTouchEndHandler(OTouchEvent& event) {
    if (mCameraTween || !mScrollView) return;
    mScrollView->touchEnd(event);
}

void OWMap::onMouseWheel(engine::events::OWheelEvent& event) {
    if (mCameraTween || !mScrollView) return;
    mScrollView->mouseWheel(event);
}

// The circles are listed in the order of mBridges, so the index found is the bridge's index. The
// map's offset is divided by the scale to match their layout units. A hit returns true even if
// that bridge cannot be opened now.
bool OWMap::checkBridgeTap(Point point) {
    std::vector<Circle> circles;
    for (const auto& b : mBridges) circles.push_back(b->circle);
    const double s = scale();
    auto hit = rules::pick(circles, point.x, point.y, mMapLayer->x() / s, mMapLayer->y() / s, mMapLayer->scaleX());
    if (!hit) return false;
    onGatesClicked(*mBridges[*hit]);
    return true;
}

void OWMap::checkLevelTap(Point point) {
    std::vector<Circle> circles;
    for (const auto& l : mLevels) circles.push_back(l->circle);
    const double s = scale();
    auto hit = rules::pick(circles, point.x, point.y, mMapLayer->x() / s, mMapLayer->y() / s, mMapLayer->scaleX());
    if (hit) onLevelTapped(mLevels[*hit]);
}

void OWMap::onGatesClicked(OBridge& b) {
    if (b.bridgeStatus != OBridge::STATUS_OPENABLE) return;
    if (auto* app = Kestrune::current()) app->openWindow<OWUnlockPack>(b.bridgeID);
}

// Ignores taps once a level is starting, on slots not reached and on markers that show a lock. An
// ordinary level opens its window; a chest starts its game or offers a paid replay.
void OWMap::onLevelTapped(const std::shared_ptr<OLevel>& marker) {
    auto* levels = map::levelsResults();
    auto* i = info();
    if (mLevelStartFlag || !levels || !i || !levels->isLevelDone(marker->packId, marker->levelId)) return;
    if (!marker->isBonusLevel && !data::LevelProgress::isPlayable(marker->packId, marker->levelId)) {
        engine::utils::Log::e("[OWMap] the level of pack " + std::to_string(marker->packId) + " slot " +
                              std::to_string(marker->levelId) + " did not load: it does not open");
        return;
    }
    // What the map draws and what a tap does agree.
    if (marker->showsLock()) return;
    std::uniform_int_distribution<int> coin(0, 1);
    engine::media::OSoundManager::play(coin(Kestrune::random()) ? "btn1" : "btn2");
    mLevel = marker;
    i->setCurrentPack(marker->packId);
    i->setCurrentLevel(marker->levelId);
    auto* app = Kestrune::current();
    if (!app) return;
    if (marker->isBonusLevel) {
        i->setCurrentGameType(1);
        i->setCurrentBonusLevel(marker->levelNumID);
        // A ready chest is used up first: its flag is cleared and the next opening set 24 hours
        // ahead, that is 86400000 ms, before the game opens. A chest still counting down leads to
        // the replay offer.
        if (levels->isFirstPlay(marker->packId, marker->levelId)) {
            disableTouches();
            levels->setIsFirstPlay(marker->packId, marker->levelId, false);
            i->setChestOpenTime(marker->packId, nowMs() + DAY_MS);
            startBonusGame();
        } else {
            std::weak_ptr<OWMap> weak = weakSelf();
            app->openWindow<OWAlerts>(OWAlerts::REPLAY_MATCH3, engine::utils::Callback([weak](const std::string& a) {
                                          if (auto self = weak.lock()) self->acceptedReplay(a);
                                      }),
                                      marker->packId);
        }
        return;
    }
    std::weak_ptr<OWMap> weak = weakSelf();
    app->openWindow<OWLevel>(marker, engine::utils::Callback([weak](const std::any& window) {
                                 if (auto self = weak.lock()) self->onLevelPlayCallBack(window);
                             }));
}

void OWMap::startBonusGame() {
    MinigameStatisticSend();
    if (auto* app = Kestrune::current()) app->openWindow<OWGameMatch3>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
    zoomOut();
}

// Any answer other than cancel accepts the replay, and its price is taken from the coins before
// the game starts. The chest's countdown is left as it is.
void OWMap::acceptedReplay(const std::string& answer) {
    if (answer == OWAlerts::ANSWER_CANCEL) return;
    auto* i = info();
    if (i) {
        const int cost = rules::integerPart(i->getMatch3ReplayParams().cost.c_str());
        i->setPrCoin(i->prCoin() - cost);
    }
    disableTouches();
    startBonusGame();
}

// The first-run event is sent once, guarded by its stored flag; the ordinary event goes out for
// each game.
void OWMap::MinigameStatisticSend() {
    using service::statistics::StatisticHelper;
    auto* i = info();
    if (i && i->getIsFirstRunMinigamePlay()) {
        StatisticHelper::firstRunMinigamePlay();
        i->setIsFirstRunMinigamePlay(false);
    }
    StatisticHelper::MinigamePlay(i ? i->currentPack() : 0);
}

void OWMap::onTap(OTouchEvent& event) {
    auto* app = Kestrune::current();
    if (!app) return;
    auto* target = event.target();
    // Compares the tapped object with the button found by name. A button that was not built gives
    // null and matches nothing.
    auto is = [&](const char* name) {
        auto* b = button(name);
        return b && target == b;
    };
    if (is("btnLeader")) {
        app->openWindow<OWLeaderboard>();
    } else if (is("btnMessage")) {
        app->openWindow<OWMessage>();
    } else if (is("btnPlusStars")) {
        app->openWindow<OWRequestGift>(OWRequestGift::starRequestType);
    } else if (is("btnOptions")) {
        app->openWindow<OWSettings>();
    } else if (is("btnPlusLife")) {
        app->openWindow<OWShop>(OWShop::TYPE_BUY_LIVES, true);
    }
}

// ---------------------------------------------------------------- level start

void OWMap::onLevelPlayCallBack(const std::any& window) {
    // Entered with the window to close, or with an empty value when the level starts without one.
    // If starting costs a life, it is taken here while the animation and the server exchange run
    // side by side; the one that finishes last calls startLevel().
    if (auto* b = button("btnOptions")) b->setTouchable(false);
    // any_cast matches the stored type exactly and does not convert to a base class, so each form
    // a window may arrive in is tried separately.
    if (auto* w = std::any_cast<std::shared_ptr<engine::gui::OWindow>>(&window); w && *w) (*w)->dispose();
    else if (auto* p = std::any_cast<engine::gui::OWindow*>(&window); p && *p) (*p)->dispose();
    else if (auto* l = std::any_cast<std::shared_ptr<OWLevel>>(&window); l && *l) (*l)->dispose();
    if (!PlatformSpecific::checkLifeTake()) {
        startLevel();
        return;
    }
    auto* i = info();
    if (!i || !mLevel) return;
    if (i->prLife() <= 0) {
        // No level starts: the settings stay in reach.
        if (auto* b = button("btnOptions")) b->setTouchable(true);
        if (auto* app = Kestrune::current()) app->openWindow<OWShop>(OWShop::TYPE_BUY_LIVES);
        return;
    }
    disableTouches();
    const Point origin = getPackCoordinates(mLevel->packId);
    const double z = mMapLayer->scaleX();
    // Turns the marker's place on the map into a place in the window: map position times zoom,
    // plus the map layer's offset. For an offset of -100, a position of 400 and zoom 0.5 that is
    // 100.
    animateLifeTake(mMapLayer->x() + (origin.x + mLevel->x()) * z, mMapLayer->y() + (origin.y + mLevel->y()) * z);

    using service::statistics::StatisticHelper;
    const int pack = i->currentPack(), slot = i->currentLevel();
    const int n = rules::shownNumber(pack, slot);
    const int solutions = i->prSolutions1() + i->prSolutions2() + i->prSolutions3() + i->prSolutions4();
    auto* levels = map::levelsResults();
    // A first start is recorded once and its flag cleared. Later starts raise the replay count,
    // which must happen before levelStart() reports it below.
    if (levels && levels->getIsFirstStart(pack, slot)) {
        StatisticHelper::firstLevelStart(n, i->prCoin(), i->prPrimeCoin(), i->getItemSpend("coins"),
                                         i->getItemSpend("gems"), i->getItemSpend("undo"), i->prUndoes(),
                                         i->getItemSpend("solutions"), solutions);
        i->setFirstStartLevelTime(n);
        levels->setIsFirstStart(pack, slot, false);
    } else if (levels) {
        i->setLevelReaplayCount(n);
        levels->setReplayNum(pack, slot, levels->getReplayNum(pack, slot) + 1);
    }
    StatisticHelper::levelStart(n, i->prCoin(), i->prPrimeCoin(), i->getItemSpend("coins"), i->getItemSpend("gems"),
                                i->getItemSpend("undo"), i->prUndoes(), i->getItemSpend("solutions"), solutions,
                                i->getLevelReplayCount(n));
    // The life is taken locally at once, so the counter and the refill timer are right without
    // waiting for the server.
    i->setPrLife(i->prLife() - 1);
    if (livesNum) livesNum->setText(std::to_string(i->prLife()));
    initLifesTimer();

    // A signed-in player's life is also spent on the server. A guest has nothing to wait for, so
    // the exchange counts as finished immediately.
    if (signedIn() && Kestrune::dataStack && Kestrune::social) {
        std::weak_ptr<OWMap> weak = weakSelf();
        auto* social = Kestrune::social.get();
        Kestrune::dataStack->addToStack(
            [social](const engine::utils::Callback& complete, const engine::utils::Callback& fail) {
                social->useEnergy(1, complete, fail);
            },
            "useEnergy", &net::data::ConnectionSettings::dataSyncConnectionWithoutBloker,
            engine::utils::Callback([weak] {
                if (auto self = weak.lock()) self->completeSpendLife();
            }),
            engine::utils::Callback([weak](const std::string& error) {
                if (auto self = weak.lock()) self->failSpendLife(error);
            }));
        if (!Kestrune::dataStack->checkExecute()) Kestrune::dataStack->execute();
    } else {
        roundTripFinished();
    }
}

// After the life is spent, the player's data is fetched again, so the level starts with the state
// the server holds. If the sign-in is gone by now, that step is left out.
void OWMap::completeSpendLife() {
    if (!(signedIn() && Kestrune::dataStack && Kestrune::social)) {
        roundTripFinished();
        return;
    }
    std::weak_ptr<OWMap> weak = weakSelf();
    auto* social = Kestrune::social.get();
    Kestrune::dataStack->addToStack(
        [social](const engine::utils::Callback& complete, const engine::utils::Callback& fail) {
            social->getMyInfo(complete, fail, false);
        },
        "getMyInfo", &net::data::ConnectionSettings::dataSyncConnectionWithoutBloker,
        engine::utils::Callback([weak] {
            if (auto self = weak.lock()) self->compleateMyGameInfo();
        }),
        engine::utils::Callback([weak](const std::string& error) {
            if (auto self = weak.lock()) self->failSpendLife(error);
        }));
    if (!Kestrune::dataStack->checkExecute()) Kestrune::dataStack->execute();
}

// A lost sign-in is treated like playing as a guest and the level may start. For another error
// nothing is done here.
void OWMap::failSpendLife(const std::string& error) {
    if (error == net::data::DataStackLoader::NO_LOGIN) roundTripFinished();
}

// The data must be read in before the round trip is reported, as that report may start the level.
void OWMap::compleateMyGameInfo() {
    Synchronization::readData();
    roundTripFinished();
}

// The level starts here only if the life animation is already over; otherwise
// onCompleateLifeTween() starts it. The flag makes a second report harmless.
void OWMap::roundTripFinished() {
    if (mRoundTripDone) return;
    mRoundTripDone = true;
    if (mLifeTweenDone) startLevel();
}

void OWMap::onCompleateLifeTween() {
    if (mLifeTweenDone) return;
    mLifeTweenDone = true;
    mLifeTween.reset();
    if (mLifeAnimation) mLifeAnimation->setVisible(false);
    if (mRoundTripDone) startLevel();
}

// Takes window coordinates and removes the viewport's offset from them. The heart rises by 50
// layout units while fading out.
void OWMap::animateLifeTake(double x, double y) {
    const auto& vp = engine::core::OApplication::viewPort();
    const double s = scale();
    mLifeAnimation = std::make_shared<OSpriteSilent>();
    mLifeAnimation->setX(x - vp.globalX());
    mLifeAnimation->setY(y - vp.globalY());
    if (auto heart = libraries::OLCommon::getElementByID("life")) {
        heart->setX(40 * s);
        mLifeAnimation->addChild(heart);
    }
    if (auto minus = made<OTextField>("livesRemove")) {
        minus->setText("- 1");
        minus->setFontSize(minus->fontSize() + 5 * s);
        minus->setPrX(10);
        minus->setPrY(10);
        mLifeAnimation->addChild(minus);
    }
    addChild(mLifeAnimation);
    // Has to be reset before the server step begins. For a guest that step finishes at once, and
    // with an old value of true the level would start before the animation has played.
    mLifeTweenDone = false;
    mLifeTween = std::make_shared<Tween>(mLifeAnimation, LIFE_TWEEN_TIME);
    mLifeTween->moveTo(mLifeAnimation->x(), mLifeAnimation->y() - 50 * s);
    mLifeTween->fadeTo(0);
    std::weak_ptr<OWMap> weak = weakSelf();
    mLifeTween->setOnComplete([weak] {
        if (auto self = weak.lock()) self->onCompleateLifeTween();
    });
}

// Can be reached from several paths, so the flag lets the first call through only; it also blocks
// further taps on levels. The no-lives event goes out if the life just taken was the last one.
void OWMap::startLevel() {
    if (mLevelStartFlag) return;
    auto* i = info();
    if (i && i->prLife() <= 0)
        service::statistics::StatisticHelper::noLivesEvent(rules::shownNumber(i->currentPack(), i->currentLevel()));
    if (i && mLevel) {
        i->setCurrentPack(mLevel->packId);
        i->setCurrentLevel(mLevel->levelId);
    }
    mLevelStartFlag = true;
    if (auto* app = Kestrune::current()) app->openWindow<OWGameMain>(Kestrune::WINDOW_PARAMS_SINGLETON_CLOUDS);
    zoomOut();
}

// Zooms towards the centre of the view, to half the present scale, while the next window opens.
void OWMap::zoomOut() {
    if (!mScrollView) return;
    const auto rect = PlatformSpecific::getScrollRect();
    mScrollView->scaleTo({rect.x + rect.width / 2, rect.y + rect.height / 2}, mMapLayer->scaleX() / 2, 1.3);
}

// With full lives there is nothing to count down, so the time and its frame are hidden. Otherwise
// the remaining time is worked out if no timer runs yet, and the text fields are handed over to be
// kept up to date.
void OWMap::initLifesTimer() {
    auto* i = info();
    auto& life = Kestrune::life;
    if (!i || !life) return;
    if (i->prLife() >= life->iLifeNum()) {
        if (timeTxt) timeTxt->setAlpha(0);
        for (const auto& c : children())
            if (c->name() == "ramka1") c->setVisible(false);
        return;
    }
    if (!life->timer()) life->updateLeftTime();
    life->doTimeTxt(timeTxt.get(), livesNum.get());
}

// ---------------------------------------------------------------- friends and visibility

int OWMap::visibleObjects() const {
    // Counts visible objects including containers. A hidden object ends the walk, so its children
    // do not count even if they are visible themselves.
    int count = 0;
    std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& d) {
        if (!d.visible()) return;
        ++count;
        if (auto* c = dynamic_cast<const platform::display::DisplayObjectContainer*>(&d))
            for (int k = 0; k < c->numChildren(); ++k) walk(*c->getChildAt(k));
    };
    if (mMapLayer) walk(*mMapLayer);
    return count;
}

void OWMap::dispose() {
    // Pending requests, the countdown text and the frame step are cut off first, so nothing calls
    // into the map while its parts are taken down. The base class comes last.
    if (Kestrune::dataStack) Kestrune::dataStack->resetStack();
    if (Kestrune::life) Kestrune::life->removeTimeTxt();
    if (auto* juggler = engine::core::OApplication::juggler())
        juggler->remove(std::dynamic_pointer_cast<engine::animation::IAnimatable>(shared_from_this()));
    for (auto id : mTimers) engine::core::OTimer::clear(id);
    mTimers.clear();
    for (auto& w : mWaves) w->dispose();
    mWaves.clear();
    for (auto& c : mClouds) c->dispose();
    mClouds.clear();
    if (mScrollView) mScrollView->dispose();
    mScrollView.reset();
    mCloudsCrop.reset();
    if (mCrop) mCrop->dispose();
    mCrop.reset();
    // Effects leave their parents before the particle systems they came from are disposed.
    for (auto& [name, effect] : mEffects)
        if (effect && effect->parent()) effect->parent()->removeChild(effect.get());
    mEffects.clear();
    if (mParticles) mParticles->dispose();
    if (mBlowParticles) mBlowParticles->dispose();
    mParticles.reset();
    mBlowParticles.reset();
    mArrowTween.reset();
    if (mArrow) mArrow->dispose();
    mArrow.reset();
    for (auto& b : mBridges) b->dispose();
    mBridges.clear();
    for (auto& l : mLevels) l->dispose();
    mLevels.clear();
    mLevel.reset();
    mUserIconTween.reset();
    mCameraTween.reset();
    mLifeTween.reset();
    disposeFriends();
    if (Kestrune::profileImages) Kestrune::profileImages->clearExtra();
    for (const auto& layer : {mDecorLayer, mBridgesLayer, mCurrentLevelLayer, mChestClocksLayer, mParticlesLayer,
                              mAvatarsLayer, mAvatarFramesLayer, mCloudsLayer})
        if (layer) layer->dispose();
    // The avatar is disposed while its pointer is still held; releasing the loader ends the map's
    // hold on a picture request that may still be running.
    if (mAvatar) mAvatar->dispose();
    mAvatar.reset();
    mAvatarPicture.reset();
    mAvatarLoader.reset();
    if (mMapLayer) mMapLayer->dispose();
    mMapLayer.reset();
    mIslands.clear();
    mCovers.clear();
    mChestClocks.clear();
    mChestClockFrames.clear();
    mAnimatedDecor.clear();
    mPathArt.clear();
    mHud.clear();
    mLayout.reset();
    OWindow::dispose();
}

}  // namespace game::windows
