#pragma once
// The real game, headless, with the level flow's windows opened on it and
// driven by touches.
#include "../shell/GameFixture.h"

#include <filesystem>
#include <string>

#include "engine/core/SystemInfo.h"
#include "engine/social/OSocial.h"
#include "game/Synchronization.h"
#include "game/data/LevelsResults.h"
#include "game/data/OGameInfo.h"
#include "game/data/ProgressService.h"
#include "game/libraries/OLProfileImages.h"
#include "game/objects/OLife.h"
#include "game/windows/OWAlerts.h"
#include "platform/display/TouchProcessor.h"

namespace flow_test {

using game::data::LevelsResults;
using game::data::OGameInfo;
using shell_test::Game;

class Online : public engine::core::SystemInfo {
protected:
    bool isOnline() override { return true; }
};

// `social` stands in for the game's social client, online, while this lives;
// then the previous client comes back and a pictures library made meanwhile goes.
struct SocialSwap {
    explicit SocialSwap(std::shared_ptr<engine::social::OSocial> social) {
        engine::core::SystemInfo::init<Online>();
        game::Kestrune::profileImages.reset();  // one left by an earlier game of this process
        game::Kestrune::social = std::move(social);
        game::Synchronization::connect(game::Kestrune::social.get(), game::Kestrune::dataStack.get());
    }
    ~SocialSwap() {
        if (game::Kestrune::profileImages) game::Kestrune::disposeLib<game::libraries::OLProfileImages>();
        game::Kestrune::profileImages.reset();
        game::Synchronization::connect(saved.get(), game::Kestrune::dataStack.get());
        game::Kestrune::social = saved;
        engine::core::SystemInfo::reset();
    }
    std::shared_ptr<engine::social::OSocial> saved = game::Kestrune::social;
};

struct Flow {
    explicit Flow(int w = 640, int h = 960, const std::string& language = "en", bool freshHome = true)
        : game(w, h, language, nullptr, freshHome) {
        service::statistics::StatisticHelper::send = [this](const std::string& event,
                                                            const service::statistics::StatisticHelper::Params& p) {
            events.emplace_back(event, p);
        };
    }
    // The events sent under that name.
    int sent(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.first == name;
        return n;
    }
    std::string param(const std::string& event, const std::string& key) const {
        for (const auto& e : events)
            if (e.first == event)
                for (const auto& [k, v] : e.second)
                    if (k == key) return v;
        return {};
    }
    std::vector<std::pair<std::string, service::statistics::StatisticHelper::Params>> events;

    static OGameInfo& info() { return *OGameInfo::current(); }
    static LevelsResults& levels() { return *LevelsResults::instance(); }

    // A win of (pack, slot) as the level screen applies it before the results open.
    static void win(int pack, int slot, int stars, int score, int coins, int time = 40) {
        info().setCurrentPack(pack);
        info().setCurrentLevel(slot);
        game::data::ProgressService::levelWon(pack, slot, score, false, time, false, stars, coins);
    }
    // The player has reached (pack, slot).
    static void reach(int pack, int slot) {
        for (int s = 1; s <= slot; ++s) levels().levelDone(pack, s, true, 0, false, LevelsResults::NO_TIME, false, 0, 0);
        info().setNextLevel(pack, slot);
    }

    template <class T>
    T* top() const {
        auto* l = game.app()->layerWindow();
        for (int i = l->numChildren() - 1; i >= 0; --i)
            if (auto* w = dynamic_cast<T*>(l->getChildAt(i).get())) return w;
        return nullptr;
    }
    template <class T>
    T* waitFor(int frames = 600) {
        game.until([&] { return top<T>() && top<T>()->inited() && !game.app()->isAnimateWindow<T>(); }, frames);
        game.frames(2);
        return top<T>();
    }
    game::windows::OWAlerts* alert() {
        auto* a = top<game::windows::OWAlerts>();
        game.until([&] { return (a = top<game::windows::OWAlerts>()) && a->contentBuilt() &&
                                !game.app()->isAnimateWindow<game::windows::OWAlerts>(); });
        return a && a->contentBuilt() ? a : nullptr;
    }

    // A finger down and up at the middle of what the player sees.
    void tap(platform::display::DisplayObject* target) {
        ASSERT_TRUE(target);
        ASSERT_TRUE(target->visible());
        const auto b = target->getBounds(nullptr);
        auto& touch = game.entry->engine()->framework()->touchProcessor();
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        touch.injectTouch(1, platform::display::TouchProcessor::TouchPhase::Began, x, y);
        game.frames(1);
        touch.injectTouch(1, platform::display::TouchProcessor::TouchPhase::Ended, x, y);
        game.frames(3);
    }

    bool save(const std::string& name) {
        std::filesystem::create_directories(Game::outputDir() + "/../flow");
        return game.savePng("../flow/" + name + ".png");
    }

    Game game;
};

}  // namespace flow_test
