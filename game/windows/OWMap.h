#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/animation/IAnimatable.h"
#include "engine/core/OTimer.h"
#include "engine/display/OFrameAnimation.h"
#include "engine/display/OImage.h"
#include "engine/display/OTextField.h"
#include "engine/gui/OWindow.h"
#include "engine/gui/Resourse.h"
#include "engine/utils/Callback.h"
#include "game/map/OFriendIcon.h"
#include "platform/display/Point.h"

namespace engine::animation {
class Tween;
}
namespace engine::display {
class OButton;
}
namespace engine::events {
class OTouchEvent;
class OWheelEvent;
}  // namespace engine::events
namespace engine::utils::crop {
class Crop;
}
namespace engine::utils::scrollview {
class ScrollView;
}
namespace game::map {
class OBridge;
class OCloud;
class OLevel;
class OWave;
}  // namespace game::map
namespace game::objects {
class OSpriteSilent;
}
namespace game::particles {
class GameParticleSystem;
}
namespace platform::particles {
class ParticleSystem;
}

namespace game::windows {

// The level map: islands in a sea, one per pack, with a marker per slot,
// bridges between the islands, cloud covers over packs not yet reached and
// drifting clouds, panned and zoomed by a scroll view and culled by zones.
// A head-up display shows lives and stars. Taps pick markers and bridges by
// their hit circles; a level starts when its life animation and the round
// trip through the request queue are both over.
class OWMap : public engine::gui::OWindow, public engine::animation::IAnimatable {
    O_CLASS(game::windows, OWMap)
public:
    using Point = platform::display::Point;
    using Sprite = std::shared_ptr<engine::display::OSprite>;

    static inline const std::string LAYOUT_RESOURCE_ID = "levelsKoord.xml";
    static constexpr double MIN_ZOOM = 0.4;
    static constexpr double MAX_ZOOM = 0.9;
    static constexpr int SLOTS = 11;
    static constexpr double LIFE_TWEEN_TIME = 0.8;
    static constexpr double WALK_TIME = 1.3;
    static constexpr double WALK_DELAY = 0.5;
    // Design units the head-up display takes at the top and at the bottom of the screen.
    static constexpr double HUD_TOP = 170;
    static constexpr double HUD_BOTTOM = 112;

    explicit OWMap(bool aStartAutoTween = true);
    ~OWMap() override;
    static std::shared_ptr<engine::gui::OWindow> make(const engine::utils::Args& args);

    void init() override;
    void advanceTime(double time) override;
    void setActive(bool value) override;
    void onTap(engine::events::OTouchEvent& event) override;
    void dispose() override;

    // The level-start pop-up hands itself back through this (or nothing).
    void onLevelPlayCallBack(const std::any& window = {});
    // The answer of the "replay match3" alert.
    void acceptedReplay(const std::string& answer = {});
    void disableTouches(bool value = true);
    void zoomOut();
    void initLifesTimer();
    void openFriendsLevels(int pack, int slot);
    void unlockIslandFromCloud(int pack);
    void animateCurrentLevelEffect(double x, double y);
    void removeChestParticle();
    // Rebuilds what depends on the progress, after a sign-in made while the map was open.
    void reInitMap();

    // What the map shows, for its owner and tests.
    const std::vector<std::shared_ptr<map::OLevel>>& levels() const { return mLevels; }
    const std::vector<std::shared_ptr<map::OBridge>>& bridges() const { return mBridges; }
    map::OLevel* currentMarker() const { return mLevel.get(); }
    engine::display::OSprite* mapLayer() const { return mMapLayer.get(); }
    engine::display::OSprite* cloudsLayer() const { return mCloudsLayer.get(); }
    engine::display::OSprite* coversLayer() const { return mCoversLayer.get(); }
    engine::display::OSprite* islandSprite(int pack) const;
    engine::display::OSprite* cover(int pack) const;
    engine::utils::scrollview::ScrollView* scrollView() const { return mScrollView.get(); }
    engine::display::OSprite* lifeAnimation() const { return mLifeAnimation.get(); }
    engine::display::OSprite* avatar() const { return mAvatar.get(); }
    platform::display::DisplayObject* avatarPicture() const { return mAvatarPicture.get(); }
    const std::vector<std::shared_ptr<map::OCloud>>& clouds() const { return mClouds; }
    // Island origin in device pixels.
    Point getPackCoordinates(int pack) const;
    // A slot's position in its island, design units.
    Point getLevelCoordinates(int pack, int slot) const;
    Point contentSize() const { return mContentSize; }
    bool touchesAttached() const { return mTouchesAttached; }
    bool levelStarting() const { return mLevelStartFlag; }
    bool cameraMoving() const { return mCameraTween != nullptr; }
    bool avatarWalking() const { return mUserIconTween != nullptr; }
    bool friendsLoaded() const { return mFriendsLoaded; }
    // Friends' avatars by slot key pack + "_" + slot.
    const std::map<std::string, std::vector<map::OFriendIcon>>& friendsLevels() const { return mFriendsLevels; }
    int messageCount() const { return mMessageCount; }
    // Display objects in the map layer's tree that would be drawn.
    int visibleObjects() const;
    engine::display::OButton* button(const std::string& name) const;
    std::string chestClockText(int pack) const;

