/*
 * Keeps the split's two tables by id: storing under an id already present replaces its value, and
 * looking up an absent id gives none without adding an entry.
 */
#include "service/splits/OSplit.h"

namespace service::splits {

void OSplit::setDefaultParams(const std::string& id, double value) { mDefaults[id] = value; }

std::optional<double> OSplit::getDefualtParams(const std::string& id) const {
    auto it = mDefaults.find(id);
    if (it == mDefaults.end()) return std::nullopt;
    return it->second;
}

void OSplit::setShopParams(const std::string& id, ShopParams params) { mShop[id] = params; }

std::optional<OSplit::ShopParams> OSplit::getShopParamsByID(const std::string& id) const {
    auto it = mShop.find(id);
    if (it == mShop.end()) return std::nullopt;
    return it->second;
}

}  // namespace service::splits
