#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/utils/Callback.h"
#include "engine/utils/ClassName.h"
#include "net/data/DataStackLoader.h"
#include "platform/display/Point.h"

namespace engine::social {
class OSocial;
}

namespace game {

// Keeps the player's progress and inventory in step between the local save
// and the social profile, through two texts: the public data (pack and level
// code joined by "_") and the private data (13 fields joined by "_").
//
// Works on the player data (OGameInfo::current()), the level results
// (LevelsResults::instance()) and the social client and request queue that
// the game class connects.
class Synchronization {
    O_CLASS(game, Synchronization)
public:
    using Callback = engine::utils::Callback;
    using Point = platform::display::Point;

    // Throws: the class is all static.
    Synchronization();

    static constexpr std::int32_t star1Score = 4500;
    static constexpr std::int32_t star2Score = 7500;
    static constexpr std::int32_t star3Score = 11000;
    static constexpr int PRIVATE_FIELDS = 13;
    static constexpr int CHEST_SLOT = 6;

    // The social client and the foreground queue; the game class owns both
    // for the whole run. None detaches.
    static void connect(engine::social::OSocial* social, net::data::DataStackLoader* dataStack);

    // Packs in play.
    static inline int numAvalaiblePacks = 10;
    // The profile was found behind the local progress: the next write sends
    // the local place.
    static inline bool mIsNeedToUpdateDataToFacebook = false;
    // The last sign-in merged changes the network does not hold yet.
    static inline bool mMergedUnsent = false;

    // Slot 1..11 to level code (0..5, 7..11) and back.
    static int levelCodeOf(int slot);

    // x = pack, y = level code of the furthest open slot.
    static Point getLocalLevelandPack();
    // The sequential level number of a place (default: the local one).
    static int getLevelId(std::optional<Point> data = std::nullopt);

    static std::string getPublicData();
    static std::string getPrivateData(const std::string& publicData, std::int64_t syncTime);

    // Queues "updateMe" while signed in; neither handler is called otherwise.
    static void writeData(Callback completeHandler, Callback errorHandler, int heart = 0,
                          int unlockBridgeIndex = -1, bool withBlocker = true);
    // Merges the profile's private data into the local state.
    static void readData(bool fromLogin = false);
    // A write of this private data reached the network: the next merge
    // counts the other device's changes from it.
    static void noteWritten(const std::string& privateData);
    // The request that posts the progress, noting what it sent and what the
    // network took.
    static net::data::DataStackLoader::RequestFunction updateMeRequest(int heart, const std::string& publicData,
                                                                       const std::string& privateData);
    // Developer reset of the profile; queued, not started.
    static void clearUser(Callback callbackCompleate, Callback callbackFail);

    // The stars spread over count levels, three at most each, in passes.
    static std::vector<int> spreadStars(int count, int stars);
    static std::int32_t scoreOfStars(int stars);

private:
    static std::int64_t nowSeconds();
};

}  // namespace game
