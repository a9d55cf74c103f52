#pragma once
#include <cstdint>
#include <string>

namespace game::objects {

// One row of the store catalogue.
class OInternalShopItem {
public:
    static inline const std::string CURRENCY_FREE = "free";
    static inline const std::string CURRENCY_COIN = "coin";
    static inline const std::string CURRENCY_GEMS = "gems";
    static inline const std::string CURRENCY_REAL = "real";

    // Throws OError "Не верно задан тип валюты для покупки: " + id for a
    // currency other than the four, "Не верно задана цена: " + id for a NaN price.
    OInternalShopItem(std::string id, std::string name, std::string currencyType, double price,
                      std::int32_t numItems, std::int32_t numFreeItems);

    std::string id;
    // Text id of the item's name.
    std::string name;
    std::string currencyType;
    double price = 0;
    // The goods given, free part included.
    std::int32_t numItems = 0;
    // The part of numItems shown as a free extra; -1 shows none.
    std::int32_t numFreeItems = 0;
};

}  // namespace game::objects
