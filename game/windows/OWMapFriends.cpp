// The map's friends: their avatars at their slots, the inbox button's count,
// the automatic inbox and the rate prompt.
#include "engine/core/OApplication.h"
#include "engine/core/OSupportSystem.h"
#include "engine/core/OTimer.h"
#include "engine/display/OButton.h"
#include "engine/display/OSprite.h"
#include "engine/social/OSocial.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLCommon.h"
#include "game/libraries/OLProfileImages.h"
#include "game/windows/OWMap.h"

#include "game/windows/OWMessage.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"

namespace game::windows {

using engine::display::OImage;
using engine::utils::Callback;
using net::data::ConnectionSettings;

namespace {
// Both constants are in design units and are multiplied by scale() where they are used. The side
// comes to 60.
constexpr double FRIEND_SIDE = 50 * 1.2;
constexpr double FRIEND_DX = 132;
// The name an icon carries in the avatars layer. completeLoadIcons() finds a placeholder again by
// this prefix plus the user id.
const std::string ICON_PREFIX = "friendIco_";
}  // namespace

// Either flag ends the step early, so a repeated call does nothing once friends are loaded or the
// step is marked complete. Without a social connection the step counts as complete with no friends
// shown.
void OWMap::startFriendsStep() {
    if (mFriendsStepComplete || mFriendsLoaded) return;
    if (!edition::SocialSpecific::checkSocialConnect()) {
        mFriendsStepComplete = true;
        return;
    }
    Kestrune::refreshMessagesAndFriends();
    changeMessageBtnState();
    compleateGetFriends();
}

// Each route leads to completeProfileImages(): at once when the picture library exists or when
// there is no login or queue to prepare it with, otherwise from the queued request's success or
// failure callback.
void OWMap::compleateGetFriends() {
    if (Kestrune::profileImages) {
        completeProfileImages();
        if (Kestrune::social && Kestrune::social->userFriends) {
            auto weak = weakSelf();
            // Friends are placed first and extra pictures arrive later, replacing placeholders.
            // The weak pointer keeps the request from prolonging the map's life, and isDisposed()
            // covers a map that is closed but still held elsewhere.
            Kestrune::profileImages->loadExtra(*Kestrune::social->userFriends, [weak] {
                if (auto self = weak.lock(); self && !self->isDisposed()) self->completeLoadIcons();
            });
        }
        return;
    }
    auto social = Kestrune::social;
    auto stack = Kestrune::dataStack;
    if (!social || !social->isInited() || !social->checkLogin(false) || !stack) {
        completeProfileImages();
        return;
    }
    auto weak = weakSelf();
    stack->addToStack([](const Callback& complete, const Callback& fail) { Kestrune::prepareProfileImages(complete, fail); },
                      "prepareProfileImages", &ConnectionSettings::mainConnection,
                      [weak] {
                          if (auto self = weak.lock(); self && !self->isDisposed()) self->completeProfileImages();
                      },
                      [weak](const std::string& error) {
                          if (auto self = weak.lock(); self && !self->isDisposed()) self->failProfileImages(error);
                      });
    if (!stack->checkExecute()) stack->execute();
}

// A failure drops the library, so initFriendsLevel() falls back to placeholders, and the flow
// still goes on to completeProfileImages().
void OWMap::failProfileImages(const std::string& errorType) {
    engine::utils::Log::w("Friends' pictures not prepared: " + errorType);
    if (Kestrune::profileImages) {
        Kestrune::disposeLib<libraries::OLProfileImages>();
        Kestrune::profileImages.reset();
    }
    completeProfileImages();
}

// Before the window is built there is nothing to place icons on, so only the step's completion is
// recorded. The mFriendsLoaded check keeps a second answer from scheduling the prompts again.
void OWMap::completeProfileImages() {
    if (mFriendsLoaded) return;
    if (mWindowBuilt) {
        loadFriends();
        return;
    }
    mFriendsStepComplete = true;
}

void OWMap::loadFriends() {
    turnOffElements(true);
    mFriendsLoaded = true;
    initFriendsLevel();
    auto weak = weakSelf();
    auto* info = data::OGameInfo::current();
    if (info && !info->getBlockShowRate())
        mTimers.push_back(engine::core::OTimer::setTimeout(300, [weak] {
            if (auto self = weak.lock(); self && !self->isDisposed()) self->checkRate();
        }));
    mTimers.push_back(engine::core::OTimer::setTimeout(300, [weak] {
        if (auto self = weak.lock(); self && !self->isDisposed()) self->checkShowMessageWindow();
    }));
}

// The argument is the visibility to set: true shows the map and closes the loading screen, while
// the default false just hides the map.
void OWMap::turnOffElements(bool on) {
    setVisible(on);
    if (on)
        if (auto* app = Kestrune::current()) app->closeLoading();
}

// Resetting the waiting list, rather than emptying it, makes a late completeLoadIcons() return at
// once.
void OWMap::disposeFriends() {
    for (auto& [key, icons] : mFriendsLevels)
        for (auto& icon : icons) icon.dispose();
    mFriendsLevels.clear();
    mWaitingIcons.reset();
}

void OWMap::initFriendsLevel() {
    auto social = Kestrune::social;
    if (!social || !social->userFriends || social->userFriends->empty() || !mAvatarsLayer || !mAvatarFramesLayer)
        return;
    disposeFriends();
    mWaitingIcons.emplace();
    const double s = scale();
    const std::string me = social->user && social->user->user_id ? *social->user->user_id : std::string();
    for (const auto& f : *social->userFriends) {
        // The player is left out too. Empty ids are rejected before the comparison, so an unknown
        // player id, held as an empty string, excludes nobody.
        if (!f || !f->appInstalled || !f->user_id || f->user_id->empty() || *f->user_id == me) continue;
        auto place = map::FriendPlace::read(f->public_data, Kestrune::numAvalaiblePacks);
        if (!place) continue;
        const std::string key = map::FriendPlace::key(place->pack, place->slot);
        // One avatar per slot: the first eligible friend in list order takes it, and later ones at
        // the same pack and slot are skipped.
        if (mFriendsLevels.count(key)) continue;
        if (!islandSprite(place->pack)) continue;
        const std::string& id = *f->user_id;
        std::shared_ptr<OImage> image = Kestrune::profileImages ? Kestrune::profileImages->getImage(id) : nullptr;
        // With no picture yet, a stock icon holds the place and the id is queued for
        // completeLoadIcons().
        if (!image) {
            image = libraries::OLCommon::getElement<OImage>("friendIco");
            if (!image) continue;
            mWaitingIcons->push_back(id);
        }
        image->setName(ICON_PREFIX + id);
        image->setVisible(true);
        image->setWidth(FRIEND_SIDE * s);
        image->setHeight(FRIEND_SIDE * s);
        const Point origin = getPackCoordinates(place->pack);
        const Point at = getLevelCoordinates(place->pack, place->slot);
        // The island origin is already in device pixels, so only the slot offset is scaled. With
        // origin 400, slot x 100 and scale 0.5, the icon lands at 400 + (100 + 132) * 0.5 = 516.
        image->setX(origin.x + (at.x + FRIEND_DX) * s);
        image->setY(origin.y + at.y * s);
        mAvatarsLayer->addChild(image);
        if (auto frame = libraries::OLCommon::getElement<OImage>("icoItemRamka")) {
            frame->setScaleX(frame->scaleX() * 1.2);
            frame->setScaleY(frame->scaleY() * 1.2);
            // Our frame art is larger than the avatar: it sits centred round it.
            frame->setX(image->x() - (frame->width() - image->width()) / 2);
            // A frame 80 high round a picture 60 high starts 10 above it.
            frame->setY(image->y() - (frame->height() - image->height()) / 2);
            frame->setVisible(true);
            mAvatarFramesLayer->addChild(frame);
        }
        mFriendsLevels[key].emplace_back(image, place->slot, place->pack);
        openFriendsLevels(place->pack, place->slot);
    }
    // Added after the friends' frames so that the player's own avatar is drawn over them.
    if (mAvatar) mAvatarFramesLayer->addChild(mAvatar);
}

// Swaps placeholders for pictures that have arrived. Ids still without a picture stay queued for
// the next call; ids whose placeholder has left the layer are dropped.
void OWMap::completeLoadIcons() {
    if (!mWaitingIcons || !Kestrune::profileImages || !mAvatarsLayer) return;
    std::vector<std::string> still;
    for (const auto& id : *mWaitingIcons) {
        auto placeholder = mAvatarsLayer->getChildByName(ICON_PREFIX + id);
        auto picture = placeholder ? Kestrune::profileImages->getImage(id) : nullptr;
        if (!picture) {
            if (placeholder) still.push_back(id);
            continue;
        }
        picture->setName(placeholder->name());
        picture->setVisible(true);
        picture->setX(placeholder->x());
        picture->setY(placeholder->y());
        picture->setWidth(placeholder->width());
        picture->setHeight(placeholder->height());
        // The picture goes in at the placeholder's index before the placeholder is removed, which
        // keeps the drawing order. The local shared pointer keeps the placeholder alive for the
        // comparison below.
        mAvatarsLayer->addChildAt(picture, mAvatarsLayer->getChildIndex(placeholder.get()));
        mAvatarsLayer->removeChild(placeholder.get(), true);
        // The records must point at the new picture, because disposeFriends() disposes icons
        // through them.
        for (auto& [key, icons] : mFriendsLevels)
            for (auto& icon : icons)
                if (icon.view == placeholder) icon.view = picture;
    }
    *mWaitingIcons = std::move(still);
}

void OWMap::changeMessageBtnState() {
    auto social = Kestrune::social;
    if (!social || !social->userMessages) return;
    int count = 0;
    // Entries with no data don't count: five messages, two of them with empty data, give 3.
    for (const auto& m : *social->userMessages)
        if (m && m->data && !m->data->empty()) ++count;
    // Stored before the button lookup, so checkShowMessageWindow() has the count even when there
    // is no inbox button.
    mMessageCount = count;
    auto* inbox = button("btnMessage");
    if (!inbox) return;
    if (auto no = inbox->getObjectByName("messageNo")) no->setVisible(count == 0);
    if (auto yes = inbox->getObjectByName("messageYes")) yes->setVisible(count > 0);
    if (auto num = std::dynamic_pointer_cast<engine::display::OTextField>(inbox->getObjectByName("messageNum")))
        num->setText(count > 0 ? std::to_string(count) : std::string());
}

void OWMap::checkShowMessageWindow() {
    if (mMessageCount <= 0 || !Kestrune::firstRunApp || mArrow) return;
    // Cleared only once the inbox is about to open, so a call that finds no messages or a showing
    // arrow leaves the chance for a later one.
    Kestrune::firstRunApp = false;
    if (auto* app = Kestrune::current()) app->openWindow<OWMessage>();
}

void OWMap::checkRate() {
    auto social = Kestrune::social;
    auto* info = data::OGameInfo::current();
    if (!social || !info) return;
    if (social->user) {
        if (auto n = map::FriendPlace::shownLevel(social->user->public_data)) {
            const int last = info->getLastRateLevel();
            // The first check only records the current level as the starting point and asks
            // nothing.
            if (info->getIsFirstCheck()) {
                info->setLastRateLevel(*n);
                info->setIsFirstCheck(false);
                return;
            }
            // Prompts come at multiples of five levels from the last recorded one, from level 10
            // up. With 12 recorded, level 15 gives 3 and is skipped, while 17 gives 5 and asks.
            // With 3 recorded, level 8 is still too low.
            if (*n >= 10 && *n != last && (*n - last) % 5 == 0) {
                auto weak = weakSelf();
                engine::core::OSupportSystem::showRateDialog([weak](int status) {
                    if (auto self = weak.lock()) self->callBackHandler(status);
                });
                // Recorded without waiting for the answer, so the same level doesn't prompt twice.
                info->setLastRateLevel(*n);
            }
        }
    }
    info->setIsFirstCheck(false);
}

// Status 0 or 1 sets the block that loadFriends() tests before scheduling checkRate(). Other
// values leave later prompts possible.
void OWMap::callBackHandler(int status) {
    if (status == 0 || status == 1)
        if (auto* info = data::OGameInfo::current()) info->setBlockShowRate(true);
}

}  // namespace game::windows
