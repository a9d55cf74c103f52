// Frame cost of the puzzle rules and the solver's search.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "game/field/rules/Board.h"
#include "game/field/rules/LevelFormat.h"
#include "game/field/rules/Solver.h"

using namespace game::field::rules;

namespace {

// Every cell taken: stones and gems in a checker of colours, lifts and explosives among them.
Level fullBoard() {
    const char* rows =
        "CbgrypoC\n"
        "lrgbypro\n"
        "obrglpyb\n"
        "gyHpbrlo\n"
        "rplyVgbr\n"
        "bogrlyph\n"
        "ylbvgrpo\n"
        "prygobly\n"
        "gBprylbg\n"
        "########\n";
    Level l;
    l.id = "full";
    l.layout = *Layout::fromText(rows);
    return l;
}

void BM_RulesFrameOnAFullBoard(benchmark::State& state) {
    Board board(fullBoard(), {});
    for (auto _ : state) {
        board.tick();
        benchmark::DoNotOptimize(board.levelTicks());
    }
}
BENCHMARK(BM_RulesFrameOnAFullBoard);

void BM_RulesFramesOfAMove(benchmark::State& state) {
    Level l = fullBoard();
    // Open a row so that pieces slide and fall.
    for (int c = 2; c <= 8; ++c) l.layout.set(c, 5, code::EMPTY);
    for (auto _ : state) {
        Board board(l, {});
        for (int i = 0; i < 120; ++i) board.tick();
        board.drag({1, 5, 6});
        for (int i = 0; i < 120; ++i) board.tick();
        benchmark::DoNotOptimize(board.dump());
    }
}
BENCHMARK(BM_RulesFramesOfAMove)->Unit(benchmark::kMicrosecond);

// The shipped level whose stored solution is longest.
void BM_SolverOnTheHardestShippedLevel(benchmark::State& state) {
    const char* app = std::getenv("KESTRUNE_APP_DIR");
    LevelSet set = LevelSet::load(std::string(app ? app : KESTRUNE_BENCH_APP_DIR) + "/global/data");
    const Level* hardest = nullptr;
    for (const auto& [id, level] : set.levels)
        if (!hardest || level.solution.size() > hardest->solution.size()) hardest = &level;
    if (!hardest) {
        state.SkipWithError("no levels");
        return;
    }
    state.SetLabel("level " + hardest->id);
    for (auto _ : state) {
        Solver::Result r = Solver::solve(*hardest, {5, 2, hardest->id, 1, 100});
        benchmark::DoNotOptimize(r.states);
    }
}
BENCHMARK(BM_SolverOnTheHardestShippedLevel)->Unit(benchmark::kMillisecond);

}  // namespace
