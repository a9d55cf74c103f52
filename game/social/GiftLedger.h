#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/utils/Callback.h"

namespace game::data {
class OGameInfo;
}

namespace game::social {

// The gifts the player took, kept in the player's save so that each one is
// credited exactly once, whatever window took it, however late the network
// answered and across restarts. A gift goes through three states: sent (the
// network was asked to take it), taken (the network did) and credited.
class GiftLedger {
public:
    explicit GiftLedger(data::OGameInfo& info) : mInfo(info) {}

    // The current player's ledger, or none without player data.
    static std::optional<GiftLedger> current();

    bool isCredited(const std::string& id) const;
    bool isTaken(const std::string& id) const;

    // The network is about to be asked to take the gift `data` ("send_coins_50").
    void sent(const std::string& id, const std::string& data);
    // The network answered that it took the gift.
    void taken(const std::string& id);
    // Gifts sent whose answer never came and that the network no longer
    // lists were taken there.
    void reconcile(const std::vector<std::string>& listedIds);

    // Credits a taken gift once; answers the amount credited (0 for none).
    int credit(const std::string& id);
    // Credits every taken gift not yet credited (left by a restart or a
    // window closed before its success alert); answers how many.
    int creditOutstanding();

    // Asks the network through `accept` to take message `id`; a gift the
    // network already took (its answer came after the queue gave up) is done
    // at once, and a gift's answer marks it taken before `done` runs.
    using Accept = std::function<void(const std::string& id, const engine::utils::Callback& done,
                                      const engine::utils::Callback& fail)>;
    static void accept(const Accept& accept, const std::string& id, bool isGift, const engine::utils::Callback& done,
                       const engine::utils::Callback& fail);

    // What one gift of `num` of `item` adds to the player data.
    static void apply(data::OGameInfo& info, const std::string& item, int num);

private:
    std::vector<std::string> ids(const char* key) const;
    void setIds(const char* key, const std::vector<std::string>& ids);
    std::string dataOf(const std::string& id) const;
    void setData(const std::string& id, const std::string& data);

    data::OGameInfo& mInfo;
};

}  // namespace game::social
