// Signing in to the social network: the shared chain of requests, the merge
// of what it brought, and the undoing of a half-done sign-in.
#include <chrono>
#include <cmath>

#include "engine/social/OSocial.h"
#include "engine/social/OSocialGameInfo.h"
#include "engine/social/OSocialMe.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/Synchronization.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"
#include "game/libraries/OLProfileImages.h"
#include "game/objects/OLife.h"
#include "game/windows/OWMap.h"
#include "game/windows/OWMessage.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"

namespace game {

using edition::SocialSpecific;
using engine::utils::Log;
using net::data::ConnectionSettings;
using net::data::DataStackLoader;

namespace {

std::int64_t unixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Calls execute only when checkExecute reports false, so it can follow any added request.
void startQueue() {
    if (Kestrune::dataStack && !Kestrune::dataStack->checkExecute()) Kestrune::dataStack->execute();
}

// A request of the social client as the queue runs it.
template <class M>
DataStackLoader::RequestFunction socialRequest(M method) {
    // The client is looked up when the request runs, not when it is queued, so a client set in
    // between is the one used.
    return [method](const engine::utils::Callback& complete, const engine::utils::Callback& fail) {
        if (auto& social = Kestrune::social) (social.get()->*method)(complete, fail);
    };
}

// Two flags of the same name, held by different classes, are checked along with mMergedUnsent,
// which readData sets when the merged gems or stars differ from the network's. One set flag is
// enough to send the local data back.
bool localProgressAhead() {
    return Kestrune::mIsNeedToUpdateDataToFacebook || Synchronization::mIsNeedToUpdateDataToFacebook ||
           Synchronization::mMergedUnsent;
}

void clearLocalProgressAhead() {
    Kestrune::mIsNeedToUpdateDataToFacebook = false;
    Synchronization::mIsNeedToUpdateDataToFacebook = false;
    Synchronization::mMergedUnsent = false;
}

}  // namespace

// Queues the whole sign-in in order: login, game info, own profile, friends, messages, profile
// images. The two callbacks wait in members because the chain can end in several handlers:
// finishLoginStack reports success, while a failed login or the logout in clearSyncData reports
// failure.
void Kestrune::initLoginStack(Callback callbackCompleate, Callback failCallback) {
    mCompleateCallback = std::move(callbackCompleate);
    mFailCallback = std::move(failCallback);
    if (!dataStack) {
        // Moved to a local and the members emptied before the call, so a handler that starts a new
        // sign-in can store its own callbacks without having them wiped afterwards.
        Callback fail = std::move(mFailCallback);
        mCompleateCallback = {};
        if (fail) fail({std::any(DataStackLoader::NO_LOGIN)});
        return;
    }
    const ConnectionSettings& other = SocialSpecific::optOtherLoginConnectionSettings();
    // shared_from_this needs this object to be owned by a shared_ptr. The handlers hold a weak
    // pointer, so queued requests do not keep the game object alive, and steps that need it are
    // skipped once it is gone.
    std::weak_ptr<Kestrune> weak = std::static_pointer_cast<Kestrune>(shared_from_this());
    auto withSelf = [weak](auto fn) {
        return [weak, fn](const std::string& errorId) {
            if (auto self = weak.lock()) fn(*self, errorId);
        };
    };
    auto clear = withSelf([](Kestrune& self, const std::string&) { self.clearSyncData(); });
    auto logOnly = [](const char* line) { return [line] { Log::d(line); }; };

    dataStack->addToStack(
        socialRequest(&engine::social::OSocial::login), "login", &ConnectionSettings::loginConnection,
        [] {
            Log::d("Complete login at common login stack");
            SocialSpecific::completeLoginStats();
        },
        withSelf([](Kestrune& self, const std::string& errorId) {
            // A failed login can still end as a success: when developerSignIn returns true, the
            // chain finishes normally and the try count stays as it was.
            if (developerSignIn(errorId)) {
                self.finishLoginStack();
                return;
            }
            Callback fail = std::move(self.mFailCallback);
            self.mCompleateCallback = {};
            if (fail) fail({std::any(errorId)});
            if (info) info->setItemTryCount(info->getItemTryCount() + 1);
        }));
    dataStack->addToStack(socialRequest(&engine::social::OSocial::getGameInfo), "getGameInfo", &other,
                          logOnly("Complete getGameInfo at common login stack"), clear);
    dataStack->addToStack(
        [](const Callback& complete, const Callback& fail) {
            if (social) social->getMyInfo(complete, fail);
        },
        "getMyInfo", &other, logOnly("Complete getMyInfo at common login stack"), clear);
    dataStack->addToStack(socialRequest(&engine::social::OSocial::getFriendsInfo), "getFriendsInfo", &other,
                          logOnly("Complete getFriendsInfo at common login stack"), clear);
    dataStack->addToStack(socialRequest(&engine::social::OSocial::loadMessages), "loadMessages", &other,
                          logOnly("Complete loadMessages at common login stack"), clear);
    dataStack->addToStack([](const Callback& complete, const Callback& fail) { prepareProfileImages(complete, fail); },
                          "prepareProfileImages", &other,
                          [weak] {
                              auto self = weak.lock();
                              if (!self) return;
                              auto finish = [weak] {
                                  if (auto s = weak.lock()) s->finishLoginStack();
                              };
                              // The network's copy is merged first, so that what goes back
                              // carries the changes of both sides.
                              Synchronization::readData(true);
                              if (!localProgressAhead() || !dataStack) {
                                  finish();
                                  return;
                              }
                              // Read after the merge, so it includes slots won on another device.
                              // Pack 2 with code 3 gives "2_3".
                              const Point local = Synchronization::getLocalLevelandPack();
                              const std::string publicData = std::to_string(static_cast<int>(local.x)) + "_" +
                                                             std::to_string(static_cast<int>(local.y));
                              const std::int64_t now = unixSeconds();
                              const std::string privateData = Synchronization::getPrivateData(publicData, now);
                              // The same time goes into the private text and the local sync date,
                              // so a later readData(false) does not take this write for a newer
                              // copy.
                              if (info) info->setLastSyncDate(now);
                              // One more request joins the chain here, so finish has to wait for
                              // its answer and the completion callback runs after the write.
                              dataStack->addToStack(
                                  Synchronization::updateMeRequest(0, publicData, privateData), "updateMe",
                                  &SocialSpecific::optOtherLoginConnectionSettings(),
                                  [finish] {
                                      Log::d("success update me");
                                      clearLocalProgressAhead();
                                      finish();
                                  },
                                  [weak](const std::string&) {
                                      clearLocalProgressAhead();
                                      if (auto s = weak.lock()) s->clearSyncData();
                                  });
                              startQueue();
                          },
                          clear);

    SocialSpecific::tryLoginStats();
    startQueue();
}

// Applies the loaded data before it settles gifts and looks at the windows, and calls the
// completion callback last, so that callback sees the finished state. The fail callback is emptied
// first, so this sign-in can no longer report a failure.
void Kestrune::finishLoginStack() {
    syncAllData();
    if (social && social->userMessages) windows::OWMessage::settleGifts(*social->userMessages);
    checkFBFlag();
    Callback done = std::move(mCompleateCallback);
    mFailCallback = {};
    if (done) done();
}

// Ends in one of three ways: a missing library is created from the friend list and handed the
// callback, an initialised one completes at once, and one still loading leaves the callback in
// currentLibCallcack. clearSyncData drops the library, so the next sign-in builds it from the new
// friends.
void Kestrune::prepareProfileImages(Callback callBackComplete, Callback) {
    if (!profileImages) {
        engine::social::OSocial::FriendList friends;
        if (social && social->userFriends) friends = *social->userFriends;
        createLib<libraries::OLProfileImages>({}, Args{std::any(friends), std::any(callBackComplete)});
        if (auto* lib = getLib<libraries::OLProfileImages>())
            profileImages = std::static_pointer_cast<libraries::OLProfileImages>(lib->shared_from_this());
        return;
    }
    if (profileImages->inited()) {
        callBackComplete();
        return;
    }
    currentLibCallcack = std::move(callBackComplete);
}

void Kestrune::syncAllData() {
    SocialSpecific::resetScore();
    if (social && social->gameInfo && life) {
        // A value the network did not give (-1) leaves the local setting.
        const auto& game = *social->gameInfo;
        // The interval is divided by 60 before it is set: 1800 becomes 30. Zero is skipped here as
        // well as -1.
        if (game.heart_regen_interval > 0) life->setUpdateTime(static_cast<std::int32_t>(game.heart_regen_interval / 60));
        if (game.rechargeable_heart > 0) life->setILifeNum(static_cast<std::int32_t>(game.rechargeable_heart));
    }
    if (social && social->user) {
        const auto& me = *social->user;
        // Zero hearts is a real state of the player, so only -1 means that no value came.
        if (me.heart != -1 && info) info->setPrLife(static_cast<std::int32_t>(me.heart));
        if (me.heart_regen_starts_at != -1 && life) life->setNextTimeLife(me.heart_regen_starts_at);
    }
    Synchronization::readData(true);
}

// Undoes a sign-in that failed after the login step: drops the profile, friends, messages and
// image library, resets the queue, then logs out if checkSocialConnect still reports a connection.
// The logout is added after resetStack, so the reset cannot take it away.
void Kestrune::clearSyncData() {
    if (social) {
        social->user.reset();
        if (social->userFriends) social->userFriends->clear();
        social->userFriends.reset();
        if (social->userMessages) social->userMessages->clear();
        social->userMessages.reset();
    }
    if (getLib<libraries::OLProfileImages>()) disposeLib<libraries::OLProfileImages>();
    profileImages.reset();
    if (dataStack) dataStack->resetStack();
    if (!dataStack || !SocialSpecific::checkSocialConnect()) return;
    std::weak_ptr<Kestrune> weak = std::static_pointer_cast<Kestrune>(shared_from_this());
    // Both answers to the logout end the same way: the sign-in has failed either way, so the fail
    // callback runs, without an error id.
    auto report = [weak](const char* line) {
        return [weak, line] {
            Log::d(line);
            auto self = weak.lock();
            if (!self) return;
            Callback fail = std::move(self->mFailCallback);
            self->mCompleateCallback = {};
            if (fail) fail();
        };
    };
    dataStack->addToStack(socialRequest(&engine::social::OSocial::logout), "logout", &ConnectionSettings::mainConnection,
                          report("complete logout for reset login"), report("fail logout for reset login"));
    startQueue();
}

// Sets loginToFB when a map window stands anywhere in the layer. It does not set the flag back to
// false.
void Kestrune::checkFBFlag() {
    if (!layerWindow()) return;
    for (const auto& w : windowsInLayer())
        if (dynamic_cast<windows::OWMap*>(w.get())) {
            loginToFB = true;
            return;
        }
}

// Runs op on the background queue, apart from the sign-in chain and its resets. The client is
// checked when the request runs; if there is none, fail gets NO_LOGIN, so the request is still
// answered.
void Kestrune::queueBackground(std::function<void(engine::social::OSocial&, const Callback&, const Callback&)> op,
                               const std::string& name) {
    auto bg = bgDataStack;
    if (!bg) return;
    bg->addBgSyncToStack(
        [op = std::move(op)](const Callback& complete, const Callback& fail) {
            if (social)
                op(*social, complete, fail);
            else if (fail)
                fail({std::string(net::data::DataStackLoader::NO_LOGIN)});
        },
        name, &net::data::ConnectionSettings::backgroundSyncConnection);
    if (!bg->checkExecute()) bg->execute();
}

// Adds two separate requests, messages first. No completion handler is passed, so the caller is
// not told when the lists are fresh.
void Kestrune::refreshMessagesAndFriends() {
    queueBackground([](engine::social::OSocial& s, const Callback& done, const Callback& fail) { s.loadMessages(done, fail); },
                    "loadMessages");
    queueBackground(
        [](engine::social::OSocial& s, const Callback& done, const Callback& fail) { s.getFriendsInfo(done, fail); },
        "getFriendsInfo");
}

}  // namespace game
