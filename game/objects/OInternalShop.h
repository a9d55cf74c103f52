#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/objects/OInternalShopItem.h"

namespace platform::billing {
class Billing;
}

namespace game::objects {

// The store catalogue: every item the store sells, read once from "shop.xml".
// It answers lookups by catalogue id (the first row with the id) and takes the
// price of one item; the caller credits the goods.
//
// Rows paid in "coin" or "gems" are paid from that balance, "free" rows cost
// nothing, and "real" rows are paid through the billing service: their goods
// are handed over only for a confirmed payment, once per order.
class OInternalShop {
public:
    OInternalShop() = delete;

    static inline const std::string RESOURCE_ID = "shop.xml";

    // Failure answers of purchase: too few gems, too few coins. A real-money
    // row that is not paid fails with the billing service's reason.
    static inline const std::string FAIL_GEMS = "primeMoney";
    static inline const std::string FAIL_COINS = "coinsMoney";

    static inline const std::string LIVES_PACK1 = "livesPack1";
    static inline const std::string LIVES_PACK2 = "livesPack2";
    static inline const std::string LIVES_PACK3 = "livesPack3";
    static inline const std::string COINS_PACK1 = "coinsPack1";
    static inline const std::string COINS_PACK2 = "coinsPack2";
    static inline const std::string COINS_PACK3 = "coinsPack3";
    static inline const std::string COINS_PACK4 = "coinsPack4";
    static inline const std::string UNDOES_PACK1 = "undoesPack1";
    static inline const std::string UNDOES_PACK2 = "undoesPack2";
    static inline const std::string UNDOES_PACK3 = "undoesPack3";
    static inline const std::string UNDOES_PACK4 = "undoesPack4";
    static inline const std::string UNDOES_PACK5 = "undoesPack5";
    static inline const std::string SOLUTIONS1_PACK1 = "solution1Pack1";
    static inline const std::string SOLUTIONS1_PACK2 = "solution1Pack2";
    static inline const std::string SOLUTIONS1_PACK3 = "solution1Pack3";
    static inline const std::string SOLUTIONS2_PACK1 = "solution2Pack1";
    static inline const std::string SOLUTIONS2_PACK2 = "solution2Pack2";
    static inline const std::string SOLUTIONS2_PACK3 = "solution2Pack3";
    static inline const std::string SOLUTIONS3_PACK1 = "solution3Pack1";
    static inline const std::string SOLUTIONS3_PACK2 = "solution3Pack2";
    static inline const std::string SOLUTIONS3_PACK3 = "solution3Pack3";
    static inline const std::string SOLUTIONS4_PACK1 = "solution4Pack1";
    static inline const std::string SOLUTIONS4_PACK2 = "solution4Pack2";
    static inline const std::string SOLUTIONS4_PACK3 = "solution4Pack3";
    static inline const std::string GEMS_PACK1 = "gemsPack1";
    static inline const std::string GEMS_PACK2 = "gemsPack2";
    static inline const std::string GEMS_PACK3 = "gemsPack3";
    static inline const std::string GEMS_PACK4 = "gemsPack4";
    static inline const std::string GEMS_PACK5 = "gemsPack5";
    static inline const std::string PACK1 = "pack1";
    static inline const std::string PACK2 = "pack2";
    static inline const std::string PACK3 = "pack3";
    static inline const std::string PACK4 = "pack4";
    static inline const std::string PACK5 = "pack5";
    static inline const std::string PACK6 = "pack6";
    static inline const std::string PACK7 = "pack7";
    static inline const std::string PACK8 = "pack8";
    static inline const std::string PACK9 = "pack9";
    static inline const std::string PACK10 = "pack10";
    static inline const std::string PACK11 = "pack11";
    static inline const std::string PACK12 = "pack12";
    static inline const std::string PACK13 = "pack13";
    static inline const std::string PACK14 = "pack14";
    static inline const std::string PACK15 = "pack15";
    static inline const std::string PACK16 = "pack16";

    // Builds the list from the application's resource "shop.xml" and frees
    // that document. A missing resource is logged and leaves the list empty.
    // A row that fails its checks throws its OError; the rows before it stay.
    static void init();
    // The same from a document (or its root element).
    static void init(const pugi::xml_node& document);
    // Gives the rows the store values of the player's split, once the split
    // system is ready and the player has one; init does it too.
    static void applySplit();

    // currencyType + "_" + the price in its shortest form ("gems_10"), or "".
    static std::string getPriceById(const std::string& id);
    // Text id of the name, or "".
    static std::string getNameById(const std::string& id);
    // The goods given, or 0.
    static std::int32_t getNumById(const std::string& id);
    // The free part, or -1.
    static std::int32_t getNumFreeById(const std::string& id);

    using Success = std::function<void(std::int32_t numItems)>;
    using Fail = std::function<void(const std::string& reason)>;
    // Takes the price of the row and answers success with its numItems, or
    // fail with the reason, spending nothing. An unknown id answers nothing.
    static void purchase(const std::string& id, Success success, Fail fail);

    // The payment service of real-money rows; the desktop one until another
    // is installed. None restores the desktop one.
    static void setBilling(std::shared_ptr<platform::billing::Billing> billing);
    static platform::billing::Billing& billing();

    static const std::vector<OInternalShopItem>& items();
    // Empties the list and restores the desktop billing (tests, a restart).
    static void reset();

private:
    static const OInternalShopItem* find(const std::string& id);
    static void payReal(const OInternalShopItem& item, Success success, Fail fail);
};

}  // namespace game::objects
