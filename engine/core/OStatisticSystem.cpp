#include "engine/core/OStatisticSystem.h"

#include "engine/core/OSupportSystem.h"
#include "engine/game/OGame.h"

namespace engine::core {

namespace {
struct State {
    std::vector<std::unique_ptr<OStatisticSystem>> backends;
    std::map<int, std::string> storeTypes;
};
// Kept for the whole process: back ends may hold services that go away at exit.
State& state() {
    static State* s = new State;
    return *s;
}
}  // namespace

OStatisticSystem::OStatisticSystem(game::OGame* game) : mGame(game) {}
OStatisticSystem::~OStatisticSystem() = default;

game::OGame* OStatisticSystem::supportGame() { return OSupportSystem::gameInstance(); }

void OStatisticSystem::append(std::unique_ptr<OStatisticSystem> backend) {
    State& s = state();
    s.backends.push_back(std::move(backend));
    s.storeTypes = {{2, "appstore_iphone"}, {3, "appstore_ipad"}, {5, "android_market"}, {6, "amazon_market"}};
}

std::vector<OStatisticSystem*> OStatisticSystem::backends() {
    std::vector<OStatisticSystem*> out;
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
}

// Back ends are called through a snapshot, so one installed during a report
// hears the next report only.
void OStatisticSystem::buttonToAll(const Code& button) {
    for (auto* b : backends()) b->clickButton(button);
}
void OStatisticSystem::windowToAll(const Code& window) {
    for (auto* b : backends()) b->showedWindow(window);
}

void OStatisticSystem::showedRateWindow() { windowToAll(WINDOW_RATE); }
void OStatisticSystem::showedMoregamesWindow() { windowToAll(WINDOW_MOREGAMES); }
void OStatisticSystem::clickRateInRateWindow() { buttonToAll(BUTTON_RATE_IN_RATE); }
void OStatisticSystem::clickSkipInRateWindow() { buttonToAll(BUTTON_SKIP_IN_RATE); }
void OStatisticSystem::clickCancelInRateWindow() { buttonToAll(BUTTON_CANCEL_IN_RATE); }

void OStatisticSystem::pauseSession() {
    for (auto* b : backends()) b->doPauseSession();
}
void OStatisticSystem::resumeSession() {
    for (auto* b : backends()) b->doResumeSession();
}

platform::amf::Value OStatisticSystem::config() {
    platform::amf::Value stored = mGame->GetCustomData(CONFIG_KEY);
    if (stored.isObject()) return stored;
    stored = platform::amf::Value::object();
    mGame->SetCustomData(CONFIG_KEY, stored);
    mGame->SaveCache();
    return stored;
}

platform::amf::Value OStatisticSystem::getProperty(const std::string& name) {
    if (!mGame) return platform::amf::Value::null();
    const platform::amf::Value store = config();
    return static_cast<const platform::amf::Value&>(store)[name];
}

void OStatisticSystem::setProperty(const std::string& name, platform::amf::Value value) {
    if (!mGame) return;
    platform::amf::Value stored = mGame->GetCustomData(CONFIG_KEY);
    if (!stored.isObject()) stored = platform::amf::Value::object();
    stored[name] = std::move(value);
    mGame->SetCustomData(CONFIG_KEY, stored);
    mGame->SaveCache();
}

}  // namespace engine::core
