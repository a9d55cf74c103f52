/*
 * Keeps a player's progress in step between this device and the copy on the social network.
 * Progress travels as two texts of numbers joined by underscores: a public one with the place, and
 * a private one that adds counts and the sync time. readData merges the network's copy into the
 * local data, while writeData and updateMeRequest send local data out. Stored records of the copy
 * last seen and the write last sent let a merge add only what is new. connect must run first.
 */
#include "game/Synchronization.h"

#include <algorithm>
#include <limits>

#include "engine/develop/Developer.h"
#include "engine/errors/OError.h"
#include "engine/social/OSocial.h"
#include "engine/social/PublicData.h"
#include "engine/utils/Log.h"
#include "game/data/Credit.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/DataStackLoader.h"
#include "platform/amf/Value.h"
#include "platform/runtime/Services.h"

namespace game {

using engine::social::PublicData;
using engine::utils::Log;
using game::data::LevelsResults;
using game::data::OGameInfo;
using net::data::ConnectionSettings;

namespace {

// Neither pointer is owned here. updateMeRequest copies the client pointer into its request, so
// the client must live until queued requests have run.
engine::social::OSocial* gSocial = nullptr;
net::data::DataStackLoader* gDataStack = nullptr;

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto sep = text.find('_', start);
        parts.push_back(text.substr(start, sep == std::string::npos ? sep : sep - start));
        if (sep == std::string::npos) break;
        start = sep + 1;
    }
    return parts;
}

