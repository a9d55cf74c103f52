/*
 * Sits between the game and the social network, with all its state in statics of this class and of
 * Kestrune. startUp fills the settings and builds the small XML document that xmlConfigNode reads,
 * so it has to run before that node is used. Invitations and achievement reports first pass local
 * checks, then go as requests onto the shared Kestrune::dataStack, whose callbacks bring the
 * result back later. A gift request is decided on the spot from the friend list, and refusals open
 * an alert window instead of calling back.
 */
#include "game/edition/SocialSpecific.h"

#include <memory>
#include <chrono>
#include <ctime>

#include "engine/core/OGameService.h"
#include "engine/errors/OError.h"
#include "engine/localize/OLocalizer.h"
#include "engine/localize/OText.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/data/OGameInfo.h"
#include "game/edition/PlatformSpecific.h"
#include "game/windows/OWAlerts.h"
#include "engine/social/OSocial.h"
#include "engine/social/OSocialFriend.h"
#include "net/data/DataStackLoader.h"
#include "service/splits/OSplitSystem.h"
#include "service/statistics/StatisticHelper.h"

namespace game::edition {

namespace {
// One achievement report waits on the queue at a time; others go to the game service only.

double nowMs() {
    using namespace std::chrono;
    // Wall-clock time is needed here, since the value is stored and later compared by calendar
    // day; a steady clock has no date.
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Without a running application no window opens and the callback is dropped unheard.
void openAlert(const std::string& type, engine::utils::Callback callback = {}, int packID = 0) {
    if (auto* app = Kestrune::current()) app->openWindow<windows::OWAlerts>(type, callback, packID);
}
}  // namespace

SocialSpecific::SocialSpecific() { throw engine::OError("Abstract class error"); }

pugi::xml_document& SocialSpecific::configDocument() {
    // Built on the first call, so it does not depend on the order in which statics of other units
    // are set up.
    static pugi::xml_document doc;
    return doc;
}

// Gives a null node until startUp has added the root element.
pugi::xml_node SocialSpecific::xmlConfigNode() { return configDocument().document_element(); }

void SocialSpecific::startUp() {
    CLIENT_ID = "kestrune-facebook-app";
    CLIENT_SECRET.clear();
    STAT_SERVER_URL.clear();
    strSocialName = "strFacebook";
    strLeaderboard = "strLeaderboard";
    // No address is probed from here: the monitor stays idle unless configured.
    monitorUrl.clear();
    pugi::xml_document& doc = configDocument();
    // Clearing first keeps a single root when startUp runs again; nodes handed out earlier are
    // invalid after this.
    doc.reset();
    doc.append_child("res").append_attribute("url") = "global/facebook/config.xml";
}

std::string SocialSpecific::getMessageContent(const std::string& textId, const std::string&) {
    return engine::localize::OLocalizer::getString(textId)->str();
}

void SocialSpecific::initSplit() {
    auto* app = engine::core::OApplication::instanse();
    // Setting up the split system and choosing a split are separate steps: the resource is read
    // once, while the choice below is tried on every call.
    if (!service::splits::OSplitSystem::isInited() && app) {
        // A missing resource, one of another type or an empty pointer just leaves the system
        // without its document; the pointer form of any_cast returns null instead of throwing.
        auto it = app->res().find(service::splits::OSplitSystem::RESOURCE_ID);
        if (it != app->res().end())
            if (auto* doc = std::any_cast<std::shared_ptr<pugi::xml_document>>(&it->second); doc && *doc)
                service::splits::OSplitSystem::init(**doc);
    }
    if (!Kestrune::info) return;
    // The draw lies in [0, 1), so 1 itself is not passed on. The statistics event goes out only if
    // a split was really chosen.
    std::uniform_real_distribution<double> uniform(0, 1);
    if (const auto split = service::splits::OSplitSystem::chooseSplit(*Kestrune::info, uniform(Kestrune::random())))
        service::statistics::StatisticHelper::splitChoosenEvent(*split);
}

void SocialSpecific::initSocial() { PlatformSpecific::initSocial(); }

bool SocialSpecific::checkSocialConnect(bool forReload, bool) {
    // The order matters: the login check runs only on a network object that exists and is
    // initialised. The second parameter has no effect in this edition.
    return Kestrune::social && Kestrune::social->isInited() && Kestrune::social->checkLogin(forReload);
}

bool SocialSpecific::isNewDay(double a, double b) {
    const std::time_t ta = static_cast<std::time_t>(a / 1000), tb = static_cast<std::time_t>(b / 1000);
    std::tm la{}, lb{};
    localtime_r(&ta, &la);
    localtime_r(&tb, &lb);
    return la.tm_mday > lb.tm_mday || la.tm_mon > lb.tm_mon || la.tm_year > lb.tm_year;
}

// Refuses with an alert when the player is not signed in or the count is used up; in both cases
// neither complete nor fail is called.
void SocialSpecific::invite(const Callback& complete, const Callback& fail) {
    if (!checkSocialConnect(false)) {
        openAlert(windows::OWAlerts::GUEST_LOGIN);
        return;
    }
    auto& info = *Kestrune::info;
    const double now = nowMs();
    bool limit = false;
    if (!isNewDay(now, info.getInviteCountStartTime())) {
        // Within the counted day a stored count of 31 still passes and 32 is refused.
        limit = info.getInviteCount() > 31;
    } else {
        // A new day moves the start time and clears the count together, so the old count cannot
        // block the first invitation of the day.
        info.setInviteCountStartTime(now);
        info.setInviteCount(0);
    }
    if (limit) {
        openAlert(windows::OWAlerts::INVITE_LIMIT_WARNING);
        return;
    }
    auto& stack = *Kestrune::dataStack;
    // The lambda runs when the stack gets to the request, so it looks at Kestrune::social again
    // instead of relying on the check above, and reports a missing network as a failure.
    stack.addToStack(
        [](const Callback& done, const Callback& failed) {
            if (!Kestrune::social) {
                if (failed) failed({net::data::DataStackLoader::SERVICE_NOT_SUPPORTED});
                return;
            }
            Kestrune::social->invite(std::nullopt, engine::localize::OLocalizer::getString("strTryKestrune")->str(),
                                     done, failed);
        },
        "invite", &net::data::ConnectionSettings::messageSendConnection, complete, fail);
    if (!stack.checkExecute()) stack.execute();
}

void SocialSpecific::requestGift(int index, const std::map<std::string, bool>& starsSendStatus,
                                 const Callback& onConfirm, const Callback& onStarLimit) {
    // The conditional yields a copy of the list, kept alive by the reference, so f below stays
    // valid even if the network replaces its friends meanwhile.
    const auto& friends = Kestrune::social ? Kestrune::social->userFriends : std::nullopt;
    if (!friends || index < 0 || index >= static_cast<int>(friends->size())) return;
    const auto& f = (*friends)[index];
    if (f && f->message_blocked) {
        openAlert(windows::OWAlerts::MESSAGE_BLOCKED_WARNING);
        return;
    }
    if (!f) return;
    // Only an explicit false blocks the request: a friend with no entry in the map may be asked.
    // The friend's index travels in the alert's packID argument.
    if (auto it = starsSendStatus.find(f->user_id.value_or("")); it != starsSendStatus.end() && !it->second) {
        openAlert(windows::OWAlerts::STARREQUEST_BLOCKED_WARNING, onStarLimit, index);
        return;
    }
    onConfirm({std::string("retray")});
}

// The two channels are tried one after the other, so answer can be called twice. With a game
// service user but no network sign-in it hears true, then false from the last line.
void SocialSpecific::sendAchivment(const std::string& id, const std::string& idFB, std::function<void(bool)> answer) {
    auto reply = [answer](bool accepted) {
        if (answer) answer(accepted);
    };
    if (engine::core::OGameService::checkAuthenticateUser()) {
        engine::utils::Log::i("send achivment for auth user");
        if (id != "test") {
            engine::core::OGameService::reportAchivment(id);
            reply(true);
        }
    }
    // The null check on dataStack has to come before isQueued. When a report is already queued,
    // this one is not stored for later: the network part answers false.
    if (checkSocialConnect() && idFB != "test" && Kestrune::dataStack &&
        !Kestrune::dataStack->isQueued("sendAchivment")) {
        auto& stack = *Kestrune::dataStack;
        // Settled once: by the network's answer, or by a reset that drops the request.
        auto settled = std::make_shared<bool>(false);
        // The flag is shared because finish is copied into several callbacks; whichever runs first
        // sets it and the others then do nothing.
        auto finish = [reply, settled](bool accepted) {
            if (*settled) return;
            *settled = true;
            reply(accepted);
        };
        // The id is captured by value, as the request can run after this function and its
        // reference parameters are gone.
        stack.addBgSyncToStack(
            [id = idFB, finish](const Callback& done, const Callback& failed) {
                // Wraps a callback of the queue so that the caller hears the result first and the
                // queue is told afterwards. The queue still has to be told, even when finish was
                // already settled.
                auto settle = [finish](bool accepted, const Callback& then) {
                    return [finish, accepted, then](const engine::utils::Args& args) {
                        finish(accepted);
                        if (then) then(args);
                    };
                };
                if (Kestrune::social)
                    Kestrune::social->sendAchivment(id, settle(true, done), settle(false, failed));
                else
                    settle(false, failed)({net::data::DataStackLoader::SERVICE_NOT_SUPPORTED});
            },
            "sendAchivment", &net::data::ConnectionSettings::backgroundSyncConnection, false,
            Callback([finish] { finish(false); }));
        if (!stack.checkExecute()) stack.execute();
        return;
    }
    reply(false);
}

bool SocialSpecific::checkUpdateDataToSocial(int pack, int level, Point local) {
    // Compares pack first and level only within the same pack. With local (3, 7), pack 3 level 5
    // is behind, while pack 4 level 1 is not. The result is also kept in Kestrune's flag for later
    // readers.
    const bool behind = pack < local.x || (pack == local.x && level < local.y);
    Kestrune::mIsNeedToUpdateDataToFacebook = behind;
    return behind;
}

void SocialSpecific::updateScore(double score) {
    // The score is booked under the pack and level current at this moment, so call it before they
    // change; without player info it is dropped.
    if (auto& info = Kestrune::info) info->updateTopScore(info->currentPack(), info->currentLevel(), score);
}

}  // namespace game::edition
