// Frame cost of the puzzle rules and the solver's search.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "game/field/rules/Board.h"
#include "game/field/rules/LevelFormat.h"
#include "game/field/rules/Solver.h"

using namespace game::field::rules;

// Heap in use and its peak, for the solver's memory.
namespace {
std::size_t gHeapLive = 0;
std::size_t gHeapPeak = 0;

void* counted(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    gHeapLive += malloc_usable_size(p);
    if (gHeapLive > gHeapPeak) gHeapPeak = gHeapLive;
    return p;
}

void uncounted(void* p) {
    if (!p) return;
    gHeapLive -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }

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

// One shipped level by its id: 100 (the longest stored solution) and 96 (the
// widest search, on a teleport level). Reports the states seen and the peak
// heap the search adds.
void BM_SolverOnLevel(benchmark::State& state) {
    const char* app = std::getenv("KESTRUNE_APP_DIR");
    const LevelSet set = LevelSet::load(std::string(app ? app : KESTRUNE_BENCH_APP_DIR) + "/global/data");
    const std::string id = std::to_string(state.range(0));
    const auto it = set.levels.find(id);
    if (it == set.levels.end()) {
        state.SkipWithError("no such level");
        return;
    }
    std::size_t states = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = gHeapLive;
        gHeapPeak = before;
        Solver::Result r = Solver::solve(it->second, {5, 2, id, 1, 100});
        peak = std::max(peak, gHeapPeak - before);
        states = r.states;
        benchmark::DoNotOptimize(r.states);
    }
    state.SetLabel("level " + id);
    state.counters["states"] = static_cast<double>(states);
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SolverOnLevel)->Arg(100)->Arg(96)->Unit(benchmark::kMillisecond);

}  // namespace