    template <class T>
    using Res = engine::gui::Resourse<T>;
    using StaticOf = engine::gui::ResourseField::StaticOf;
    Res<engine::display::OImage> bg{this, "bg"};
    Res<engine::display::OFrameAnimation> sunEffect{this, "sunEffect"};
    Res<engine::display::OFrameAnimation> bridge{this, "bridge"};
    Res<engine::display::OImage> strelka{this, "strelka"};
    Res<engine::display::OImage> wave{this, "wave"};
    Res<engine::display::OImage> cloud{this, "cloud"};
    Res<engine::display::OImage> cloudShadow{this, "cloudShadow"};
    Res<engine::display::OImage> decor_island{this, "decor_island"};
    Res<engine::display::OTextField> livesNum{this, "livesNum"};
    Res<engine::display::OTextField> starsNum{this, "starsNum"};
    Res<engine::display::OTextField> timeTxt{this, "timeIs"};
    Res<engine::display::OTextField> coinsNum{this, "coinsNum"};
    static inline Res<engine::display::OImage> particleCircleYellow{StaticOf{"game::windows::OWMap"},
                                                                    "particleCircleYellow", "circleYellow"};
    static inline Res<engine::display::OImage> particleStarParticle{StaticOf{"game::windows::OWMap"},
                                                                    "particleStarParticle", "starParticle"};

private:
    // Building.
    void initMap();
    void initHud();
    void correctIslandsForNumPacks();
    void initPath(pugi::xml_node paths, engine::display::OSprite& island, int pack);
    void initDecor(pugi::xml_node decors, engine::display::OSprite& container, double dx, double dy, bool common);
    void initLevels(int pack, pugi::xml_node levels, engine::display::OSprite& island, bool reinit = false);
    void chestGlow(map::OLevel& marker, int pack, Point origin, Point at);
    void initGates(engine::display::OSprite& container);
    void initWaves(engine::display::OSprite& container);
    void initCloudsForIsland(engine::display::OSprite& container);
    void initClouds(engine::display::OSprite& container, double width, double height);
    void animateClouds(double time);
    void settleChest(int pack, int slot, Point slotPoint, bool reinit = false);
    void findCurrent(map::OLevel& marker, engine::display::OSprite& island, int pack, int slot, int slotCount);
    // A bridge open with no slot open behind it (a run ended in between) opens that slot.
    void openPacksBehindOpenBridges();
    // Progress that fits no rule of the search still has a current marker: the furthest open slot.
    void ensureCurrentMarker();
    void finishBuild();
    pugi::xml_node islandNode(int pack) const;
    pugi::xml_node levelNode(int pack, int slot) const;

    // The avatar and the camera.
    void initUserIcon(bool forReinit = false);
    void setAvatarPicture(std::shared_ptr<engine::display::OImage> picture);
    // Where the avatar stands by a marker: beside it, clear of its number and of the markers around it.
    Point avatarPlace(const map::OLevel& marker) const;
    // Brings a point of the map (device pixels at zoom 1) to the middle of the view the head-up
    // display leaves free, within the map's borders.
    void correctForLevelCoordinates(Point at, bool forTween = false);
    void correctForStarOnBridgePos(Point from);
    void onStartUserIconTween();
    void onCompeateUserIconTween();
    void checkChestTime(double time);
    void checkBonesGameTutorial();
    void checkStarTutorial();
    void openTutorialBonusGame();
    void openTutorialStar();
    void showArrow();
    void followCulling();
    void openBridge(map::OBridge& bridge);
    void activate();

