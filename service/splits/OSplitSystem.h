#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "service/splits/OSplit.h"

namespace game::data {
class OGameInfo;
}

namespace service::splits {

// The A/B splits of the starting economy, read once from "splits.xml". All static.
class OSplitSystem {
public:
    OSplitSystem() = delete;

    static inline const std::string TYPE_DEFAULT = "defualt";
    static inline const std::string TYPE_SHOP = "shop";
    // The resource id of the splits file.
    static inline const std::string RESOURCE_ID = "splits.xml";

    // Reads the splits of the document (or of its root element) in file order.
    static void init(const pugi::xml_node& document);
    static bool isInited();

    static int getSplitNum();
    // The id of the n-th split, counting from 1; none before init or past the end.
    static std::optional<std::string> getSplitIDByNum(int n);
    // The last split with that id; none before init or when none matches.
    static std::shared_ptr<const OSplit> getSplitsByID(const std::string& id);

    // Chooses this installation's split once: when the player data holds no
    // split id, the split drawn by `uniform` (a number in [0, 1)) is stored
    // as its id and returned, for the caller to report to the statistics.
    // None when a split was chosen before or there is no split to choose.
    static std::optional<std::string> chooseSplit(game::data::OGameInfo& info, double uniform);

    // Forgets the splits (tests, a restart).
    static void reset();

private:
    static std::vector<std::shared_ptr<const OSplit>>& splits();
};

}  // namespace service::splits
