/*
 * Puts the game into a known state, brings the bonus screen up and turns cell or object positions
 * into SDL mouse events. Match3 boots the game, seeds its random numbers and sets the progress
 * before a screen opens, then records the statistics events that param() and count() read. tap()
 * and swipe() both go through mouse() and step frames between events, so that press, move and
 * release fall into separate frames.
 */
#pragma once
// The bonus game opened in the real game, headless, and driven by touches.
#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

#include "../shell/GameFixture.h"
#include "engine/events/OTouchEvent.h"
#include "game/data/LevelsData.h"
#include "game/data/OGameInfo.h"
#include "game/data/OJSON.h"
#include "game/field/rules/match3/GridText.h"
#include "game/windows/OWGameMatch3.h"
#include "game/windows/OWResultsMatch3Fail.h"
#include "game/windows/OWResultsMatch3Win.h"
#include "game/windows/OWTutorialMatch3.h"
#include "platform/display/Framework.h"
#include "service/statistics/StatisticHelper.h"

namespace m3screen_test {

using game::data::OGameInfo;
using game::field::rules::match3::Board;
using game::windows::OWGameMatch3;
using game::windows::OWResultsMatch3Fail;
using game::windows::OWResultsMatch3Win;
using game::windows::OWTutorialMatch3;
using shell_test::Game;

// A board with no run and no possible move: code index (col + 2 row) mod 6.
inline std::string quietGrid() {
    static const char* L = "BGRYPL";
    std::string s;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // Row 0 reads B G R Y P L B G and row 1 begins two codes on, at R. Equal letters are
            // therefore six columns apart in a row and three rows apart in a column.
            s += L[(c + 2 * r) % 6];
            s += c < 7 ? ' ' : '\n';
        }
    return s;
}

// quietGrid with cells replaced ("R", "Rd", "Y1", "B*").
inline std::vector<std::vector<game::field::rules::match3::CellSpec>> gridWith(
    const std::vector<std::tuple<int, int, std::string>>& changes) {
    auto rows = game::field::rules::match3::parseGrid(quietGrid());
    // A change names column then row, while the grid is indexed row first. The cell's text parses
    // as a grid of one cell, hence [0][0]. Both numbers must lie in 0..7, and a later change to
    // the same cell wins.
    for (const auto& [c, r, cell] : changes) rows[r][c] = game::field::rules::match3::parseGrid(cell)[0][0];
    return rows;
}

// Only one may live at a time: the statistics hook is a single static that captures this object,
// and the destructor clears it for everyone.
struct Match3 {
    explicit Match3(int w = 640, int h = 960, bool tutorialsSeen = true, unsigned seed = 11) : game(w, h) {
        // Seeding after the boot makes later draws start from the same state, whatever the boot
        // itself drew.
        game::Kestrune::random().seed(seed);
        if (!game.booted) return;
        service::statistics::StatisticHelper::send = [this](const std::string& e,
                                                            const service::statistics::StatisticHelper::Params& p) {
            events.push_back({e, p});
        };
        // Pack 3, slot 6 is bonus level 28, as (3 - 1) * 11 + 6 = 28; the three values must agree.
        info().setCurrentPack(3);
        info().setCurrentLevel(6);
        info().setCurrentBonusLevel(28);
        if (tutorialsSeen)
            for (const auto& t : {Board::TUTORIAL_SWAP, Board::TUTORIAL_DIAMOND, Board::TUTORIAL_BOOSTER})
                info().setLastMatch3TutorialStatus(t, true);
    }

    // Runs before the members are destroyed. events is declared after game and so goes first; an
    // event sent while the game shuts down must not reach it.
    ~Match3() { service::statistics::StatisticHelper::send = nullptr; }

    static OGameInfo& info() { return *OGameInfo::current(); }
    // The parameters of the last event of that name, or "<none>" for each.
    std::string param(const std::string& event, const std::string& key) const {
        // Searches from the newest event back. An event of that name without the key is passed
        // over, so the value can come from an older one.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->first == event)
                for (const auto& [k, v] : it->second)
                    if (k == key) return v;
        return "<none>";
    }
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e.first == event;
        return n;
    }
    OWGameMatch3* screen() const { return game.find<OWGameMatch3>(); }
    template <class T>
    T* top() const {
        auto* l = game.app()->layerWindow();
        // Looks from the topmost child down. If the first window of this type is already disposed,
        // the answer is null, even with another one below it.
        for (int i = l->numChildren() - 1; i >= 0; --i)
            if (auto* w = dynamic_cast<T*>(l->getChildAt(i).get())) return w->isDisposed() ? nullptr : w;
        return nullptr;
    }

    // Opens the screen and waits until it is shown, the intro not yet begun.
    OWGameMatch3* open() {
        game.app()->openWindow<OWGameMatch3>();
        game.until([&] { return screen() && screen()->started() && !game.app()->hasLoadingNow(); }, 600);
        return screen();
    }
    // Opens and plays the intro out.
    OWGameMatch3* openAndPlay() {
        auto* s = open();
        if (!s) return nullptr;
        // Frames of 33 ms, the longest step the frame clock takes.
        game.until([&] { return !s->introRunning(); }, 300, 33);
        game.frames(2);
        return s;
    }

    // Synthetic mouse input in stage design units.
    void mouse(Uint32 type, double x, double y) {
        const double s = engine::core::OApplication::scale();
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(x * s);
            e.motion.y = static_cast<int>(y * s);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(x * s);
            e.button.y = static_cast<int>(y * s);
        }
        game.entry->engine()->framework()->handleEvent(e);
    }
    // A finger drag from one cell to its neighbour.
    void swipe(int c, int r, int c2, int r2) {
        auto* f = screen()->field();
        auto a = f->cellCentre(c, r), b = f->cellCentre(c2, r2);
        mouse(SDL_MOUSEBUTTONDOWN, a.x, a.y);
        game.frames(1);
        for (int i = 1; i <= 4; ++i) {
            mouse(SDL_MOUSEMOTION, a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4);
            game.frames(1);
        }
        mouse(SDL_MOUSEBUTTONUP, b.x, b.y);
        game.frames(1);
    }
    // A tap on a display object's centre.
    void tap(platform::display::DisplayObject* target) {
        // A failed ASSERT here leaves only tap(); the calling test runs on.
        ASSERT_TRUE(target);
        const auto b = target->getBounds(nullptr);
        const double s = engine::core::OApplication::scale();
        // The bounds are in screen pixels and mouse() multiplies by the scale, so the centre is
        // divided by it first.
        const double x = (b.x + b.width / 2) / s, y = (b.y + b.height / 2) / s;
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        game.frames(1);
        mouse(SDL_MOUSEBUTTONUP, x, y);
        game.frames(2);
    }
    bool save(const std::string& name) {
        std::filesystem::create_directories(Game::outputDir() + "/../m3screen");
        return game.savePng("../m3screen/" + name + ".png");
    }

    Game game;
    std::vector<std::pair<std::string, service::statistics::StatisticHelper::Params>> events;
};

}  // namespace m3screen_test
