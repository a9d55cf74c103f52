/*
 * Times the making of a bitmap font from Latin and Cyrillic letters, digits and punctuation, first
 * the glyphs alone and then with the font atlas built from them. Display sets up a hidden window,
 * a renderer and the framework once, and both benchmarks share it. Each pass works under the same
 * window id and disposes of its textures with the timer paused, so the next pass starts afresh.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/OApplication.h"
#include "engine/textures/BitmapFontGenerator.h"
#include "engine/textures/TextureLibrary.h"
#include "engine/textures/WindowData.h"
#include "platform/bones/TextureAtlas.h"
#include "platform/display/Framework.h"

namespace {

using engine::textures::BitmapFontGenerator;
using engine::textures::TextureLibrary;

// Latin and Cyrillic letters in both cases, digits and common punctuation.
const std::string kAlphabets =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
    "0123456789.,:;!?-+()%";

// A hidden offscreen OpenGL window and a started framework, so that atlases can be uploaded.
class Display {
public:
    static Display& get() {
        static Display display;
        return display;
    }
    // The framework is created after every step that can return early, so a non-null pointer means
    // that the window and renderer exist too.
    bool ok() const { return framework != nullptr; }

private:
    Display() {
        // The last argument 0 keeps a driver already chosen in the environment. This must come
        // before SDL_InitSubSystem, which picks the video driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bench", 0, 0, 1280, 1920, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window) return;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) return;
        framework = std::make_unique<platform::display::Framework>(nullptr, renderer);
        framework->start();
        // Scale 2: the design 640 x 960 on a 1280 x 1920 screen.
        engine::core::OApplication::rescale(1280, 1920);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::display::Framework> framework;
};

constexpr double kDesignSize = 24;

// Rendering every glyph of the two alphabets at device size (scale 2).
void BM_GenerateLatinCyrillicAtScale2(benchmark::State& state) {
    if (!Display::get().ok()) {
        state.SkipWithError("no offscreen OpenGL display");
        return;
    }
    // Read after Display::get, whose constructor sets the scale: 24 * 2 gives 48.
    const double size = kDesignSize * engine::core::OApplication::scale();
    for (auto _ : state) {
        BitmapFontGenerator::fromString("bench.fonts", kAlphabets, "DejaVu Sans", size, true);
        state.PauseTiming();
        // Without this, glyphs from one pass would still be registered under the id when the next
        // one generates them.
        TextureLibrary::disposeWindowTextures("bench.fonts");
        state.ResumeTiming();
    }
    state.counters["glyphs"] = static_cast<double>(BitmapFontGenerator::toUnits(kAlphabets).size() + 1);
}
BENCHMARK(BM_GenerateLatinCyrillicAtScale2)->Unit(benchmark::kMillisecond);

// The same, then packing, drawing and uploading the font atlas.
void BM_GenerateAndBuildFontAtlasAtScale2(benchmark::State& state) {
    if (!Display::get().ok()) {
        state.SkipWithError("no offscreen OpenGL display");
        return;
    }
    const double size = kDesignSize * engine::core::OApplication::scale();
    double atlasArea = 0;
    for (auto _ : state) {
        // The window is opened first, the glyphs are generated into it, and flush then builds the
        // atlas from what has been collected.
        TextureLibrary::initWindow("bench.fonts", false);
        BitmapFontGenerator::fromString("bench.fonts", kAlphabets, "DejaVu Sans", size, true);
        TextureLibrary::flush("bench.fonts", nullptr, nullptr);
        state.PauseTiming();
        auto data = TextureLibrary::getWindowData("bench.fonts");
        // If there is no font texture, the area keeps its former value, 0 at the start. Only the
        // first font atlas is measured, so atlas_px is not a total over several.
        if (data && !data->fontTextures().empty()) {
            const auto& texture = data->fontTextures().front()->texture();
            atlasArea = texture->nativeWidth() * texture->nativeHeight();
        }
        // The size has to be read before this call, which drops the textures.
        TextureLibrary::disposeWindowTextures("bench.fonts");
        state.ResumeTiming();
    }
    state.counters["atlas_px"] = atlasArea;
}
BENCHMARK(BM_GenerateAndBuildFontAtlasAtScale2)->Unit(benchmark::kMillisecond);

}  // namespace
