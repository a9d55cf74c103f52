/*
 * Measures what the display tree costs over plain SDL by drawing the same 2000 textured squares
 * both ways. Scene is built once and holds the images, the raw vertices and the shared positions.
 * One benchmark times each path alone, and a third alternates them and reports the ratio. Each
 * frame shifts the squares and ends by waiting for the GPU, so both paths are charged for finished
 * drawing.
 */
#include <SDL.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Framework.h"
#include "platform/display/Image.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

namespace {

using namespace platform::display;

constexpr int kQuads = 2000;
constexpr int kWidth = 640, kHeight = 960;

// One hidden offscreen OpenGL window, a framework with 2000 images of one
// texture, and the same quads as raw SDL vertices.
class Scene {
public:
    static Scene& get() {
        static Scene scene;
        return scene;
    }

    bool ok() const { return framework != nullptr; }

    // One frame through the display tree, finished on the GPU.
    void frameThroughFramework() {
        // The shift runs from 0 to 7 and starts over, so consecutive frames never have the same
        // positions and the tree has real changes to handle. The counter is shared with
        // frameDirect.
        for (int i = 0; i < kQuads; ++i) images[i]->setX(xs[i] + (frame & 7));
        ++frame;
        framework->stage().render();
        finish();
    }

    // The same quads built and sent in one SDL_RenderGeometry call.
    void frameDirect() {
        // Draws to the window itself, whatever target was set before, and clears it to black.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kQuads; ++i) {
            float x = static_cast<float>(xs[i] + (frame & 7)), y = static_cast<float>(ys[i]);
            // Four corners per square: top left, top right, bottom left, bottom right. The index
            // list relies on this order.
            SDL_Vertex* v = &vertices[i * 4];
            v[0] = {{x, y}, {255, 255, 255, 255}, {0, 0}};
            v[1] = {{x + 16, y}, {255, 255, 255, 255}, {1, 0}};
            v[2] = {{x, y + 16}, {255, 255, 255, 255}, {0, 1}};
            v[3] = {{x + 16, y + 16}, {255, 255, 255, 255}, {1, 1}};
        }
        ++frame;
        SDL_RenderGeometry(renderer, texture->base()->sdl(), vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        finish();
    }

    // Counts calls made through the framework's renderer; frameDirect goes straight to SDL and
    // does not pass through it.
    int drawCalls() const { return framework->renderer().drawCalls(); }
    void resetDrawCalls() { framework->renderer().resetDrawCalls(); }

private:
    // Each failing step returns early and leaves framework null, which ok reports.
    Scene() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window) return;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) return;
        // Looked up after the renderer is created, because that is when an OpenGL context exists.
        // The result may be null, and finish allows for it.
        glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        framework = std::make_unique<Framework>(nullptr, renderer);
        framework->start();
        texture = Texture::fromBitmap(Bitmap(16, 16, 0xFFFFFFFF));
        auto layer = std::make_shared<Sprite>();
        std::uint32_t seed = 12345;
        auto next = [&seed](int range) {
            // A small generator with a fixed seed, so the layout is the same on every run.
            // Unsigned overflow wraps by design, and the shift drops the low bits, which repeat
            // after short periods in such generators.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
        };
        for (int i = 0; i < kQuads; ++i) {
            // Leaves room for the square and its shift: at most 615 + 7 + 16 = 638, inside the
            // width of 640. Vertically, 943 + 16 = 959 fits in 960.
            xs.push_back(next(kWidth - 24));
            ys.push_back(next(kHeight - 16));
            auto image = std::make_shared<Image>(texture);
            image->setY(ys.back());
            layer->addChild(image);
            images.push_back(image);
        }
        framework->stage().addChild(layer);
        vertices.resize(kQuads * 4);
        // Two triangles per square that share the diagonal from top right to bottom left. Square 1
        // gives 4, 5, 6 and 5, 7, 6.
        for (int i = 0; i < kQuads; ++i)
            for (int k : {0, 1, 2, 1, 3, 2}) indices.push_back(i * 4 + k);
    }

    // The scene's images and texture are let go while the framework is alive, the framework before
    // the renderer, and the renderer before its window. The null checks cover a constructor that
    // returned early.
    ~Scene() {
        images.clear();
        texture.reset();
        framework.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // SDL queues drawing commands and OpenGL runs them later. The flush hands the queue over and
    // glFinish blocks until it is done; without them a frame's time would cover little more than
    // queueing.
    void finish() {
        SDL_RenderFlush(renderer);
        if (glFinish) glFinish();
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    void (*glFinish)() = nullptr;
    std::unique_ptr<Framework> framework;
    std::shared_ptr<Texture> texture;
    std::vector<std::shared_ptr<Image>> images;
    std::vector<int> xs, ys;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int frame = 0;
};

void BM_DisplayQuadsFramework(benchmark::State& state) {
    Scene& scene = Scene::get();
    if (!scene.ok()) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    // The scene outlives this function, and the library may call it several times, so calls
    // counted earlier must not enter the mean.
    scene.resetDrawCalls();
    for (auto _ : state) scene.frameThroughFramework();
    state.counters["quads"] = kQuads;
    state.counters["drawCallsPerFrame"] = double(scene.drawCalls()) / double(state.iterations());
}
BENCHMARK(BM_DisplayQuadsFramework)->Unit(benchmark::kMicrosecond);

void BM_DisplayQuadsDirect(benchmark::State& state) {
    Scene& scene = Scene::get();
    if (!scene.ok()) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    for (auto _ : state) scene.frameDirect();
    state.counters["quads"] = kQuads;
}
BENCHMARK(BM_DisplayQuadsDirect)->Unit(benchmark::kMicrosecond);

// Both paths frame by frame in one run; the counters give their mean frame
// times and the ratio framework / direct.
void BM_DisplayQuadsRatio(benchmark::State& state) {
    Scene& scene = Scene::get();
    if (!scene.ok()) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double framework = 0, direct = 0;
    for (auto _ : state) {
        // Alternating the two paths within a pass lets changes in machine speed fall on both
        // alike. The benchmark's own time is the sum of the two; the separate means are in the
        // counters.
        auto t0 = Clock::now();
        scene.frameThroughFramework();
        auto t1 = Clock::now();
        scene.frameDirect();
        auto t2 = Clock::now();
        framework += std::chrono::duration<double, std::micro>(t1 - t0).count();
        direct += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    double n = double(state.iterations());
    state.counters["framework_us"] = framework / n;
    state.counters["direct_us"] = direct / n;
    state.counters["ratio"] = direct > 0 ? framework / direct : 0;
}
BENCHMARK(BM_DisplayQuadsRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
