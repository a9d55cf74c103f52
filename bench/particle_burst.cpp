/*
 * Times a dense particle burst, first its simulation step alone and then a whole frame with
 * drawing. Scene sets up the window, the renderer and one running emitter on first use, and both
 * benchmarks go on with that same emitter. It is advanced by a fixed 1/60 s, so the load does not
 * depend on the speed of the machine. Without a renderer both benchmarks skip themselves.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/Framework.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/particles/EmitterParticleSystem.h"
#include "platform/particles/Random.h"

namespace {

using namespace platform::display;
using platform::particles::EmitterConfig;
using platform::particles::EmitterParticleSystem;

constexpr int kPerFrame = 500;
constexpr double kFrame = 1.0 / 60;

// 500 new particles every frame of 1/60 s, each living 0.2 s: about 6000 alive.
EmitterConfig burstConfig() {
    EmitterConfig c;
    c.capacity = 8192;
    // 500 / (1/60) = 30 000 a second, and 0.2 s of life makes that 6000 alive. Even if every
    // particle lived 0.25 s there would be 7500, still within the capacity of 8192.
    c.emissionRate = kPerFrame / kFrame;
    c.lifespan = 0.2;
    c.lifespanVariance = 0.05;
    c.angleVariance = 180;
    c.speed = 200;
    c.speedVariance = 80;
    c.gravityY = 300;
    c.startSize = 24;
    c.startSizeVariance = 8;
    c.endSize = 4;
    c.startColor = {1, 0.86, 0.3, 1};
    c.endColor = {0.9, 0.6, 0.05, 0};
    c.blend = BlendMode::Add;
    return c;
}

// A hidden offscreen OpenGL window with one running burst on the stage.
class Scene {
public:
    static Scene& get() {
        static Scene scene;
        return scene;
    }
    // The constructor makes the framework only after every SDL step has succeeded, so null means
    // that one of them failed.
    bool ok() const { return framework != nullptr; }

    std::unique_ptr<Framework> framework;
    std::shared_ptr<EmitterParticleSystem> burst;
    // Stays null if the lookup fails, so it is tested before each call.
    void (*glFinish)() = nullptr;

private:
    Scene() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bench", 0, 0, 640, 960, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window) return;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) return;
        // Looked up after the renderer is created, because that is what loads OpenGL and makes its
        // context.
        glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        framework = std::make_unique<Framework>(nullptr, renderer);
        framework->start();
        // Seeded before the burst exists, so its first particle already draws from the fixed
        // sequence.
        platform::particles::Random::seed(1);
        burst = std::make_shared<EmitterParticleSystem>(burstConfig(), Texture::fromBitmap(Bitmap(32, 32, 0xFFFFFFFF)));
        burst->setEmitterX(320);
        burst->setEmitterY(480);
        burst->start();
        framework->stage().addChild(burst);
        // 30 frames are 0.5 s, more than twice the mean life, so births and deaths balance before
        // the first measurement.
        for (int i = 0; i < 30; ++i) burst->advanceTime(kFrame);
    }
    ~Scene() {
        // The burst and the framework are released while the renderer still exists; member
        // destructors would run only after it was gone.
        burst.reset();
        framework.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Moving, ending and starting the particles of one frame.
void BM_ParticleBurstAdvance(benchmark::State& state) {
    Scene& scene = Scene::get();
    if (!scene.ok()) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    for (auto _ : state) scene.burst->advanceTime(kFrame);
    state.counters["alive"] = scene.burst->numParticles();
    state.counters["startedPerFrame"] = kPerFrame;
}
BENCHMARK(BM_ParticleBurstAdvance)->Unit(benchmark::kMicrosecond);

// A whole frame: the step, the batch and the GPU's work, finished.
void BM_ParticleBurstFrame(benchmark::State& state) {
    Scene& scene = Scene::get();
    if (!scene.ok()) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    // Reset just before the loop, so that dividing by the iterations below gives the draw calls of
    // one measured frame.
    scene.framework->renderer().resetDrawCalls();
    for (auto _ : state) {
        scene.burst->advanceTime(kFrame);
        scene.framework->stage().render();
        // SDL collects draw commands in a batch. The flush hands them to OpenGL and glFinish then
        // waits until they are carried out; without both, work could slip out of the frame that
        // caused it.
        SDL_RenderFlush(scene.framework->renderer().sdl());
        if (scene.glFinish) scene.glFinish();
    }
    state.counters["alive"] = scene.burst->numParticles();
    state.counters["drawCallsPerFrame"] =
        double(scene.framework->renderer().drawCalls()) / double(state.iterations());
}
BENCHMARK(BM_ParticleBurstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