std::int32_t toInt32(long long v) {
    return static_cast<std::int32_t>(std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

// The fields of a private data text: a missing field gives its default.
class Fields {
public:
    explicit Fields(const std::string& text) : mFields(split(text)) {}
    std::size_t size() const { return mFields.size(); }
    std::int32_t at(std::size_t i, std::int32_t byDefault) const {
        return i < mFields.size() ? toInt32(PublicData::fieldNumber(mFields[i])) : byDefault;
    }
    // A count: never below 0.
    std::int32_t count(std::size_t i, std::int32_t byDefault) const { return std::max(0, at(i, byDefault)); }
    std::int64_t time(std::size_t i) const {
        return i < mFields.size() ? static_cast<std::int64_t>(PublicData::fieldNumber(mFields[i])) : 0;
    }

private:
    std::vector<std::string> mFields;
};

std::string pair(int pack, int code) { return std::to_string(pack) + "_" + std::to_string(code); }
std::string pair(const platform::display::Point& p) {
    return pair(static_cast<int>(p.x), static_cast<int>(p.y));
}

// Marks the slot through levelDone with no score, time or stars; readData then flags it as a first
// play. This is why the merge takes the slot at a place as open and only the slots before it as
// passed.
void openSlot(LevelsResults& levels, int pack, int slot) {
    levels.levelDone(pack, slot, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
}
void winChest(LevelsResults& levels, int pack) {
    levels.levelDone(pack, Synchronization::CHEST_SLOT, true, 0, false, LevelsResults::NO_TIME, false,
                     LevelsResults::CHEST_STARS, 0);
}
void winSlot(LevelsResults& levels, int pack, int slot, int stars) {
    levels.levelDone(pack, slot, true, 1500, true, 60, false, stars, 30);
}

}  // namespace

Synchronization::Synchronization() { throw engine::OError("Abstract class error."); }

void Synchronization::connect(engine::social::OSocial* social, net::data::DataStackLoader* dataStack) {
    gSocial = social;
    gDataStack = dataStack;
}

std::int64_t Synchronization::nowSeconds() {
    return platform::runtime::Services::current().wallClock->utcMs() / 1000;
}

// Codes run one below the slots up to the chest and equal them after it: slot 1 has code 0.
// slotOfCode reverses this, so the two must change together.
int Synchronization::levelCodeOf(int slot) { return slot <= CHEST_SLOT ? slot - 1 : slot; }

// Scans in rising order and keeps the last slot done, so gaps before it do not matter: with slots
// 1 to 3 done in pack 1 and slot 1 in pack 2, the result is pack 2, code 0. The second number is a
// code, not a slot.
Synchronization::Point Synchronization::getLocalLevelandPack() {
    int pack = 1;
    int slot = 1;
    auto* info = OGameInfo::current();
    if (auto* levels = LevelsResults::instance(); levels && info) {
        for (int p = 1; p <= numAvalaiblePacks; ++p) {
            const int max = info->getMaxLevel(p);
            for (int s = 1; s <= max; ++s) {
                if (levels->isLevelDone(p, s)) {
                    pack = p;
                    slot = s;
                }
            }
        }
    }
    Log::d("localLevel = " + std::to_string(slot));
    return {static_cast<double>(pack), static_cast<double>(levelCodeOf(slot))};
}

int Synchronization::getLevelId(std::optional<Point> data) {
    const Point p = data ? *data : getLocalLevelandPack();
    const int pack = static_cast<int>(p.x);
    const int code = static_cast<int>(p.y);
    // Pack 2 with code 5 gives 10 + 5 = 15, and code 7 gives 10 + 7 - 1 = 16: the subtraction
    // closes the gap that the codes leave after the chest.
    return (pack - 1) * 10 + code - (code > 6 ? 1 : 0);
}

// Chooses the place to send: the local one when there is no readable profile or the flag asks for
// it, otherwise the further of the two. It has a side effect: using the flag clears it, so a
// caller that may have to restore the flag must read it first.
std::string Synchronization::getPublicData() {
    const Point local = getLocalLevelandPack();
    if (!gSocial || !gSocial->user) return pair(local);
    const auto profile = PublicData::read(gSocial->user->public_data);
    if (!profile) return pair(local);
    if (mIsNeedToUpdateDataToFacebook) {
        mIsNeedToUpdateDataToFacebook = false;
        return pair(local);
    }
    const int localPack = static_cast<int>(local.x);
    const int localCode = static_cast<int>(local.y);
    // The further of the two places; a code belongs to its own pack only.
    if (profile->pack > localPack) return pair(profile->pack, profile->levelCode);
    // Packs are compared before codes: network "2_9" loses to local "3_0", while "3_4" and "3_7"
    // give "3_7".
    if (profile->pack == localPack) return pair(localPack, std::max(profile->levelCode, localCode));
    return pair(local);
}

// The field order is shared with readData, baseOf and clearUser: place 0 and 1, coins 2, gems 3,
// undoes 4, solutions 5 to 8, level stars 9, tutorial 10, gifted stars 11, sync time 12. A field
// added or moved must change in all of them. Without game info only the place is returned.
std::string Synchronization::getPrivateData(const std::string& publicData, std::int64_t syncTime) {
    auto* info = OGameInfo::current();
    if (!info) return publicData;
    auto* levels = LevelsResults::instance();
    const std::int32_t stars = levels ? levels->getStarsNum() : 0;
    std::string out = publicData;
    for (const std::int64_t v :
         {std::int64_t{info->prCoin()}, std::int64_t{info->prPrimeCoin()}, std::int64_t{info->prUndoes()},
          std::int64_t{info->prSolutions1()}, std::int64_t{info->prSolutions2()}, std::int64_t{info->prSolutions3()},
          std::int64_t{info->prSolutions4()}, std::int64_t{stars}, std::int64_t{info->getLastTutorialID()},
          std::int64_t{info->prGiftedStars()}, syncTime})
        out += "_" + std::to_string(v);
    return out;
}

void Synchronization::writeData(Callback completeHandler, Callback errorHandler, int heart, int unlockBridgeIndex,
                                bool withBlocker) {
    if (!gSocial || !gSocial->isInited() || !gSocial->checkLogin()) return;
    if (!gSocial->user) {
        errorHandler({std::any(net::data::DataStackLoader::NO_DATA_FROM_SOCIAL_SERVICE)});
        Log::d("Критическая ошибка синхронизации - не найден social user.");
        return;
    }
    const std::int64_t now = nowSeconds();
    // Read before getPublicData, which may clear the flag; onError needs the old value to set it
    // again.
    const bool needed = mIsNeedToUpdateDataToFacebook;
    std::string publicData = getPublicData();
    Log::d("publicData = " + publicData);
    // An index of 2 sends "3_0", the first slot of the third pack, instead of the place chosen
    // above; -1 means no bridge.
    if (unlockBridgeIndex != -1) publicData = std::to_string(unlockBridgeIndex + 1) + "_0";
    const std::string privateData = getPrivateData(publicData, now);
    Log::d("privateData = " + privateData);

    // A write that finally fails leaves the local place still to be sent.
    Callback onError = [errorHandler, needed](const std::string& errorId) {
        if (needed) mIsNeedToUpdateDataToFacebook = true;
        errorHandler({std::any(errorId)});
    };
    if (gDataStack) {
        gDataStack->addToStack(
            updateMeRequest(heart, publicData, privateData), "updateMe",
            withBlocker ? &ConnectionSettings::dataSyncConnection : &ConnectionSettings::dataSyncConnectionWithoutBloker,
            std::move(completeHandler), std::move(onError));
        if (!gDataStack->checkExecute()) gDataStack->execute();
    }
    if (auto* info = OGameInfo::current()) info->setLastSyncDate(now);
}

// Deals the stars one at a time in rounds, at most 3 to an entry: 7 stars over 3 entries give 3,
// 2, 2. Of 9 stars over 2 entries, 3 are left for the caller to place. A round that gives nothing
// ends the loop, which also covers an empty list.
std::vector<int> Synchronization::spreadStars(int count, int stars) {
    std::vector<int> entries(static_cast<std::size_t>(std::max(0, count)), 0);
    while (stars > 0) {
        bool gave = false;
        for (auto& e : entries) {
            if (stars == 0) break;
            if (e < 3) {
                ++e;
                --stars;
                gave = true;
            }
        }
        if (!gave) break;
    }
    return entries;
}

std::int32_t Synchronization::scoreOfStars(int stars) {
    switch (stars) {
        case 1: return star1Score;
        case 2: return star2Score;
        case 3: return star3Score;
        default: return 0;
    }
}

namespace {

// The network copy as this device last saw it: the gems and the stars it held.
constexpr const char* kSyncBaseKey = "SyncBase";

struct SyncBase {
    std::int32_t gems = 0;
    std::int32_t stars = 0;
};

// A write sent whose answer has not come.
constexpr const char* kSyncSentKey = "SyncSent";

// A value that is missing or has another shape reads as no record, so the empty value stored under
// the sent key erases that record.
std::optional<SyncBase> loadBase(const OGameInfo& info, const char* key = kSyncBaseKey) {
    const auto v = info.GetCustomData(key);
    if (!v.isObject()) return std::nullopt;
    const auto gems = v["gems"];
    const auto stars = v["stars"];
    if (!gems.isNumber() || !stars.isNumber()) return std::nullopt;
    return SyncBase{toInt32(static_cast<long long>(gems.asNumber())), toInt32(static_cast<long long>(stars.asNumber()))};
}

void storeBase(OGameInfo& info, SyncBase base, const char* key = kSyncBaseKey) {
    auto v = platform::amf::Value::object();
    v["gems"] = platform::amf::Value(base.gems);
    v["stars"] = platform::amf::Value(base.stars);
    info.SetCustomData(key, std::move(v));
}

// What the other side changed since the base. The network may hold a count
// only up to its field's largest value, so the base is compared at most at it.
std::int32_t changeSince(std::int32_t now, std::int32_t base) {
    constexpr std::int32_t kFieldMax = 999;
    // With a base of 1200 and 999 on the network the result is 0, not -201, so a capped field is
    // not taken for a loss. A base of 50 and 80 on the network give 30.
    return now - (now <= kFieldMax ? std::min(base, kFieldMax) : base);
}

int slotOfCode(int code) { return code <= 5 ? code + 1 : code; }

// A strict order, pack first: a place is not before itself, so the slot the player stands on
// counts as not yet passed.
bool before(int pack, int slot, int otherPack, int otherSlot) {
    return pack < otherPack || (pack == otherPack && slot < otherSlot);
}


std::optional<SyncBase> baseOf(const std::string& privateData) {
    const Fields fields(privateData);
    if (fields.size() < Synchronization::PRIVATE_FIELDS) return std::nullopt;
    return SyncBase{fields.count(3, 0), data::credited(fields.count(9, 0), fields.count(11, 0))};
}

}  // namespace

// Runs when a write has succeeded: the copy the network now holds becomes the base, and the sent
// record is dropped because the answer has come.
void Synchronization::noteWritten(const std::string& privateData) {
    auto* info = OGameInfo::current();
    const auto base = baseOf(privateData);
    if (!info || !base) return;
    storeBase(*info, *base);
    info->SetCustomData(kSyncSentKey, platform::amf::Value());
}

net::data::DataStackLoader::RequestFunction Synchronization::updateMeRequest(int heart, const std::string& publicData,
                                                                             const std::string& privateData) {
    auto* social = gSocial;
    return [social, heart, publicData, privateData](const Callback& complete, const Callback& fail) {
        if (!social) return;
        // Kept until the answer, which may come too late for the queue or not
        // at all: the next merge knows the copy as this device's own.
        if (auto* info = OGameInfo::current())
            if (const auto sent = baseOf(privateData)) storeBase(*info, *sent, kSyncSentKey);
        // The base is renewed before complete runs, so a merge started from there compares with
        // the copy just written. On failure the sent record stays for the next merge to check.
        social->updateMe(heart, publicData, privateData,
                         Callback([complete, privateData](const std::any& result) {
                             noteWritten(privateData);
                             complete(engine::utils::Args{result});
                         }),
                         fail);
    };
}

// Gems and stars are merged by what changed since the stored base; coins, undoes, solutions and
// the tutorial are taken as the network has them. Then the places decide: if the local one is
// further, the flag asks for it to be sent, otherwise the slots up to the network's place are won
// or opened here.
void Synchronization::readData(bool fromLogin) {
    if (!gSocial || !gSocial->user) return;
    auto& user = *gSocial->user;
    auto* info = OGameInfo::current();
    auto* levels = LevelsResults::instance();
    if (!info || !levels) return;
    if (!user.private_data || user.private_data->empty()) {
        Log::d("user dont have any stored game data");
        return;
    }
    const Fields fields(*user.private_data);
    const std::int64_t syncTime = fields.time(12);
    const Point local = getLocalLevelandPack();
    const int localPack = static_cast<int>(local.x);
    const int localCode = static_cast<int>(local.y);

    // A plain read of a copy that is not newer goes the other way: the profile in memory gets the
    // local place and counts. At sign-in the copy is considered whatever its date.
    if (syncTime <= info->getLastSyncDate() && !fromLogin) {
        user.public_data = pair(local);
        user.private_data = getPrivateData(*user.public_data, nowSeconds());
        return;
    }
    if (fields.size() < PRIVATE_FIELDS) {
        Log::d("Критическая ошибка синхронизации - неправильное кол-во параметров в private_data.");
        return;
    }
    // Pack 0: the network holds no progress of this player yet.
    const bool networkHasCopy = fields.at(0, 1) > 0;
    // The place is bounded to the packs in play and the codes a pack has.
    const int savedPack = std::min(PublicData::boundPack(fields.at(0, 1)), numAvalaiblePacks);
    const int savedCode = PublicData::boundLevelCode(fields.at(1, 1));
    // The network counts the stars of levels and gifts together.
    const std::int32_t netStars = data::credited(fields.count(9, 0), fields.count(11, 0));
    const std::int32_t netGems = fields.count(3, info->GetDefaultValue("primeMoney"));
    const std::int32_t localGems = info->prPrimeCoin();
    const std::int32_t localStars = data::credited(levels->getStarsNum(), info->prGiftedStars());

    if (fromLogin && netGems == localGems && netStars == localStars && localCode == savedCode &&
        localPack == savedPack) {
        storeBase(*info, {netGems, netStars});
        return;
    }

    // What the other device changed since this one last saw the network is
    // added to what changed here. Without a record of that copy, the part
    // both hold is taken as shared.
    auto base = loadBase(*info);
    // The network holds this device's last write, whose answer was lost.
    if (const auto sent = loadBase(*info, kSyncSentKey);
        sent && changeSince(netGems, sent->gems) == 0 && changeSince(netStars, sent->stars) == 0)
        base = sent;
    // The sent record serves one merge: it has either become the base above, or the network holds
    // something else by now.
    info->SetCustomData(kSyncSentKey, platform::amf::Value());
    // Example: with a base of 50 gems, 30 on the network and 60 here, the other side spent 20, so
    // the change is -20 and 40 remain. The star change is never negative; gems can fall, but not
    // below 0. A network without progress changes neither.
    std::int32_t gemsChange = 0;
    std::int32_t starsChange = 0;
    if (networkHasCopy) {
        gemsChange = base ? changeSince(netGems, base->gems) : std::max(0, netGems - localGems);
        starsChange = std::max(0, base ? changeSince(netStars, base->stars) : netStars - localStars);
    }
    const std::int32_t gems = std::max(0, data::credited(localGems, gemsChange));
    // The merged sums may differ from the network's copy; the sign-in chain reads this flag to
    // decide whether to send them back.
    mMergedUnsent = gems != netGems || data::credited(localStars, starsChange) != netStars;

    info->setPrCoin(fields.count(2, info->GetDefaultValue("money")));
    info->setPrPrimeCoin(gems);
    info->setPrUndoes(fields.count(4, info->GetDefaultValue("undoes")));
    for (int n = 1; n <= 4; ++n)
        info->setPrSolutions(n, fields.count(4 + static_cast<std::size_t>(n),
                                             info->getSolutionsParams(n, OGameInfo::SOLUTION_NUM)));
    info->setLastTutorialID(fields.count(10, 0));
    info->setLastSyncDate(syncTime);
    // From here on this copy counts as seen, so merging the same copy again does not add its gems
    // or stars twice.
    if (networkHasCopy) storeBase(*info, {netGems, netStars});

    const int localSlot = slotOfCode(localCode);
    const int savedSlot = slotOfCode(savedCode);
    if (!networkHasCopy || before(savedPack, savedSlot, localPack, localSlot)) {
        // The network is behind: its new stars came from replays or gifts.
        info->setPrGiftedStars(data::credited(info->prGiftedStars(), starsChange));
        mIsNeedToUpdateDataToFacebook = true;
        return;
    }
    mIsNeedToUpdateDataToFacebook = false;

    // Every slot before the network's place was passed there; the ones not
    // passed here are won with the network's new stars.
    const auto lastPassed = [&](int p) { return p < savedPack ? info->getMaxLevel(p) : savedSlot - 1; };
    // This count must match the winning loop below slot for slot, since entries are handed out in
    // the same order. Example: local slot 3 and network slot 6 of pack 1 leave slots 3, 4 and 5
    // fresh, and 4 new stars become 2, 1, 1. The chest takes no entry.
    int fresh = 0;
    for (int p = 1; p <= savedPack; ++p)
        for (int s = 1; s <= lastPassed(p); ++s)
            if (s != CHEST_SLOT && !before(p, s, localPack, localSlot)) ++fresh;
    const std::vector<int> entries = spreadStars(fresh, starsChange);
    std::int32_t given = 0;
    for (const int e : entries) given += e;
    // Stars that the fresh slots cannot hold become gifted stars, so none are lost: of 8 new stars
    // over 2 slots, 2 go here.
    info->setPrGiftedStars(data::credited(info->prGiftedStars(), std::int64_t{starsChange} - given));

    std::size_t next = 0;
    for (int p = 1; p <= savedPack; ++p) {
        for (int s = 1; s <= lastPassed(p); ++s) {
            if (before(p, s, localPack, localSlot)) continue;
            if (s == CHEST_SLOT) {
                winChest(*levels, p);
            } else {
                const int stars = entries[next++];
                winSlot(*levels, p, s, stars);
                if (stars > 0) info->updateTopScore(p, s, scoreOfStars(stars));
            }
            info->setNextLevel(p, s);
        }
        if (p < savedPack) info->setGateStatus(p, 2);
    }
    const int P = savedPack;
    // The slot at the network's place is opened, not won. The check keeps a result this device
    // already has from being replaced with an empty one.
    if (!levels->isLevelDone(P, savedSlot)) {
        openSlot(*levels, P, savedSlot);
        levels->setIsFirstPlay(P, savedSlot, true);
    }
    if (savedSlot == CHEST_SLOT) {
        if (info->getBonesGameTutorialStatus() == 0) info->setBonesGameTutorialStatus(1);
        if (!levels->isLevelDone(P, CHEST_SLOT + 1)) {
            openSlot(*levels, P, CHEST_SLOT + 1);
            levels->setIsFirstPlay(P, CHEST_SLOT + 1, true);
        }
        info->setNextLevel(P, CHEST_SLOT);
    }
    // Comes after the loops, because updateTopScore may have changed the top score copied here.
    // Only the first score entry is touched.
    if (user.scores && !user.scores->empty()) {
        auto& s = user.scores->front();
        s.best_score = s.last_score = s.last_season_score = s.season_score = info->getTopScore();
    }
    if (!info->checkNextLevel(P)) info->setGateStatus(P, 1);
    // Must follow the chest step above, which may have set status 1; a place past the chest or in
    // a later pack ends with 2.
    if (savedPack > 1 || savedCode > 6) info->setBonesGameTutorialStatus(2);
    if (savedPack > 1) info->setStarTutorialStatus(2);
}

// Does nothing unless Developer::enabled is set. The request is added to the queue but not started
// here, and the local data stays as it is.
void Synchronization::clearUser(Callback callbackCompleate, Callback callbackFail) {
    if (!engine::develop::Developer::enabled || !gSocial || !gDataStack) return;
    auto* info = OGameInfo::current();
    if (!info) return;
    // Pack 0 tells readData that the network holds no progress. Default counts follow in
    // getPrivateData's order, and the last four zeros are level stars, tutorial, gifted stars and
    // sync time, so this text is not newer than a real sync date.
    std::string privateData = "0_0";
    for (const std::int32_t v : {info->GetDefaultValue("money"), info->GetDefaultValue("primeMoney"),
                                 info->GetDefaultValue("undoes"), info->getSolutionsParams(1, OGameInfo::SOLUTION_NUM),
                                 info->getSolutionsParams(2, OGameInfo::SOLUTION_NUM),
                                 info->getSolutionsParams(3, OGameInfo::SOLUTION_NUM),
                                 info->getSolutionsParams(4, OGameInfo::SOLUTION_NUM), 0, 0, 0, 0})
        privateData += "_" + std::to_string(v);
    auto* social = gSocial;
    gDataStack->addToStack(
        [social, privateData](const Callback& complete, const Callback& fail) {
            social->updateMe(0, "0_0", privateData, complete, fail);
        },
        "updateMe", &ConnectionSettings::dataSyncConnectionWithoutBloker, std::move(callbackCompleate),
        std::move(callbackFail));
}

}  // namespace game
