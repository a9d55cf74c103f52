/*
 * Moves gifts through three lists in the player's save: sent files a gift, taken or reconcile
 * moves it on, and credit drops it, records its id and adds the amount to the player data. Each
 * change reads a list from the save, edits the copy and writes it back, so the ledger object holds
 * no state of its own. The sent and taken lists are flat, with an id followed by its data.
 */
#include "game/social/GiftLedger.h"

#include <algorithm>
#include <optional>

#include "engine/utils/Log.h"
#include "game/data/Credit.h"
#include "game/data/OGameInfo.h"
#include "game/windows/GiftData.h"
#include "platform/amf/Array.h"
#include "platform/amf/Value.h"

namespace game::social {

using platform::amf::Value;

namespace {

constexpr const char* kCredited = "giftsCredited";
// Pairs of id and gift data, one list per state.
constexpr const char* kSent = "giftsSent";
constexpr const char* kTaken = "giftsTaken";
// Ids of credited gifts kept; the network never lists a taken gift again, so
// only recent ones can come back from a list loaded before the take.
constexpr std::size_t kCreditedKept = 500;

// A value that is not an array reads as an empty list. An element that is not a string becomes an
// empty text instead of being skipped, which would shift all the pairs after it.
std::vector<std::string> textsOf(const Value& v) {
    std::vector<std::string> out;
    if (!v.isArray()) return out;
    for (const Value& e : v.asArray().dense) out.push_back(e.isString() ? e.asString() : std::string());
    return out;
}

Value arrayOf(const std::vector<std::string>& texts) {
    std::vector<Value> dense;
    dense.reserve(texts.size());
    for (const auto& t : texts) dense.emplace_back(t);
    return Value::array(std::move(dense));
}

bool hasPair(const std::vector<std::string>& pairs, const std::string& id) {
    // Steps of two compare ids only, and i + 1 leaves out a last id that has no data after it.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs[i] == id) return true;
    return false;
}

// An empty result means that there was no such pair; taken and credit stop on it.
std::string dropPair(std::vector<std::string>& pairs, const std::string& id) {
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs[i] == id) {
            std::string data = pairs[i + 1];
            pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i), pairs.begin() + static_cast<std::ptrdiff_t>(i + 2));
            return data;
        }
    return {};
}

}  // namespace

std::optional<GiftLedger> GiftLedger::current() {
    auto* info = data::OGameInfo::current();
    if (!info) return std::nullopt;
    return GiftLedger(*info);
}

std::vector<std::string> GiftLedger::ids(const char* key) const { return textsOf(mInfo.GetCustomData(key)); }
void GiftLedger::setIds(const char* key, const std::vector<std::string>& ids) { mInfo.SetCustomData(key, arrayOf(ids)); }

bool GiftLedger::isCredited(const std::string& id) const {
    const auto list = ids(kCredited);
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool GiftLedger::isTaken(const std::string& id) const { return hasPair(ids(kTaken), id); }

void GiftLedger::sent(const std::string& id, const std::string& data) {
    if (id.empty() || isCredited(id) || isTaken(id)) return;
    auto list = ids(kSent);
    // A second request for the same gift replaces its pair, so the id stays in the list once.
    dropPair(list, id);
    list.push_back(id);
    list.push_back(data);
    setIds(kSent, list);
}

void GiftLedger::taken(const std::string& id) {
    auto sentList = ids(kSent);
    const std::string data = dropPair(sentList, id);
    if (data.empty()) return;
    // Written before the check below, so that a gift already taken or credited also leaves the
    // sent list.
    setIds(kSent, sentList);
    if (isCredited(id) || isTaken(id)) return;
    auto list = ids(kTaken);
    list.push_back(id);
    list.push_back(data);
    setIds(kTaken, list);
}

void GiftLedger::reconcile(const std::vector<std::string>& listedIds) {
    // taken rewrites the saved list during the loop, so the loop walks its own copy.
    const auto sentList = ids(kSent);
    for (std::size_t i = 0; i + 1 < sentList.size(); i += 2)
        if (std::find(listedIds.begin(), listedIds.end(), sentList[i]) == listedIds.end()) taken(sentList[i]);
}

void GiftLedger::accept(const Accept& accept, const std::string& id, bool isGift, const engine::utils::Callback& done,
                        const engine::utils::Callback& fail) {
    auto ledger = current();
    // Taken by an answer that came too late for the queue: done.
    if (isGift && ledger && ledger->isTaken(id)) {
        done();
        return;
    }
    // The answer may come much later, so the callback looks up the ledger of the player current at
    // that time instead of keeping this one, which holds only a reference to the player data.
    const engine::utils::Callback taken = isGift ? engine::utils::Callback([id, done] {
        if (auto l = current()) l->taken(id);
        done();
    })
                                                 : done;
    accept(id, taken, fail);
}

int GiftLedger::credit(const std::string& id) {
    auto list = ids(kTaken);
    const std::string data = dropPair(list, id);
    if (data.empty()) return 0;
    // The pair is dropped and the id recorded before the data is parsed, so a gift that can't be
    // read or adds nothing is settled with 0 and not tried again.
    setIds(kTaken, list);
    if (isCredited(id)) return 0;
    auto credited = ids(kCredited);
    credited.push_back(id);
    // New ids go to the end, so the oldest are cut: with 501 ids the first one goes.
    if (credited.size() > kCreditedKept)
        credited.erase(credited.begin(), credited.begin() + static_cast<std::ptrdiff_t>(credited.size() - kCreditedKept));
    setIds(kCredited, credited);
    const auto gift = windows::gift::parse(data);
    if (!gift || !gift->isSend()) return 0;
    const int num = windows::gift::creditable(gift->item, gift->num);
    if (num <= 0) {
        engine::utils::Log::i("Gift not credited: " + gift->item);
        return 0;
    }
    apply(mInfo, gift->item, num);
    return num;
}

int GiftLedger::creditOutstanding() {
    // credit shortens the saved list, so this too works on a copy. Gifts that add nothing are
    // settled but not counted.
    const auto list = ids(kTaken);
    int n = 0;
    for (std::size_t i = 0; i + 1 < list.size(); i += 2)
        if (credit(list[i]) > 0) ++n;
    return n;
}

void GiftLedger::apply(data::OGameInfo& info, const std::string& item, int num) {
    switch (windows::gift::typeCode(item)) {
        case 1: info.setPrLife(data::credited(info.prLife(), num)); break;
        case 2: info.setPrCoin(data::credited(info.prCoin(), num)); break;
        case 3: info.setPrUndoes(data::credited(info.prUndoes(), num)); break;
        case 4: info.setPrSolutions3(data::credited(info.prSolutions3(), num)); break;
        case 5: info.setPrGiftedStars(data::credited(info.prGiftedStars(), num)); break;
        default: break;
    }
}

}  // namespace game::social
