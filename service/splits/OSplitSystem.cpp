/*
 * Loads the splits into one static list and hands out entries by position or by id. init has to
 * come first, as the lookups and chooseSplit give nothing until it has run. chooseSplit turns a
 * random number into a position and stores the id found there in the player data, which then
 * blocks any later draw.
 */
#include "service/splits/OSplitSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/utils/Log.h"
#include "game/data/NumberText.h"
#include "game/data/OGameInfo.h"

namespace service::splits {

namespace {

// Kept apart from the list, since a document without splits still counts as read.
bool sInited = false;

// Given a whole document, skips comments and declarations to reach the first element; any other
// node is taken as the root itself.
pugi::xml_node rootOf(const pugi::xml_node& document) {
    if (document.type() != pugi::node_document) return document;
    return document.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
}

std::optional<double> numberAttribute(const pugi::xml_node& item, const char* name) {
    const pugi::xml_attribute a = item.attribute(name);
    if (!a) return std::nullopt;
    return game::data::NumberText::number(a.value());
}

}  // namespace

std::vector<std::shared_ptr<const OSplit>>& OSplitSystem::splits() {
    static std::vector<std::shared_ptr<const OSplit>> s;
    return s;
}

void OSplitSystem::init(const pugi::xml_node& document) {
    auto& list = splits();
    // A repeated init replaces the earlier splits instead of adding to them.
    list.clear();
    for (const pugi::xml_node& node : rootOf(document).children("split")) {
        auto split = std::make_shared<OSplit>(node.attribute("id").value());
        for (const pugi::xml_node& item : node.children("item")) {
            const std::string id = item.attribute("id").value();
            if (item.attribute("typeSplit").value() == TYPE_SHOP) {
                split->setShopParams(id, {numberAttribute(item, "num"), numberAttribute(item, "numFree")});
                continue;
            }
            // Any kind but "shop" gives a starting value; a value that is
            // not a number gives none.
            if (auto v = numberAttribute(item, "value"))
                split->setDefaultParams(id, *v);
            else
                engine::utils::Log::w("[OSplitSystem] split " + split->splitID + ": item " + id +
                                      " has no numeric value");
        }
        list.push_back(std::move(split));
    }
    sInited = true;
}

bool OSplitSystem::isInited() { return sInited; }

int OSplitSystem::getSplitNum() { return static_cast<int>(splits().size()); }

std::optional<std::string> OSplitSystem::getSplitIDByNum(int n) {
    if (!sInited || n < 1 || n > getSplitNum()) return std::nullopt;
    return splits()[static_cast<std::size_t>(n - 1)]->splitID;
}

std::shared_ptr<const OSplit> OSplitSystem::getSplitsByID(const std::string& id) {
    if (!sInited) return nullptr;
    // The search goes on after a match, so that of two splits sharing an id the later one wins.
    std::shared_ptr<const OSplit> found;
    for (const auto& s : splits())
        if (s->splitID == id) found = s;
    return found;
}

std::optional<std::string> OSplitSystem::chooseSplit(game::data::OGameInfo& info, double uniform) {
    if (info.getSplitID()) return std::nullopt;
    const int count = getSplitNum();
    if (!sInited || count == 0) return std::nullopt;
    // Each split has the same chance; a draw outside [0, 1) stays on the list.
    const double u = std::isfinite(uniform) ? std::clamp(uniform, 0.0, 1.0) : 0.0;
    // With four splits, u = 0.5 gives floor(2) + 1 = 3. The clamp is for u = 1, which would
    // otherwise give 5.
    const int n = std::clamp(static_cast<int>(std::floor(u * count)) + 1, 1, count);
    // The id is always present here: init has run and n lies within 1 and count.
    const std::string id = *getSplitIDByNum(n);
    engine::utils::Log::i("split choosen id = " + id);
    info.setSplitID(id);
    return id;
}

void OSplitSystem::reset() {
    splits().clear();
    sInited = false;
}

}  // namespace service::splits
