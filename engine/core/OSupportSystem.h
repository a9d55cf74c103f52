#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ORateSystem.h"

namespace engine::game {
class OGame;
}
namespace engine::gui {
class OWindow;
}

namespace engine::core {

// What the initialiser chain leaves for the rest of the engine: the game's
// save store, the rate prompt and the cross-promotion window. All static.
class OSupportSystem {
public:
    OSupportSystem() = delete;

    // A rate prompt class: made with (store id, game name, URL pattern).
    using RateClass = std::function<std::unique_ptr<ORateSystem>(
        const std::string& gameStoreId, const std::string& gameName, const std::optional<std::string>& pattern)>;
    // A cross-promotion window class: made with the game name.
    using WindowClass = std::function<std::shared_ptr<gui::OWindow>(const std::string& gameName)>;

    template <class Rate>
    static RateClass rateClass() {
        return [](const std::string& id, const std::string& name, const std::optional<std::string>& pattern) {
            return std::unique_ptr<ORateSystem>(std::make_unique<Rate>(id, name, pattern));
        };
    }

    // Read by the application root on deactivation.
    static inline bool autoShowMoreGames = true;

    // Engine-internal: called by every save store's constructor; holds the
    // store as the game instance and locks its saving.
    static void initGame(game::OGame* game);
    // Engine-internal: without a save store, makes a plain one with the
    // player "DefaultPlayer" and warns.
    static void init();
    // Engine-internal: the rate prompt, of the given class or else the base one.
    static void setRateConfiguration(const RateClass& rateClass, const std::string& gameStoreId,
                                     const std::string& gameName,
                                     const std::optional<std::string>& urlPattern = std::nullopt);
    // Engine-internal: sets the platform id, starts the cross-promotion
    // controller and keeps the window class and the game name.
    static void setAdConfiguration(const WindowClass& windowClass, std::int32_t gameId, const std::string& gameName,
                                   std::int32_t platformId, const std::string& serverUrl);

    // The input comes back at the latest this long after the prompt began.
    static constexpr double RATE_LOCK_LIMIT_MS = 30000;
    // Locks input, shows the rate prompt 500 ms later, reports the answer,
    // hands it to hideCallback and unlocks 200 ms after it, or once the store
    // page is opened, or after RATE_LOCK_LIMIT_MS. Nothing happens without a
    // rate prompt.
    static void showRateDialog(std::function<void(int answer)> hideCallback = {});

    // Shows the cross-promotion window over the application and stops the
    // engine; nothing without a window class, without the application or
    // while a window is open.
    static void showMoreGames();
    // Closes the open window and starts the engine again.
    static void hideMoreGames();
    static bool isMoreGamesShowed();

    // Engine-internal.
    static std::shared_ptr<gui::OWindow> getMoreGamesInstance();
    // The held save store, or null (also once that store is gone).
    static game::OGame* gameInstance();
    static ORateSystem* rateSystem();
    // Back to the start state (tests, engine restart); a window still open is disposed.
    static void reset();

    static inline const std::string DEFAULT_PLAYER = "DefaultPlayer";
};

}  // namespace engine::core
