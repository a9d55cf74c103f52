/*
 * Holds the save store, the rate prompt and the cross-promotion window in one process-wide state
 * and runs the two dialogs built on them. A store arrives through initGame() or init(), while
 * setRateConfiguration() and setAdConfiguration() supply the prompt and the window class that
 * showRateDialog() and showMoreGames() need. The rate dialog runs in timed steps under an input
 * lock, and the window keeps the engine stopped from showMoreGames() until hideMoreGames().
 */
#include "engine/core/OSupportSystem.h"

#include <utility>

#include "engine/OEngine.h"
#include "engine/ad/OAdController.h"
#include "engine/core/OApplication.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/OStatisticSystem.h"
#include "engine/core/OTimer.h"
#include "engine/game/OGame.h"
#include "engine/gui/OWindow.h"
#include "engine/utils/Log.h"

namespace engine::core {

namespace {
struct State {
    // Not owned; gameInstance() checks that it is still current before handing it out.
    game::OGame* game = nullptr;
    // The store made here when the game made none.
    std::unique_ptr<game::OGame> ownGame;
    std::unique_ptr<ORateSystem> rate;
    OSupportSystem::WindowClass windowClass;
    std::string gameName;
    std::shared_ptr<gui::OWindow> window;
};
// Kept for the whole process: the held objects use other services on the way out.
State& state() {
    static State* s = new State;
    return *s;
}

const std::string kGameClassName = "engine::game::OGame";

// The runtime's one-shot timer; at once when no timer queue runs.
void later(double ms, std::function<void()> fn) {
    // The function is passed as a copy because it is needed again here when setTimeout() returns
    // 0.
    if (OTimer::setTimeout(ms, fn) == 0) fn();
}
}  // namespace

void OSupportSystem::initGame(game::OGame* game) {
    if (!game) return;
    state().game = game;
    game->lock();
}

void OSupportSystem::init() {
    if (game::OGame::instanse()) return;
    // The store's constructor registers itself through initGame(), so only ownership is left to
    // record here.
    auto store = std::make_unique<game::OGame>();
    store->setPrPlayerName(DEFAULT_PLAYER);
    state().ownGame = std::move(store);
    utils::Log::w("[" + kGameClassName + "] Был создан автоматически");
}

void OSupportSystem::setRateConfiguration(const RateClass& rateClass, const std::string& gameStoreId,
                                          const std::string& gameName,
                                          const std::optional<std::string>& urlPattern) {
    state().rate = rateClass ? rateClass(gameStoreId, gameName, urlPattern)
                             : std::make_unique<ORateSystem>(gameStoreId, gameName, urlPattern);
}

void OSupportSystem::setAdConfiguration(const WindowClass& windowClass, std::int32_t gameId,
                                        const std::string& gameName, std::int32_t platformId,
                                        const std::string& serverUrl) {
    OConfiguration::setPlatformId(platformId);
    ad::OAdController::init(gameId, platformId, serverUrl);
    state().windowClass = windowClass;
    state().gameName = gameName;
}

void OSupportSystem::showRateDialog(std::function<void(int answer)> hideCallback) {
    if (!state().rate) return;
    OApplication::lock();
    // The prompt's own lock ends once: 200 ms after the answer, when the store
    // page has been opened, or after RATE_LOCK_LIMIT_MS without an answer.
    auto locked = std::make_shared<bool>(true);
    // Several paths call this, and the shared flag lets just the first one unlock, so the lock
    // taken above is given back exactly once.
    auto release = [locked] {
        if (!*locked) return;
        *locked = false;
        OApplication::unlock();
    };
    // Started before the 500 ms delay, so the limit covers that wait too. It gives back the input
    // but does not close the prompt; a later answer is still reported.
    auto limit = std::make_shared<OTimer::TimerId>(OTimer::setTimeout(RATE_LOCK_LIMIT_MS, release));
    OStatisticSystem::showedRateWindow();
    later(500, [hideCallback = std::move(hideCallback), release, limit] {
        // Looked up again because reset() or setRateConfiguration() may have removed or replaced
        // the prompt during the delay.
        ORateSystem* rate = state().rate.get();
        if (!rate) {
            release();
            return;
        }
        rate->setOnUrlOpened(release);
        auto answered = std::make_shared<bool>(false);
        rate->showDialog([hideCallback, answered, release, limit](int status) {
            // The prompt answers once; a second answer is ignored.
            if (*answered) return;
            *answered = true;
            // Without this, an answer at 29,900 ms would see the input unlocked at 30,000 ms
            // instead of 200 ms after the answer.
            OTimer::clear(*limit);
            // 0 is cancel, 1 is rate and 2 is skip. Another status is not reported, but still
            // reaches the callback and the unlocking.
            if (status == 0) OStatisticSystem::clickCancelInRateWindow();
            if (status == 1) OStatisticSystem::clickRateInRateWindow();
            if (status == 2) OStatisticSystem::clickSkipInRateWindow();
            if (hideCallback) hideCallback(status);
            later(200, release);
        });
    });
}

void OSupportSystem::showMoreGames() {
    State& s = state();
    OApplication* app = OApplication::instanse();
    if (!s.windowClass || !app || s.window) return;
    OStatisticSystem::showedMoregamesWindow();
    auto window = s.windowClass(s.gameName);
    if (!window) return;
    s.window = window;
    app->addChild(window);
    OEngine::setMoreGamesWindow(window);
    OEngine::stop();
}

void OSupportSystem::hideMoreGames() {
    State& s = state();
    if (!s.window) return;
    // The state is cleared before the window is disposed, so a nested call returns at the check
    // above; the local pointer keeps the window alive until the end.
    auto window = std::exchange(s.window, nullptr);
    window->dispose();
    if (window->parent()) window->removeFromParent();
    OEngine::setMoreGamesWindow({});
    OEngine::start();
}

bool OSupportSystem::isMoreGamesShowed() { return state().window != nullptr; }

std::shared_ptr<gui::OWindow> OSupportSystem::getMoreGamesInstance() { return state().window; }

game::OGame* OSupportSystem::gameInstance() {
    // A store that has gone is no longer the engine's instance.
    game::OGame* held = state().game;
    // Compares addresses without touching the held store, which may already be destroyed.
    return held && held == game::OGame::instanse() ? held : nullptr;
}

ORateSystem* OSupportSystem::rateSystem() { return state().rate.get(); }

void OSupportSystem::reset() {
    // Comes first so that an open window is disposed and the engine restarted while the rest of
    // the state is still in place.
    hideMoreGames();
    State& s = state();
    s.rate.reset();
    s.windowClass = nullptr;
    s.gameName.clear();
    // Cleared before the owned store is destroyed, so gameInstance() gives null during its
    // destructor.
    s.game = nullptr;
    s.ownGame.reset();
    autoShowMoreGames = true;
}

}  // namespace engine::core
