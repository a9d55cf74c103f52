/*
 * Forwards the static calls to virtual methods of one back end held in slot(), and supplies the
 * default behaviour for when none is installed. Calls pass through current(), which fills an empty
 * slot on demand, so init() must run before them for another back end to be chosen.
 */
#include "engine/core/OGameService.h"

namespace engine::core {

namespace {
// A function-local static is built on first use, so calls made during static initialization
// elsewhere find it ready.
std::unique_ptr<OGameService>& slot() {
    static std::unique_ptr<OGameService> s;
    return s;
}
}  // namespace

// Replaces unconditionally; the test for an existing back end is in init().
void OGameService::install(std::unique_ptr<OGameService> b) { slot() = std::move(b); }
OGameService* OGameService::backend() { return slot().get(); }
void OGameService::reset() {
    slot().reset();
    // The flag is static and outlives the back end, so the next one would inherit its value.
    mSupported = false;
}

OGameService& OGameService::current() {
    if (!slot()) slot() = std::make_unique<OGameService>();
    return *slot();
}

void OGameService::authenticateUser(const Complete& complete, const Error& error) {
    current().doAuthenticateUser(complete, error);
}
bool OGameService::checkAuthenticateUser() { return current().doCheckAuthenticateUser(); }
bool OGameService::isSupported() { return current().doIsSupported(); }
void OGameService::reportScore(int score, const std::string& leaderboardId, bool forceLogin) {
    current().doReportScore(score, leaderboardId, forceLogin);
}
void OGameService::reportAchivment(const std::string& id, bool forceLogin) {
    current().doReportAchivment(id, forceLogin);
}
void OGameService::showLeaderBoard(const std::string& leaderboardId, bool forceLogin) {
    current().doShowLeaderBoard(leaderboardId, forceLogin);
}
void OGameService::showAchivments(bool forceLogin) { current().doShowAchivments(forceLogin); }
void OGameService::resetAchivments() { current().doResetAchivments(); }

void OGameService::doAuthenticateUser(const Complete& complete, const Error& error) {
    (void)error;
    // Runs before authenticateUser returns, so callers cannot count on a later callback.
    if (complete) complete("Player");
}
void OGameService::doReportScore(int score, const std::string& leaderboardId, bool forceLogin) {
    (void)score, (void)leaderboardId, (void)forceLogin;
}
void OGameService::doReportAchivment(const std::string& id, bool forceLogin) { (void)id, (void)forceLogin; }
void OGameService::doShowLeaderBoard(const std::string& leaderboardId, bool forceLogin) {
    (void)leaderboardId, (void)forceLogin;
}
void OGameService::doShowAchivments(bool forceLogin) { (void)forceLogin; }

}  // namespace engine::core
