/*
 * Passes statistics reports on to the installed back ends and gives those back ends a clock, a
 * timer, random bytes and a small key store inside the game's save. Static calls such as
 * clickPlayButton() or startLevel() take a snapshot from backends() and call the matching virtual
 * method on its members in installation order. Back ends, store names and replaced services share
 * one process-wide State, which reset() empties. A back end gets its game object when init() makes
 * it, so the support system has to hold a save store by then for the key store to work.
 */
#include "engine/core/OStatisticSystem.h"

#include "platform/runtime/Runtime.h"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

#include "engine/core/OConfiguration.h"
#include "engine/core/OSupportSystem.h"
#include "engine/game/OGame.h"
#include "platform/runtime/SystemWallClock.h"

namespace engine::core {

namespace {
struct State {
    std::vector<std::unique_ptr<OStatisticSystem>> backends;
    std::map<int, std::string> storeTypes;
    // This and the next two members are empty unless replaced; wallClock(), getTimer() and
    // randomBytes() then fall back to the system's own service.
    std::shared_ptr<const platform::runtime::WallClock> wallClock;
    std::function<double()> timer;
    std::function<void(std::uint8_t*, std::size_t)> random;
};

// The zero point of getTimer(), on the steady clock so that a change of the calendar time cannot
// move it.
const auto kStart = std::chrono::steady_clock::now();

// getrandom() may deliver fewer bytes than asked, so the loop goes on behind what has arrived: of
// 300 bytes with 256 delivered, 44 remain. A signal only repeats the call; another error throws
// rather than leave the buffer partly filled.
void systemRandom(std::uint8_t* out, std::size_t n) {
    while (n > 0) {
        const ssize_t got = ::getrandom(out, n, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("no random source");
        }
        out += got;
        n -= static_cast<std::size_t>(got);
    }
}
// Kept for the whole process: back ends may hold services that go away at exit.
State& state() {
    static State* s = new State;
    return *s;
}
}  // namespace

// The game object is not owned and may be null; getProperty() then gives null and setProperty()
// drops the value.
OStatisticSystem::OStatisticSystem(game::OGame* game) : mGame(game) {}
OStatisticSystem::~OStatisticSystem() = default;

game::OGame* OStatisticSystem::supportGame() { return OSupportSystem::gameInstance(); }

void OStatisticSystem::append(std::unique_ptr<OStatisticSystem> backend) {
    State& s = state();
    s.backends.push_back(std::move(backend));
    // Assigned whole on each append, so repeating it changes nothing. After reset() storeType(5)
    // is "" until the next back end brings back "android_market".
    s.storeTypes = {{2, "appstore_iphone"}, {3, "appstore_ipad"}, {5, "android_market"}, {6, "amazon_market"}};
}

std::vector<OStatisticSystem*> OStatisticSystem::backends() {
    std::vector<OStatisticSystem*> out;
    // Ownership stays in State. The copied pointers survive growth of the vector during a report,
    // but not reset(), which destroys the back ends.
    for (auto& b : state().backends) out.push_back(b.get());
    return out;
}

std::string OStatisticSystem::storeType(int platformId) {
    const auto& types = state().storeTypes;
    const auto it = types.find(platformId);
    return it == types.end() ? std::string() : it->second;
}

void OStatisticSystem::reset() {
    State& s = state();
    s.backends.clear();
    s.storeTypes.clear();
    s.wallClock.reset();
    s.timer = nullptr;
    s.random = nullptr;
}

// Back ends are called through a snapshot, so one installed during a report
// hears the next report only.
void OStatisticSystem::buttonToAll(const Code& button, const Args& values) {
    for (auto* b : backends()) b->clickButton(button, values);
}
void OStatisticSystem::windowToAll(const Code& window) {
    for (auto* b : backends()) b->showedWindow(window);
}

void OStatisticSystem::clickHelpButton() { buttonToAll(BUTTON_HELP); }
void OStatisticSystem::clickOptionsButton() { buttonToAll(BUTTON_OPTIONS); }
void OStatisticSystem::clickHightScoresButton() { buttonToAll(BUTTON_HIGHTSCORES); }
void OStatisticSystem::clickMoregamesButton() { buttonToAll(BUTTON_MOREGAMES); }
void OStatisticSystem::clickShareButton() { buttonToAll(BUTTON_SHARE); }
void OStatisticSystem::clickLogoButton() { buttonToAll(BUTTON_LOGO); }
void OStatisticSystem::clickRateInMainMenu() { buttonToAll(BUTTON_RATE_IN_MAINMENU); }
void OStatisticSystem::clickRateInResults() { buttonToAll(BUTTON_RATE_IN_RESULTS); }
void OStatisticSystem::clickPlayButton() { buttonToAll(BUTTON_PLAY); }
void OStatisticSystem::clickBannerInMoregames(int gameId, int position) {
    buttonToAll(BUTTON_BANNER_IN_MOREGAMES, {Value(gameId), Value(position)});
}
void OStatisticSystem::clickBannerInGame(int gameId) { buttonToAll(BUTTON_BANNER_IN_GAME, {Value(gameId)}); }
void OStatisticSystem::clickRateInRateWindow() { buttonToAll(BUTTON_RATE_IN_RATE); }
void OStatisticSystem::clickSkipInRateWindow() { buttonToAll(BUTTON_SKIP_IN_RATE); }
void OStatisticSystem::clickCancelInRateWindow() { buttonToAll(BUTTON_CANCEL_IN_RATE); }

void OStatisticSystem::showedMoregamesWindow() { windowToAll(WINDOW_MOREGAMES); }
void OStatisticSystem::showedIngameBannerWindow() { windowToAll(WINDOW_INGAME_BANNER); }
void OStatisticSystem::showedRateWindow() { windowToAll(WINDOW_RATE); }

void OStatisticSystem::gameLoaded(const std::string& language) {
    const auto all = backends();
    // With no back end the platform id is not even read. OSupportSystem::setAdConfiguration() sets
    // that id, so a load reported earlier carries whatever was set before.
    if (all.empty()) return;
    const int platform = OConfiguration::prPlatformId();
    for (auto* b : all) b->doGameLoaded(platform, language);
}
void OStatisticSystem::nameEntered() {
    for (auto* b : backends()) b->doNameEntered();
}
void OStatisticSystem::languageChanged(const std::string& language) {
    for (auto* b : backends()) b->doLanguageChanged(language);
}
void OStatisticSystem::startLevel(int gameLevel, int realLevel, bool hasOpponent) {
    for (auto* b : backends()) b->doStartLevel(gameLevel, realLevel, hasOpponent);
}
void OStatisticSystem::endLevel(bool isWin, bool isHasBonus) {
    for (auto* b : backends()) b->doEndLevel(isWin, isHasBonus);
}
void OStatisticSystem::customEvent(const std::string& name, const Value& parameters, int interval,
                                   const Filter& system) {
    for (auto* b : backends())
        if (!system || system(*b)) b->doCustomEvent(name, parameters, interval);
}
void OStatisticSystem::setSplitter(const std::string& name) {
    for (auto* b : backends()) b->doSetSplitter(name);
}

void OStatisticSystem::setWallClock(std::shared_ptr<const platform::runtime::WallClock> clock) {
    state().wallClock = std::move(clock);
}
const platform::runtime::WallClock& OStatisticSystem::wallClock() {
    static const platform::runtime::SystemWallClock system;
    const auto& c = state().wallClock;
    // The reference to a replaced clock holds until setWallClock() or reset() lets that clock go,
    // so fetch it anew for each use.
    return c ? *c : system;
}
void OStatisticSystem::setTimer(std::function<double()> timer) { state().timer = std::move(timer); }
double OStatisticSystem::getTimer() {
    if (state().timer) return state().timer();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
}
void OStatisticSystem::setRandomBytes(std::function<void(std::uint8_t*, std::size_t)> source) {
    state().random = std::move(source);
}
void OStatisticSystem::randomBytes(std::uint8_t* out, std::size_t n) {
    if (state().random)
        state().random(out, n);
    else
        systemRandom(out, n);
}

void OStatisticSystem::attachRuntime(platform::runtime::Runtime* runtime) {
    static platform::runtime::Runtime* attached = nullptr;
    static std::uint64_t listener = 0;
    // The old listener goes first, so at most one runtime closes the sessions on quitting. The old
    // runtime is called here and must still exist: detach with null before destroying it.
    if (attached) attached->removeListener(listener);
    attached = runtime;
    listener = runtime ? runtime->addQuitListener([] { pauseSession(); }) : 0;
}

void OStatisticSystem::pauseSession() {
    for (auto* b : backends()) b->doPauseSession();
}
void OStatisticSystem::resumeSession() {
    for (auto* b : backends()) b->doResumeSession();
}

platform::amf::Value OStatisticSystem::config() {
    // Uses mGame unchecked, so callers test it for null first. A missing store is created and
    // saved at once, which means that even a first read can write to the save.
    platform::amf::Value stored = mGame->GetCustomData(CONFIG_KEY);
    if (stored.isObject()) return stored;
    stored = platform::amf::Value::object();
    mGame->SetCustomData(CONFIG_KEY, stored);
    mGame->SaveCache();
    return stored;
}

platform::amf::Value OStatisticSystem::getProperty(const std::string& name) {
    if (!mGame) return platform::amf::Value::null();
    // Held const so that [] picks the reading overload and a missing key is not added.
    const platform::amf::Value store = config();
    return static_cast<const platform::amf::Value&>(store)[name];
}

void OStatisticSystem::setProperty(const std::string& name, platform::amf::Value value) {
    if (!mGame) return;
    // Does not go through config(), which would save an empty store first; this way a missing
    // store is saved once, together with its first value.
    platform::amf::Value stored = mGame->GetCustomData(CONFIG_KEY);
    if (!stored.isObject()) stored = platform::amf::Value::object();
    stored[name] = std::move(value);
    mGame->SetCustomData(CONFIG_KEY, stored);
    mGame->SaveCache();
}

}  // namespace engine::core
