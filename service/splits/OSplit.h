#pragma once
#include <map>
#include <optional>
#include <string>

namespace service::splits {

// One variant of the starting economy: its starting values by item id and
// the store items it changes.
class OSplit {
public:
    // A store item of the split; a value that is not a number is absent.
    struct ShopParams {
        std::optional<double> num;
        std::optional<double> numFree;
    };

    explicit OSplit(std::string id) : splitID(std::move(id)) {}

    std::string splitID;

    void setDefaultParams(const std::string& id, double value);
    // The starting value for the id, or none.
    std::optional<double> getDefualtParams(const std::string& id) const;

    void setShopParams(const std::string& id, ShopParams params);
    // The store item of that catalogue id, or none.
    std::optional<ShopParams> getShopParamsByID(const std::string& id) const;

private:
    std::map<std::string, double> mDefaults;
    std::map<std::string, ShopParams> mShop;
};

}  // namespace service::splits