    // Input and the level start.
    void onTouchBeginHandler(engine::events::OTouchEvent& event);
    void onTouchMoveHandler(engine::events::OTouchEvent& event);
    void onTouchEndHandler(engine::events::OTouchEvent& event);
    void onMouseWheel(engine::events::OWheelEvent& event);
    bool checkBridgeTap(Point point);
    void checkLevelTap(Point point);
    void onGatesClicked(map::OBridge& bridge);
    void onLevelTapped(const std::shared_ptr<map::OLevel>& marker);
    void startBonusGame();
    void MinigameStatisticSend();
    void animateLifeTake(double x, double y);
    void onCompleateLifeTween();
    void completeSpendLife();
    void failSpendLife(const std::string& error);
    void compleateMyGameInfo();
    void roundTripFinished();
    void startLevel();
    void turnOffElements(bool on = false);
    void loadFriends();
    // Friends on the map.
    void startFriendsStep();
    void compleateGetFriends();
    void completeProfileImages();
    void failProfileImages(const std::string& errorType);
    void initFriendsLevel();
    void disposeFriends();
    void completeLoadIcons();
    void changeMessageBtnState();
    void checkShowMessageWindow();
    void checkRate();
    void callBackHandler(int status);

    template <class T>
    std::shared_ptr<T> template_(const std::string& id) const;
    template <class T>
    std::shared_ptr<T> made(const std::string& id);
    std::shared_ptr<engine::display::OImage> cloneImage(const std::string& id) const;
    std::weak_ptr<OWMap> weakSelf();
    double scale() const;

    bool mStartAutoTween;
    std::shared_ptr<pugi::xml_document> mLayout;
    double mChestClock = 0;
    std::int64_t mChestSecond = -1;

    Sprite mMapLayer, mIslandsLayer, mDecorLayer, mBridgesLayer, mAnimationLayer, mCurrentLevelLayer,
        mChestClocksLayer, mLevelNumbersLayer, mParticlesLayer, mCoversLayer, mAvatarsLayer, mAvatarFramesLayer,
        mCloudsLayer;
    std::shared_ptr<engine::display::OFrameAnimation> mGlow;
    std::shared_ptr<engine::display::OFrameAnimation> mGlowIcon;
    std::vector<std::shared_ptr<map::OLevel>> mLevels;
    std::vector<std::shared_ptr<map::OBridge>> mBridges;
    std::map<int, Sprite> mIslands;
    std::map<int, Point> mIslandOrigins;
    std::map<std::string, Sprite> mCovers;
    std::map<int, std::shared_ptr<engine::display::OTextField>> mChestClocks;
    std::map<int, std::shared_ptr<platform::display::DisplayObject>> mChestClockFrames;
    std::shared_ptr<particles::GameParticleSystem> mParticles;
    std::shared_ptr<particles::GameParticleSystem> mBlowParticles;
    std::vector<std::pair<std::string, std::shared_ptr<platform::particles::ParticleSystem>>> mEffects;
    std::vector<std::shared_ptr<map::OCloud>> mClouds;
    std::vector<std::shared_ptr<map::OWave>> mWaves;
    std::vector<std::shared_ptr<engine::display::OFrameAnimation>> mAnimatedDecor;
    std::map<std::string, std::shared_ptr<engine::display::OImage>> mPathArt;
    int mPlayerPack = 1;
    int mLevelElements = 0;
    int mChestOfIsland = -1;
    Point mContentSize;
    std::unique_ptr<engine::utils::scrollview::ScrollView> mScrollView;
    std::unique_ptr<engine::utils::crop::Crop> mCrop, mCloudsCrop;
    double mLastCropZoom = -1;

    std::shared_ptr<map::OLevel> mLevel;
    bool mLevelFound = false;
    bool mStarOnBridge = false;
    Sprite mAvatar;
    std::shared_ptr<platform::display::DisplayObject> mAvatarPicture;
    std::shared_ptr<void> mAvatarLoader;
    std::shared_ptr<engine::animation::Tween> mUserIconTween;
    int mWalkSteps = 0;
    std::shared_ptr<engine::animation::Tween> mCameraTween;
    std::shared_ptr<engine::display::OImage> mArrow;
    std::shared_ptr<engine::animation::Tween> mArrowTween;

    std::vector<std::shared_ptr<engine::display::OButton>> mHud;
    bool mTouchesAttached = false;
    bool mLevelStartFlag = false;
    bool mLifeTweenDone = false;
    bool mRoundTripDone = false;
    Sprite mLifeAnimation;
    std::shared_ptr<engine::animation::Tween> mLifeTween;
    bool mFriendsLoaded = false;
    bool mFriendsStepComplete = false;
    bool mWindowBuilt = false;
    std::map<std::string, std::vector<map::OFriendIcon>> mFriendsLevels;
    std::optional<std::vector<std::string>> mWaitingIcons;
    int mMessageCount = 0;
    std::vector<engine::core::OTimer::TimerId> mTimers;
};

}  // namespace game::windows
