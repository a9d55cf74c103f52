/*
 * Keeps a list of score entries for each mode inside one AMF record, sorted from the highest score
 * down and limited by iMaxElements when scores are added. The methods reach a mode's list through
 * list(), which hands back a Value sharing the stored array, so edits to it change the table.
 * AddScore() sorts again after each change, and IsRecord() and GetRecord() rely on that order by
 * looking at the first entry alone.
 */
#include "engine/game/OScoresTable.h"

#include <algorithm>
#include <memory>

#include "engine/game/BoundedValues.h"
#include "platform/amf/Array.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Object.h"
#include "platform/amf/Traits.h"

namespace engine::game {

namespace {

const std::vector<std::string> kFields = {"iMaxElements", "iTable"};

const std::shared_ptr<const platform::amf::Traits>& traits() {
    static const auto t = std::make_shared<const platform::amf::Traits>(
        platform::amf::Traits{OScoresTable::ALIAS, kFields, false, false});
    return t;
}

// An element that is not a score record counts as 0, so it sorts among the zero scores instead of
// stopping the comparison.
std::int32_t scoreOf(const platform::amf::Value& entry) {
    auto p = OScoreParams::from(entry);
    return p ? p->iScore() : 0;
}

}  // namespace

OScoresTable::OScoresTable(int modes, int size) : mValue(Value::object(traits())) {
    auto& o = mValue.asObject();
    o.set("iMaxElements", size);
    Value table = Value::array();
    // Each mode gets a separate array; pushing one shared array would mix the scores of all modes.
    for (int i = 0; i < modes; ++i) table.asArray().dense.push_back(Value::array());
    o.set("iTable", table);
}

bool OScoresTable::isRecord(const Value& value) { return value.isObject() && value.asObject().className() == ALIAS; }

std::optional<OScoresTable> OScoresTable::from(const Value& value) {
    if (!isRecord(value)) return std::nullopt;
    return OScoresTable(Wrap{}, value);
}

std::int32_t OScoresTable::iMaxElements() const { return boundedInt(mValue.asObject().get("iMaxElements")); }

// With create false this changes nothing and returns null for whatever is missing. With create
// true it repairs each level in turn: the outer table, the slot and the list. A negative mode
// gives null either way.
OScoresTable::Value OScoresTable::list(int mode, bool create) const {
    if (mode < 0) return Value::null();
    auto& o = mValue.asObject();
    Value table = o.get("iTable");
    if (!table.isArray()) {
        if (!create) return Value::null();
        table = Value::array();
        o.set("iTable", table);
    }
    auto& dense = table.asArray().dense;
    const auto m = static_cast<std::size_t>(mode);
    if (m >= dense.size()) {
        if (!create) return Value::null();
        // Asking for mode 3 in a table with one list grows it to four slots. Slots 1 and 2 stay
        // unfilled until they are themselves requested with create.
        dense.resize(m + 1);
    }
    if (!dense[m].isArray()) {
        if (!create) return Value::null();
        dense[m] = Value::array();
    }
    return dense[m];
}

int OScoresTable::size(int mode) const {
    Value l = list(mode, false);
    return l.isArray() ? static_cast<int>(l.asArray().dense.size()) : 0;
}

bool OScoresTable::IsRecord(int mode, std::int32_t score) const {
    Value l = list(mode, false);
    if (!l.isArray() || l.asArray().dense.empty()) return true;
    // Equalling the top score counts as a record: with 90 on top, 90 passes and 89 does not.
    return score >= scoreOf(l.asArray().dense.front());
}

std::int32_t OScoresTable::GetRecord(int mode) const {
    Value l = list(mode, false);
    if (!l.isArray() || l.asArray().dense.empty()) return 0;
    return scoreOf(l.asArray().dense.front());
}

bool OScoresTable::AddScore(const std::string& name, std::int32_t score, int mode, std::int32_t level,
                            bool aReplase) {
    Value l = list(mode, true);
    if (!l.isArray()) return false;
    auto& dense = l.asArray().dense;
    // A negative limit is raised to 0 before the unsigned cast, which would otherwise turn it into
    // a huge capacity.
    const auto max = static_cast<std::size_t>(std::max(0, iMaxElements()));
    const bool full = dense.size() >= max;
    // A full list takes only a score strictly above its last entry: if the last is 50, 50 is
    // refused and 51 goes on. With a limit of 0 the list is full while empty, and everything is
    // refused.
    if (full && !(dense.empty() ? false : scoreOf(dense.back()) < score)) return false;
    // Without aReplase a name already listed keeps one entry, replaced only by an equal or higher
    // score. With it the name lookup is skipped, so a name can appear several times.
    if (!aReplase) {
        const int at = FindByName(mode, name);
        if (at >= 0) {
            if (score < scoreOf(dense[static_cast<std::size_t>(at)])) return false;
            dense[static_cast<std::size_t>(at)] = OScoreParams(name, score, level).value();
            SortOn(mode);
            return true;
        }
    }
    // The list was sorted before this call, so in a full one the entry overwritten is the lowest.
    if (!full)
        dense.push_back(OScoreParams(name, score, level).value());
    else
        dense.back() = OScoreParams(name, score, level).value();
    SortOn(mode);
    return true;
}

std::optional<OScoreParams> OScoresTable::GetScore(int mode, int index) const {
    Value l = list(mode, false);
    if (!l.isArray() || index < 0 || static_cast<std::size_t>(index) >= l.asArray().dense.size())
        return std::nullopt;
    return OScoreParams::from(l.asArray().dense[static_cast<std::size_t>(index)]);
}

void OScoresTable::Clear(int mode) {
    Value l = list(mode, false);
    if (l.isArray()) l.asArray().dense.clear();
}

void OScoresTable::SortOn(int mode) {
    Value l = list(mode, false);
    if (!l.isArray()) return;
    auto& dense = l.asArray().dense;
    // The sort is stable, so a newly appended score lands behind older equal ones: adding 70 to
    // 90, 70 puts the new 70 third.
    std::stable_sort(dense.begin(), dense.end(),
                     [](const Value& a, const Value& b) { return scoreOf(a) > scoreOf(b); });
}

int OScoresTable::FindByName(int mode, const std::string& name) const {
    Value l = list(mode, false);
    if (!l.isArray()) return -1;
    const auto& dense = l.asArray().dense;
    for (std::size_t i = 0; i < dense.size(); ++i) {
        auto p = OScoreParams::from(dense[i]);
        // Names must match exactly, including case. Elements that are not score records are passed
        // over but still count in the index.
        if (p && p->iName() == name) return static_cast<int>(i);
    }
    return -1;
}

void OScoresTable::registerAlias() {
    platform::amf::ClassRegistry::global().registerClass(ALIAS, kFields, false, [](platform::amf::Object& o) {
        o.set("iMaxElements", 10);
        o.set("iTable", Value::array());
    });
}

}  // namespace engine::game
