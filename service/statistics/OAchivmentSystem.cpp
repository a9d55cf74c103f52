/*
 * Turns game events into achievement reports. checkAchivments applies the rule for an event, often
 * by way of a counter that step keeps in the player record, and passes an id to reportAchivment.
 * That method drops ids already reported or awaiting an answer, finds the platform ids in the list
 * and calls the sender. Only an accepted answer marks the achievement as done. The record is
 * fetched anew through mRecord at each use, so no pointer to it is kept between calls.
 */
#include "service/statistics/OAchivmentSystem.h"

#include <any>
#include <memory>

#include "engine/core/OApplication.h"
#include "engine/utils/Log.h"
#include "game/Kestrune.h"
#include "game/data/NumberText.h"
#include "game/data/OGameInfo.h"
#include "game/edition/SocialSpecific.h"

namespace service::statistics {

namespace {

using Value = platform::amf::Value;

const char* const kListId = "achivments.xml";
const char* const kConfigId = "gameConfig.xml";

// Gives null when there is no application, no resource of that id, or a resource of another type;
// the pointer form of any_cast answers null where the other form would throw.
std::shared_ptr<pugi::xml_document> xmlResource(const char* id) {
    auto* app = engine::core::OApplication::instanse();
    if (!app) return {};
    const auto& res = app->res();
    auto it = res.find(id);
    if (it == res.end()) return {};
    if (auto* doc = std::any_cast<std::shared_ptr<pugi::xml_document>>(&it->second)) return *doc;
    return {};
}

int readNeedStars() {
    auto doc = xmlResource(kConfigId);
    if (!doc) return 0;
    pugi::xml_node item = doc->document_element().child("packs").child("item");
    // Four steps on from the first item reach the fifth. A shorter list leaves an empty node, and
    // the result is then 0.
    for (int i = 0; i < 4 && item; ++i) item = item.next_sibling("item");
    if (!item) return 0;
    return game::data::NumberText::leadingInt(item.attribute("stars").value()).value_or(0);
}

Value mapOf(const Value& v) { return v.isObject() ? v : Value::object(); }

// Text that is not a number counts as 0, so it adds nothing to a counter.
double number(const OAchivmentSystem::Param& p) {
    if (const double* d = std::get_if<double>(&p)) return *d;
    return game::data::NumberText::number(std::get<std::string>(p)).value_or(0);
}

// A numeric parameter gives empty text, which matches none of the names compared below.
std::string text(const OAchivmentSystem::Param& p) {
    if (const std::string* s = std::get_if<std::string>(&p)) return *s;
    return {};
}

// Routes a report to the game service and the social network.
void sendToChannels(const std::string& idGoogle, const std::string& idFacebook, OAchivmentSystem::Answer answer) {
    game::edition::SocialSpecific::sendAchivment(idGoogle, idFacebook, std::move(answer));
}

}  // namespace

OAchivmentSystem::OAchivmentSystem()
    : mRecord([] { return game::Kestrune::info.get(); }), mSender(sendToChannels) {
    if (auto doc = xmlResource(kListId)) {
        load(doc->document_element());
        // load has copied every string by now, so the parsed list can leave the resources.
        if (auto* app = engine::core::OApplication::instanse()) app->res().erase(kListId);
    } else {
        engine::utils::Log::e("[OAchivmentSystem] achivments.xml is not loaded");
    }
    mNeedStars = readNeedStars();
    loadAchivmentStatus();
}

// Takes the list, the star threshold, the record and the sender from the caller, so the rules run
// without an application or its resources.
OAchivmentSystem::OAchivmentSystem(const pugi::xml_node& list, int needStars, Record record, Sender sender)
    : mNeedStars(needStars), mRecord(std::move(record)), mSender(std::move(sender)) {
    load(list);
    loadAchivmentStatus();
}

// A missing attribute is stored as an empty string; reportAchivment relies on this to detect an
// achievement with no id for the platform.
void OAchivmentSystem::load(const pugi::xml_node& list) {
    for (const pugi::xml_node& item : list.children("item")) {
        mAchivmentsList.push_back({item.attribute("id").value(), item.attribute("ios_id").value(),
                                   item.attribute("google_id").value(), item.attribute("amazon_id").value(),
                                   item.attribute("facebook_id").value()});
    }
}

// Replaces anything that is not a map with an empty one, for the record present at construction. A
// record that appears later is covered by mapOf and the type checks in status and counter.
void OAchivmentSystem::loadAchivmentStatus() {
    game::data::OGameInfo* info = mRecord ? mRecord() : nullptr;
    if (!info) return;
    if (!info->getAchivmentsStatus().isObject()) info->setAchivmentsStatus(Value::object());
    if (!info->getAhcivmentsValue().isObject()) info->setAchivmentsValue(Value::object());
}

void OAchivmentSystem::saveAchivmentsStatus() {
    game::data::OGameInfo* info = mRecord ? mRecord() : nullptr;
    if (!info) return;
    const Value status = info->getAchivmentsStatus();
    if (status.isObject()) info->setAchivmentsStatus(status);
    const Value values = info->getAhcivmentsValue();
    if (values.isObject()) info->setAchivmentsValue(values);
    info->flush();
}

// Gives 0 for "not reported", which is also the answer without a record, without a map or for an
// entry that is not a number.
int OAchivmentSystem::status(const std::string& id) const {
    game::data::OGameInfo* info = mRecord ? mRecord() : nullptr;
    if (!info) return 0;
    const Value map = info->getAchivmentsStatus();
    if (!map.isObject()) return 0;
    const Value& v = map[id];
    return v.isNumber() ? static_cast<int>(v.asNumber()) : 0;
}

// Gives -1 when there is no counter, to keep that apart from a counter standing at 0.
double OAchivmentSystem::counter(const std::string& name) const {
    game::data::OGameInfo* info = mRecord ? mRecord() : nullptr;
    if (!info) return -1;
    const Value map = info->getAhcivmentsValue();
    if (!map.isObject()) return -1;
    const Value& v = map[name];
    return v.isNumber() ? v.asNumber() : -1;
}

void OAchivmentSystem::setStatus(const std::string& id) {
    game::data::OGameInfo* info = mRecord ? mRecord() : nullptr;
    if (!info) return;
    // The map is a copy, so the change takes effect only when it is set back. Nothing is flushed
    // here; saveAchivmentsStatus does that.
    Value map = mapOf(info->getAchivmentsStatus());
    map[id] = Value(1.0);
    info->setAchivmentsStatus(map);
}

// Adds value to the named counter, or overwrites the counter when replace is set, and returns the
// new number in out. False means nothing was stored and out was left alone.
bool OAchivmentSystem::step(const std::string& name, double limit, double value, bool replace, double& out) {
    game::data::OGameInfo* info = mRecord ? mRecord() : nullptr;
    if (!info) return false;
    Value map = mapOf(info->getAhcivmentsValue());
    const Value& old = map[name];
    const bool has = old.isNumber();
    // The limit is tested against the old number, not the new one. With a limit of 100, a counter
    // at 95 still takes 10 and becomes 105; the call after that is refused.
    if (has && old.asNumber() > limit) return false;
    // old refers into map, so the sum has to be worked out before the entry is overwritten. A
    // missing counter starts from 0.
    out = replace ? value : (has ? old.asNumber() : 0) + value;
    map[name] = Value(out);
    info->setAchivmentsValue(map);
    return true;
}

// Each case either reports at once or first moves a counter and compares the new number v with its
// thresholds. Repeated reports of one id do no harm, as reportAchivment filters them. An unknown
// type does nothing.
void OAchivmentSystem::checkAchivments(int type, const Params& params) {
    using engine::utils::Log;
    // A counter rule without its number changes nothing.
    const bool hasFirst = !params.empty();
    double v = 0;
    switch (type) {
        case levelAchivmentType: {
            if (!hasFirst) return;
            const double level = number(params[0]);
            Log::d("check level ahcimnents = " + std::to_string(static_cast<long long>(level)));
            // The level replaces the counter instead of adding to it. Once a level above 4 is
            // stored, later calls stop here.
            if (!step("level", 4, level, true, v)) return;
            if (v == 1) reportAchivment("first_step");
            if (v == 4) reportAchivment("got_it");
            return;
        }
        case BonusGameAchivmentType:
            reportAchivment("open_chest");
            return;
        case completePackAchivmentType:
            if (hasFirst && number(params[0]) == 1) reportAchivment("pioneer");
            return;
        case removeGemsAchivmentType:
            if (!hasFirst || !step("removedGems", 100, number(params[0]), false, v)) return;
            // Gems arrive several at a time, so ranges are used: 25 + 10 = 35 passes 30 without
            // ever equalling it. Further calls within the range ask for the same id again.
            if (v >= 30 && v < 100) reportAchivment("gem_buster");
            else if (v >= 100) reportAchivment("super_crush");
            return;
        case levelsStarsAchivmmentType:
            if (!hasFirst || !step("LevelStars", 30, number(params[0]), false, v)) return;
            if (v == 5) reportAchivment("star_master");
            if (v == 20) reportAchivment("well_done");
            if (v == 30) reportAchivment("super_fast");
            return;
        case wonBonusGameAchivmmentType:
            if (!hasFirst || !step("wonBonusGames", 5, number(params[0]), false, v)) return;
            if (v == 5) reportAchivment("prize_winner");
            return;
        case unlockIslandAchivmentType: {
            if (!hasFirst) {
                Log::d(" Need to send parms for achivmentType = 6");
                return;
            }
            static const char* const packs[] = {"mushrooms",     "volcano",      "christmas", "fireworks", "feel_the_love",
                                                "dinosaur_land", "crystal_land", "maya",      "UFO"};
            // packs starts at pack 2, so pack 5 reads index 3, "fireworks". Pack 1 or a fraction
            // such as 2.5 matches nothing.
            const double pack = number(params[0]);
            for (int p = 2; p <= 10; ++p)
                if (pack == p) reportAchivment(packs[p - 2]);
            return;
        }
        case specStoneAchivmentType: {
            if (!hasFirst) {
                Log::d("Need to send parms for achivmentType = 7");
                return;
            }
            const std::string name = text(params[0]);
            if (name == "movingBlock") reportAchivment("moving_on");
            else if (name == "teleport") reportAchivment("teleportation");
            else if (name == "bomd") reportAchivment("bomber");
            else if (name == "dynamite") reportAchivment("dynamit");
            return;
        }
        case useSolutionAchivmentType:
            reportAchivment("solver");
            return;
        case collectStarsForCrystallAchivmentType:
            if (!hasFirst) {
                Log::d("Need to send parms for achivmentType = 9");
                return;
            }
            // Strictly more is needed: if mNeedStars were 60, then 60 stars would report nothing
            // and 61 would.
            if (number(params[0]) > mNeedStars) reportAchivment("genious");
            return;
        case socialAchivmentType: {
            if (params.size() < 2) {
                Log::d("Need to send parms for achivmentType = 10");
                return;
            }
            const std::string kind = text(params[0]);
            // For gifts, requests and invitations this is an amount to add; for "numFriends" it is
            // the total itself, compared directly and not stored.
            const double n = number(params[1]);
            if (kind == "gift") {
                if (!step("socialGift", 5, n, false, v)) return;
                if (v == 1) reportAchivment("generous");
                if (v == 5) reportAchivment("helper");
            } else if (kind == "request") {
                if (step("socialRequest", 5, n, false, v) && v == 5) reportAchivment("active");
            } else if (kind == "invite") {
                if (step("socialInvite", 2, n, false, v) && v == 2) reportAchivment("social");
            } else if (kind == "numFriends") {
                if (n >= 5) reportAchivment("its_a_party");
            }
            return;
        }
        default:
            return;
    }
}

// Sends one achievement unless it is done, already on its way, not in the list, or without a
// google_id. Each of these ends quietly, with at most a log line.
void OAchivmentSystem::reportAchivment(const std::string& id) {
    using engine::utils::Log;
    Log::d("try to send achivment");
    // status covers reports accepted earlier, mPending those still waiting. Without the second
    // test, events arriving before the answer would send the same report again.
    if (status(id) != 0 || mPending.count(id)) return;
    const OAchivment* found = nullptr;
    for (const OAchivment& a : mAchivmentsList) {
        if (a.ID == id) {
            found = &a;
            break;
        }
    }
    if (!found) {
        Log::d("no achivment with id = " + id);
        return;
    }
    Log::d("find achivment = " + id);
    if (found->id_google.empty()) {
        Log::d("no achivment id for this platform");
        return;
    }
    Log::d("find achivment for platform = " + found->id_google);
    // Has to come before the insert: with no sender no answer would come, and the id would stay
    // pending.
    if (!mSender) return;
    // Inserted before the call because the sender may answer at once; inserting afterwards would
    // put back an id the answer had just removed. The answer uses this object, which must
    // therefore outlive every report still waiting.
    mPending.insert(id);
    // The record is looked up when the answer comes, so a report accepted
    // after a change of player marks the player now signed in.
    mSender(found->id_google, found->id_facebook, [this, id](bool accepted) {
        // Cleared on refusal too, so a later event can try the same achievement again.
        mPending.erase(id);
        if (accepted) setStatus(id);
    });
}

}  // namespace service::statistics
