/*
 * Answers the back end by forwarding to the player data model, and on a change of account empties
 * that model and has the level data loaded again. Both callbacks may be empty: the timer then
 * reads 0 and the reload is skipped.
 */
#include "game/social/SocialPlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/data/OGameInfo.h"

namespace game::social {

namespace {
// Casting a double outside the int range is undefined, so 12.9 gives 12, a negative or non-finite
// value 0, and a huge one the int maximum.
int whole(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}
}  // namespace

SocialPlayerData::SocialPlayerData(data::OGameInfo& info, NextLife nextLife, Reload reload)
    : mInfo(info), mNextLife(std::move(nextLife)), mReload(std::move(reload)) {}

int SocialPlayerData::lives() const { return mInfo.prLife(); }
double SocialPlayerData::nextLifeSeconds() const { return mNextLife ? mNextLife() : 0; }
int SocialPlayerData::coins() const { return mInfo.prCoin(); }
int SocialPlayerData::gems() const { return mInfo.prPrimeCoin(); }
int SocialPlayerData::undoes() const { return mInfo.prUndoes(); }
int SocialPlayerData::solutions(int grade) const { return mInfo.prSolutions(grade); }
int SocialPlayerData::giftedStars() const { return mInfo.prGiftedStars(); }
int SocialPlayerData::topScore() const { return whole(mInfo.getTopScore()); }
int SocialPlayerData::lastTutorialId() const { return mInfo.getLastTutorialID(); }
double SocialPlayerData::lastSyncDate() const { return static_cast<double>(mInfo.getLastSyncDate()); }

void SocialPlayerData::setPlayerName(const std::string& id) { mInfo.setPrPlayerName(id); }

void SocialPlayerData::changeAccount(const std::string& id) {
    // The name is set after the clear and before the reload, which thus runs under the new
    // account.
    mInfo.clear();
    mInfo.setPrPlayerName(id);
    if (mReload) mReload();
}

}  // namespace game::social
