/*
 * Gives a social service its neutral base behaviour: the service calls do nothing, while shared
 * data and message timing really work. The init methods for the user, friends and messages store
 * what they are given. The timing methods combine the current time with the intervals in gameInfo
 * to tell whether a message may be sent again and how long is left.
 */
#include "engine/social/OSocial.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/SystemWallClock.h"

namespace engine::social {

OSocial::OSocial() = default;
OSocial::~OSocial() = default;

void OSocial::enableLogs(bool value) { mIsLogsEnabled = value; }
// The empty bodies from here on call neither callback, so code waiting for an answer gets none
// unless a derived class overrides the method.
void OSocial::init(const std::string&, const std::string&, const std::string&, const Callback&) {}
bool OSocial::checkLogin(bool) { return false; }
void OSocial::login(const Callback&, const Callback&) {}
void OSocial::logout(const Callback&, const Callback&) {}
void OSocial::unregister(const Callback&, const Callback&) {}
bool OSocial::isInited() const { return mIsInited; }
bool OSocial::isSupported() const { return false; }
void OSocial::invite(const Text&, const std::string&, const Callback&, const Callback&) {}
void OSocial::sendMessage(const std::string&, const std::string&, const std::string&, int, const std::string&,
                          const Callback&, const Callback&, const Text&, const Text&) {}
void OSocial::loadMessages(const Callback&, const Callback&) {}
void OSocial::acceptMessage(const std::string&, const Callback&, const Callback&) {}
void OSocial::acceptAllMessages(const Callback&, const Callback&) {}
void OSocial::messageBlock(bool, const Callback&, const Callback&) {}
void OSocial::getGameInfo(const Callback&, const Callback&) {}
void OSocial::getMyInfo(const Callback&, const Callback&, bool) {}
void OSocial::getFriendsInfo(const Callback&, const Callback&) {}
void OSocial::useEnergy(int, const Callback&, const Callback&) {}
void OSocial::updateMe(int, const std::string&, const std::string&, const Callback&, const Callback&) {}
void OSocial::deleteMe(const Callback&, const Callback&) {}
void OSocial::sendResultToLeaderboards(const std::vector<std::string>&, const std::vector<int>&, int,
                                       const std::string&, const std::string&, const Callback&, const Callback&) {}
void OSocial::sendAchivment(const std::string&, const Callback&, const Callback&) {}
void OSocial::postStory(const std::string&, const std::string&, const std::string&, const OSocialOpenGraph&,
                        const Callback&, const Callback&) {}
void OSocial::postToWall(const OSocialPost&, bool, const Callback&, const Callback&) {}
void OSocial::publishInstall(const std::string&) {}
void OSocial::postPhoto(const std::string&, std::shared_ptr<const platform::display::Bitmap>, const Callback&,
                        const Callback&) {}
// Reports success although there is nothing to save here.
bool OSocial::SaveCache() { return true; }

// Each of these three replaces the previous value as a whole; nothing is merged.
void OSocial::initMe(std::shared_ptr<OSocialMe> value) { user = std::move(value); }
void OSocial::initFriends(FriendList list) { userFriends = std::move(list); }
void OSocial::initMessages(MessageList list) { userMessages = std::move(list); }

void OSocial::setWallClock(std::shared_ptr<const platform::runtime::WallClock> clock) { mClock = std::move(clock); }

// Seconds with a fraction, from the clock that was set or, without one, from a system clock
// created on first need.
double OSocial::nowSeconds() const {
    if (!mClock) {
        static const platform::runtime::SystemWallClock system;
        return static_cast<double>(system.utcMs()) / 1000.0;
    }
    return static_cast<double>(mClock->utcMs()) / 1000.0;
}

// No interval is known until gameInfo is there, nor for a type other than gift or invite.
std::optional<double> OSocial::intervalOf(const std::string& type) const {
    if (!gameInfo) return std::nullopt;
    if (type == TYPE_GIFT) return gameInfo->game_message_interval;
    if (type == TYPE_INVITE) return gameInfo->invitation_interval;
    return std::nullopt;
}

bool OSocial::isMessageAvalaible(double lastTime, const std::string& type) const {
    // NaN and -1 both count as never sent, so the message is available whatever the interval.
    if (std::isnan(lastTime) || lastTime == -1) return true;
    const double passed = nowSeconds() - lastTime;
    const auto interval = intervalOf(type);
    if (interval && passed >= *interval) return true;
    // A last time in the future counts as available, so a clock set back does not block sending.
    // With an interval of 3600 and a last time of 1000, now = 2000 gives false, 4600 gives true
    // and 900 gives true.
    return passed < 0;
}

int OSocial::getNextSendMessageDelta(double lastTime, const std::string& type) const {
    const auto interval = intervalOf(type);
    if (!interval) return 0;
    // For an interval of 3600 and a last time of 1000, now = 2000 leaves 2600. Once the interval
    // has passed the result turns negative: now = 5000 gives -400.
    const double delta = *interval - (nowSeconds() - lastTime);
    // Tested before the conversion, as NaN would pass through the clamp and has no integer value.
    // Zero is therefore also the answer when the time left is unknown.
    if (std::isnan(delta)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // Clamped first because converting a double outside the int range is undefined; the fraction
    // is then cut towards zero.
    return static_cast<int>(std::trunc(std::clamp(delta, lo, hi)));
}

}  // namespace engine::social
