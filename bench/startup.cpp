// Time from exec to the first presented frame (the splash) of the game,
// beside the same time of the least program that shows a frame. A preloaded
// probe ends each program at its first present; the figure is the median of
// the runs in each repetition.
//   KESTRUNE_BENCH_APP_DIR: the application folder (default: the build's app-content)
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 15;

// Milliseconds from the spawn to the end, or a negative number on a failure.
double timeToFirstFrame(const std::string& program, const std::vector<std::string>& args,
                        const std::vector<std::string>& env) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> all = env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::none_of(env.begin(), env.end(), [&](const std::string& s) { return s.rfind(name + "=", 0) == 0; }))
            all.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : all) envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    const char* appDir = std::getenv("KESTRUNE_BENCH_APP_DIR");
    const std::string app = appDir && *appDir ? appDir : KESTRUNE_BENCH_BINARY_DIR "/app-content";
    std::string home = (fs::temp_directory_path() / "kestrune-startup-XXXXXX").string();
    if (!mkdtemp(home.data())) {
        state.SkipWithError("no temporary home");
        return;
    }
    const std::vector<std::string> common = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                             "LD_PRELOAD=" KESTRUNE_BENCH_PROBE};
    std::vector<std::string> gameEnv = common;
    gameEnv.push_back("KESTRUNE_HOME=" + home);
    gameEnv.push_back("KESTRUNE_APP_DIR=" + app);
    // The first run writes the home's first save; every run after it is a later run.
    timeToFirstFrame(KESTRUNE_BENCH_GAME, {"--headless"}, gameEnv);
    for (auto _ : state) {
        std::vector<double> game, anchor;
        for (int i = 0; i < kRuns; ++i) {
            const double a = timeToFirstFrame(KESTRUNE_BENCH_ANCHOR, {}, common);
            const double g = timeToFirstFrame(KESTRUNE_BENCH_GAME, {"--headless"}, gameEnv);
            if (a < 0 || g < 0) {
                state.SkipWithError("a program did not show its first frame");
                break;
            }
            anchor.push_back(a);
            game.push_back(g);
        }
        state.counters["game_ms"] = median(game);
        state.counters["anchor_ms"] = median(anchor);
        state.counters["ratio"] = median(anchor) > 0 ? median(game) / median(anchor) : 0;
    }
    std::error_code ec;
    fs::remove_all(home, ec);
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
