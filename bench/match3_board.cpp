// A frame of the match-3 board while a cascade runs: a super booster clears
// a row and a column, and the frames until the board settles are measured.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "game/field/rules/match3/Board.h"

namespace {

using game::field::rules::match3::Board;
using game::field::rules::match3::BoardConfig;

void BM_Match3CascadeFrame(benchmark::State& state) {
    std::mt19937_64 engine(5);
    BoardConfig config;
    config.random = [&engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(engine); };
    config.flags.get = [](const std::string&) { return true; };
    auto fresh = [&config] {
        auto b = std::make_unique<Board>(config);
        b->setTimeUpdate(nullptr, 1000000);
        b->start();
        return b;
    };
    auto board = fresh();
    int strikes = 0;
    for (auto _ : state) {
        if (board->resultOpened()) {  // the goal was reached: a new game
            state.PauseTiming();
            board = fresh();
            state.ResumeTiming();
        }
        if (board->isSettled()) {
            state.PauseTiming();
            board->setBoosterCharge(2, 100);
            board->boostTouchBegin(2);
            board->boostTouchEnd(2, 76 * (strikes % 8), 76 * ((strikes * 3) % 8));
            ++strikes;
            state.ResumeTiming();
        }
        board->advanceTime(1.0 / 60);
        benchmark::DoNotOptimize(board->pieces().data());
    }
    state.counters["strikes"] = strikes;
}
BENCHMARK(BM_Match3CascadeFrame);

}  // namespace
