/*
 * Measures what keeping a player's save costs: writing it, a frame full of setters, packing it in
 * memory and loading it back. The benchmarks build the same fixture before their timed loop, so
 * its set-up is not measured. The fixture owns a temporary home folder and sets process-wide state
 * (an environment variable, the file system, the configuration), which it takes down again before
 * the next benchmark builds its own. The two frame benchmarks are a pair: the same setters, with
 * one write at the end or one after every setter.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/OConfiguration.h"
#include "engine/core/OFileSystem.h"
#include "engine/core/OFileSystemANDROID.h"
#include "engine/game/OGame.h"
#include "platform/amf/Array.h"
#include "platform/amf/Object.h"

using engine::game::OGame;
using platform::amf::Value;

namespace {

// The store with its whole tree reachable for packing.
class BenchGame : public OGame {
public:
    // Packs the inherited iCache in memory without going through the file, which separates the
    // cost of serialising from that of writing.
    platform::amf::ByteArray pack() const { return iCache.Pack(); }
};

// A save store in a temporary home holding a typical save: one player with
// 60 custom values and a level-results table of 110 entries.
class TypicalSave {
public:
    TypicalSave() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kestrune-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a named, writable string rather than a
        // temporary.
        mHome = ::mkdtemp(tmpl.data());
        ::setenv("KESTRUNE_HOME", mHome.c_str(), 1);
        engine::core::OFileSystem::reset();
        engine::core::OFileSystem::init<engine::core::OFileSystemANDROID>();
        engine::core::OConfiguration::reset();
        game = std::make_unique<BenchGame>();
        mConfig.load_string("<application><prop name=\"game-name\">Brisvane</prop></application>");
        engine::core::OConfiguration::init(mConfig);
        game->setPrPlayerName("DefaultPlayer");
        auto player = *game->currentPlayer();
        for (int i = 0; i < 60; ++i) {
            const std::string key = "custom_value" + std::to_string(i);
            // The four kinds of value take turns, 15 of each. The booleans fall on i = 2, 6, 10
            // and so on, and are true for five of them: 6, 18, 30, 42 and 54.
            switch (i % 4) {
                case 0: player.setExtra(key, i * 37); break;
                case 1: player.setExtra(key, "text value " + std::to_string(i)); break;
                case 2: player.setExtra(key, i % 3 == 0); break;
                default: player.setExtra(key, Value::array({Value(i), Value(i + 1), Value(1.5 * i)})); break;
            }
        }
        Value levels = Value::array();
        for (int i = 0; i < 110; ++i) {
            // Made anew on each pass so that no two rows share one object. Row i = 109 holds level
            // 110, stars 1, score 2853, time 139.5 and solution false.
            Value r = Value::object();
            r["level"] = i + 1;
            r["stars"] = i % 4;
            r["score"] = 1000 + 17 * i;
            r["time"] = 30.5 + i;
            r["solution"] = i % 5 == 0;
            levels.asArray().dense.push_back(r);
        }
        player.setExtra("custom_levelResults", levels);
        game->unlock();
    }
    ~TypicalSave() {
        // The store goes first, while the configuration and the file system still stand, and the
        // folder goes last. Left to the members' own destruction, mConfig would go before game, as
        // it is declared after it.
        game.reset();
        engine::core::OConfiguration::reset();
        engine::core::OFileSystem::reset();
        ::unsetenv("KESTRUNE_HOME");
        std::filesystem::remove_all(mHome);
    }

    std::unique_ptr<BenchGame> game;

private:
    std::filesystem::path mHome;
    pugi::xml_document mConfig;
};

// One write: serialise and write atomically.
void BM_SaveTypicalSave(benchmark::State& state) {
    TypicalSave save;
    for (auto _ : state) {
        save.game->SaveCache();
        benchmark::DoNotOptimize(save.game->flush());
    }
}
BENCHMARK(BM_SaveTypicalSave)->Unit(benchmark::kMicrosecond);

// The setters a busy frame may run.
void twentySetters(OGame& g, int frame) {
    // Five rounds of four setters make the twenty. Passing a new frame number shifts the level
    // scores: frame 1 sets 1 to 5, frame 2 sets 2 to 6.
    for (int i = 0; i < 5; ++i) {
        g.AddScore(1);
        g.SetLevelScore(frame + i);
        g.SetSaveGame("board " + std::to_string(i));
        g.setPrSoundVolume(0.1 * i);
    }
}

// A frame with 20 setters: they mark the save, the end of the frame writes it once.
void BM_FrameWithTwentySetters(benchmark::State& state) {
    TypicalSave save;
    int frame = 0;
    for (auto _ : state) {
        twentySetters(*save.game, ++frame);
        OGame::endFrame();
    }
}
BENCHMARK(BM_FrameWithTwentySetters)->Unit(benchmark::kMicrosecond);

// The same frame written through on every setter, for comparison.
void BM_FrameWithTwentySettersWrittenEach(benchmark::State& state) {
    TypicalSave save;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Must run the same setters with the same values as twentySetters, or the two frame
        // benchmarks can no longer be compared. Here one iteration flushes 20 times.
        for (int i = 0; i < 5; ++i) {
            save.game->AddScore(1);
            save.game->flush();
            save.game->SetLevelScore(frame + i);
            save.game->flush();
            save.game->SetSaveGame("board " + std::to_string(i));
            save.game->flush();
            save.game->setPrSoundVolume(0.1 * i);
            save.game->flush();
        }
    }
}
BENCHMARK(BM_FrameWithTwentySettersWrittenEach)->Unit(benchmark::kMicrosecond);

// The serialisation alone.
void BM_PackTypicalSave(benchmark::State& state) {
    TypicalSave save;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto packed = save.game->pack();
        // Overwritten rather than summed, so the counter shows the size of one packed save.
        bytes = packed.size();
        benchmark::DoNotOptimize(packed.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PackTypicalSave)->Unit(benchmark::kMicrosecond);

// Reading the save at start-up.
void BM_LoadTypicalSave(benchmark::State& state) {
    TypicalSave save;
    // Puts the save on disk before timing starts, so that LoadCache has a file to read.
    save.game->SaveCache();
    save.game->flush();
    for (auto _ : state) save.game->LoadCache();
}
BENCHMARK(BM_LoadTypicalSave)->Unit(benchmark::kMicrosecond);

}  // namespace
