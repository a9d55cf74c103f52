/*
 * Builds a catalogue row or throws, so a constructed item starts with one of the four currency
 * constants and a price that is not NaN.
 */
#include "game/objects/OInternalShopItem.h"

#include <cmath>
#include <utility>

#include "engine/errors/OError.h"

namespace game::objects {

OInternalShopItem::OInternalShopItem(std::string id_, std::string name_, std::string currencyType_, double price_,
                                     std::int32_t numItems_, std::int32_t numFreeItems_)
    : id(std::move(id_)), name(std::move(name_)), numItems(numItems_), numFreeItems(numFreeItems_) {
    // The messages read the member id because id_ was already moved from in the initializer list.
    if (currencyType_ != CURRENCY_FREE && currencyType_ != CURRENCY_COIN && currencyType_ != CURRENCY_GEMS &&
        currencyType_ != CURRENCY_REAL)
        throw engine::OError("Не верно задан тип валюты для покупки: " + id);
    if (std::isnan(price_)) throw engine::OError("Не верно задана цена: " + id);
    currencyType = std::move(currencyType_);
    price = price_;
}

}  // namespace game::objects
