// Start-up of the shipped description and the build of every screen in it,
// from the sources and from the atlas cache the build writes; and the
// restore of every texture of the map screen (or of every screen while the
// map is not described) after a lost context.
//   KESTRUNE_BENCH_APP_DIR: the application folder with its cache
//   (default: the build's app-content); KESTRUNE_BENCH_SOURCE_DIR: without it
//   (default: the source tree's content).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/OApplication.h"
#include "engine/core/OFileSystemRuntime.h"
#include "engine/core/OLoaderInfo.h"
#include "engine/core/OTimer.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/SupportType.h"
#include "engine/description/format/NodeBitmapFont.h"
#include "engine/description/resourse/ResourseBitmapFont.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/gui/OWindow.h"
#include "engine/localize/OLocalizer.h"
#include "engine/textures/LibraryWindowTextures.h"
#include "engine/textures/RestoreTextureHelper.h"
#include "engine/textures/TextureLibrary.h"
#include "engine/textures/WindowData.h"
#include "platform/display/Framework.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/VirtualClock.h"

namespace fs = std::filesystem;
using engine::description::OResourseManager;

namespace {

// An empty variable counts as unset: both give the fallback.
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

fs::path cachedApp() { return envOr("KESTRUNE_BENCH_APP_DIR", KESTRUNE_BENCH_BINARY_DIR "/app-content"); }
// The quoted name is the environment variable; the bare one is a macro that must expand to a
// string literal, since it is joined with "/content" at compile time.
fs::path sourceApp() { return envOr("KESTRUNE_BENCH_SOURCE_DIR", KESTRUNE_BENCH_SOURCE_DIR "/content"); }

// Points the application folder at the one under test and leaves the other folders as the base
// class has them.
class BenchFileSystem : public engine::core::OFileSystemRuntime {
public:
    explicit BenchFileSystem(const fs::path& app) { mFolders[DIR_APPLICATION] = app; }
};

// Adds no behaviour to OWindow, so a screen's build is the work of the base class and its
// description alone.
class Screen : public engine::gui::OWindow {
    O_CLASS(bench, Screen)
public:
    explicit Screen(std::string id) : OWindow(std::move(id)) {}
};

// One hidden OpenGL window for the whole run.
struct Gpu {
    // Any failure leaves renderer null, and that is what the benchmarks check before they
    // construct a Boot. There is no destructor: the window and renderer stay until the process
    // ends.
    Gpu() {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

Gpu& gpu() {
    static Gpu g;
    return g;
}

// The manager started on one application folder, on a virtual clock.
class Boot {
public:
    // Engine state is global, so it is reset first and then set up for this folder. The file
    // system, timer, view port, framework and texture store are all in place before startUp runs.
    // The timer and the texture store are handed pointers to members of this object, so a Boot
    // must stay where it was constructed until its destructor takes them back.
    explicit Boot(const fs::path& app) {
        engine::core::OFileSystem::reset();
        engine::core::OFileSystem::init(std::make_unique<BenchFileSystem>(app));
        engine::core::OTimer::install(&queue);
        engine::core::OLoaderInfo::reset();
        OResourseManager::dispose();
        OResourseManager::version = OResourseManager::VERSION_2;
        engine::localize::OLocalizer::complete();
        engine::core::OApplication::setViewPort(engine::core::ViewPort(0, 0, 640, 960));
        engine::core::OApplication::rescale(640, 960);
        framework = std::make_unique<platform::display::Framework>(nullptr, gpu().renderer);
        engine::description::resourse::WindowTextures::install(&textures);
        OResourseManager::registerType(
            engine::description::SupportType::of<engine::description::format::NodeBitmapFont,
                                                 engine::description::resourse::ResourseBitmapFont>("bitmap_font", ""));
        pugi::xml_document description;
        // The start-up description is made in memory as a single res element whose url names the
        // real one inside the application folder.
        description.append_child("res").append_attribute("url") = "global/res.xml";
        bool started = false;
        OResourseManager::instance().startUp("bench.App", description.document_element(), {}, nullptr,
                                             [&] { started = true; });
        // Start-up finishes through timers, so the loop drives the clock until the callback fires.
        // After 100000 steps it gives up and ok stays false, which callers must check.
        for (int i = 0; i < 100000 && !started; ++i) step();
        ok = started;
    }
    // Takes things down from the top: windows first, then what the manager holds for each screen,
    // then the manager and the texture data, and last the framework, timer and file system. The
    // screen ids are read while the manager still exists.
    ~Boot() {
        for (auto& w : windows) w->dispose();
        windows.clear();
        for (const auto& id : OResourseManager::getScreensId()) OResourseManager::instance().disposeWindow(id, true);
        engine::description::resourse::WindowTextures::install(nullptr);
        OResourseManager::dispose();
        engine::textures::TextureLibrary::dispose();
        engine::textures::WindowData::init({});
        framework->dispose();
        engine::core::OTimer::install(nullptr);
        engine::core::OFileSystem::reset();
    }

    // One tick of the engine: time moves by one unit, due timers run, then the windows get their
    // frame. While the manager starts there are no windows yet, so just the timers run.
    void step() {
        clock->advance(1);
        queue.runDue();
        for (auto& w : windows) w->onInternalEnterFrame();
    }

    // Builds the screens one by one until each is inited.
    bool buildScreens(const std::vector<std::string>& ids) {
        // The window joins the list before the wait, because step drives the windows it finds
        // there. Screens already built stay in the list and go on getting frames while later ones
        // build.
        for (const auto& id : ids) {
            windows.push_back(engine::gui::OWindow::create<Screen>(id));
            int i = 0;
            for (; i < 100000 && !windows.back()->inited(); ++i) step();
            // The loop also ends at its step limit, so the state is asked again before moving on.
            if (!windows.back()->inited()) return false;
        }
        return true;
    }

    bool ok = false;
    // Declared before queue, which is built from it; members are initialised in order of
    // declaration.
    std::shared_ptr<platform::runtime::VirtualClock> clock = std::make_shared<platform::runtime::VirtualClock>(1000);
    platform::runtime::TimerQueue queue{clock};
    engine::textures::LibraryWindowTextures textures;
    std::unique_ptr<platform::display::Framework> framework;
    std::vector<std::shared_ptr<engine::gui::OWindow>> windows;
};

void bootAndBuild(benchmark::State& state, const fs::path& app) {
    // Without a renderer or the description there is nothing to measure, so the benchmark is
    // reported as skipped with a reason and the timed loop is not entered.
    if (!gpu().renderer || !fs::exists(app / "global/res.xml")) {
        state.SkipWithError("no GPU context or no application folder");
        return;
    }
    std::size_t screens = 0;
    for (auto _ : state) {
        // Constructed and destroyed inside the loop, so a pass covers the start, the build of all
        // screens and the teardown.
        Boot boot(app);
        if (!boot.ok) {
            state.SkipWithError("the description did not load");
            return;
        }
        const auto ids = OResourseManager::getScreensId();
        screens = ids.size();
        if (!boot.buildScreens(ids)) {
            state.SkipWithError("a screen did not build");
            return;
        }
    }
    state.counters["screens"] = static_cast<double>(screens);
}

void BM_BootFromSources(benchmark::State& state) { bootAndBuild(state, sourceApp()); }
// The two boot benchmarks differ in the application folder alone, so the gap between their times
// is the effect of its contents.
void BM_BootFromAtlasCache(benchmark::State& state) { bootAndBuild(state, cachedApp()); }

void BM_RestoreAfterLostContext(benchmark::State& state) {
    if (!gpu().renderer || !fs::exists(sourceApp() / "global/res.xml")) {
        state.SkipWithError("no GPU context or no application folder");
        return;
    }
    // Switched on before the Boot creates its framework and off again after it is gone. The inner
    // block exists to end the Boot's life before the flag is cleared.
    platform::display::Framework::setHandleLostContext(true);
    {
        Boot boot(sourceApp());
        auto ids = OResourseManager::getScreensId();
        for (const auto& id : ids)
            if (id == "game.windows.OWMap") ids = {id};
        if (!boot.ok || !boot.buildScreens(ids)) {
            state.SkipWithError("the screens did not build");
        } else {
            for (auto _ : state) {
                // The event is made by hand and given straight to the framework, so its answer to
                // a device reset is timed without the context really being lost.
                SDL_Event reset{};
                reset.type = SDL_RENDER_DEVICE_RESET;
                boot.framework->handleEvent(reset);
                // Restoring is spread over steps, so the engine is stepped until none of the
                // screens reports it. The question comes before the step, so a finished restore
                // costs no extra tick.
                for (int i = 0; i < 100000; ++i) {
                    bool pending = false;
                    for (const auto& id : ids) pending = pending || engine::textures::RestoreTextureHelper::isRestoring(id);
                    if (!pending) break;
                    boot.step();
                }
            }
            state.counters["screens"] = static_cast<double>(ids.size());
        }
    }
    platform::display::Framework::setHandleLostContext(false);
}

}  // namespace

BENCHMARK(BM_BootFromSources)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootFromAtlasCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreAfterLostContext)->Unit(benchmark::kMillisecond);
