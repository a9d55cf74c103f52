/*
 * Turns text pictures into levels, drives a board tick by tick until it comes to rest, and records
 * the events it sends. levelFrom makes the Level for a Board, and play then drags and settles one
 * move at a time, so each move names a cell of the resting layout before it. A Recorder handed to
 * a board by pointer has to live as long as that board ticks.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/field/rules/Board.h"

namespace rulestest {

using namespace game::field::rules;

inline Level levelFrom(const std::string& picture, std::vector<Move> solution = {},
                       std::optional<TeleportPair> teleport = std::nullopt, std::string id = "t") {
    Level l;
    l.id = std::move(id);
    auto layout = Layout::fromText(picture);
    // A picture that does not parse fails the test here, yet a level with the default layout is
    // still returned.
    EXPECT_TRUE(layout.has_value()) << picture;
    if (layout) l.layout = *layout;
    l.solution = std::move(solution);
    l.teleport = teleport;
    return l;
}

// Ticks until the board has stayed at rest for two ticks (or is finished).
inline void settle(Board& b, int maxTicks = 5000) {
    // One busy tick starts the count again. While a playback runs the loop goes on however calm
    // the board is, and running out of maxTicks is not reported.
    int calm = 0;
    for (int i = 0; i < maxTicks && !b.isFinished(); ++i) {
        b.tick();
        calm = (b.isAtRest() && !b.anyCellBusy() && !b.checkUndo()) ? calm + 1 : 0;
        if (calm >= 2 && !b.isAutoPlay()) return;
    }
}

inline void play(Board& b, const std::vector<Move>& moves) {
    for (const Move& m : moves) {
        EXPECT_TRUE(b.drag(m)) << "drag " << m.column << "," << m.row << " by " << m.count << "\n" << b.dump();
        settle(b);
    }
}

// Records what the board reports.
struct Recorder : BoardEvents {
    std::vector<std::string> sounds;
    int undos = 0, solutions = 0, wins = 0;
    WinResult last;
    void sound(const std::string& id, bool) override { sounds.push_back(id); }
    void undoStarted(int) override { ++undos; }
    void solutionComplete() override { ++solutions; }
    void win(const WinResult& r) override {
        ++wins;
        last = r;
    }
    int count(const std::string& id) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }
};

}  // namespace rulestest
