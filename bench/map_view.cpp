/*
 * Times a long image map scrolled by a ScrollView, with and without a Crop that culls what is out
 * of view, and then the Crop alone. Display opens one window and renderer that both benchmarks
 * share, and they skip themselves if that fails. Map hangs its tree on the shared stage and takes
 * it off again when destroyed. Within a frame the touch comes first, then the view's step, the
 * culling and the drawing, because the culling reads the position the view has just given the map.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/OApplication.h"
#include "engine/display/DisplayHost.h"
#include "engine/display/OSprite.h"
#include "engine/events/OTouchEvent.h"
#include "engine/utils/crop/Crop.h"
#include "engine/utils/scrollview/ScrollView.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Framework.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

namespace {

using engine::core::OApplication;
using engine::display::OSprite;
using engine::utils::crop::Crop;
using engine::utils::scrollview::ScrollView;
using namespace platform::display;

constexpr int kWidth = 640, kHeight = 960;
constexpr int kColumns = 2;
constexpr int kPerZone = 60;

// One hidden offscreen OpenGL window with a framework on a 640 x 960 stage.
class Display {
public:
    // Created on the first call and kept until the program exits, so it outlives every Map that
    // refers to its stage.
    static Display& get() {
        static Display display;
        return display;
    }
    // The constructor returns at the first step that fails, before the framework is made, so a
    // null framework stands for all those failures.
    bool ok() const { return framework != nullptr; }

    std::unique_ptr<Framework> framework;
    std::shared_ptr<Texture> texture;

private:
    Display() {
        // Both hints must be set before the video system and the renderer are created, since SDL
        // consults them at that point.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window) return;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) return;
        framework = std::make_unique<Framework>(nullptr, renderer);
        framework->start();
        texture = Texture::fromBitmap(Bitmap(48, 48, 0xFF4FB443));
        OApplication::setViewPort(engine::core::ViewPort(0, 0, kWidth, kHeight));
        OApplication::rescale(kWidth, kHeight);
        engine::display::DisplayHost::setScaleSource([] { return OApplication::scale(); });
    }
    ~Display() {
        // The order matters: the texture and the framework go before the renderer, and the
        // renderer before its window. Left to the members' own destructors, the first two would be
        // released only after this body had destroyed the renderer.
        texture.reset();
        framework.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A map of kColumns x rows viewport-sized zones, kPerZone images in each,
// in two layers, under a view flung up and down by a scripted finger.
class Map {
public:
    Map(Display& display, int rows, bool cull) : mStage(display.framework->stage()) {
        map = std::make_shared<OSprite>();
        std::vector<std::shared_ptr<OSprite>> layers{std::make_shared<OSprite>(), std::make_shared<OSprite>()};
        // A fixed seed gives the same layout for the same number of rows, so the runs with and
        // without culling scroll identical maps.
        std::uint32_t seed = 12345;
        auto next = [&seed](int range) {
            // Unsigned arithmetic wraps, which this generator relies on. The lowest 8 bits are
            // dropped because they repeat after short periods; the remainder lies between 0 and
            // range - 1.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
        };
        const int width = kColumns * kWidth, height = rows * kHeight;
        // For 10 rows this makes 2 * 10 * 60 = 1200 images on a map of 1280 x 9600.
        for (int i = 0; i < kColumns * rows * kPerZone; ++i) {
            auto image = std::make_shared<Image>(display.texture);
            // Subtracting the image's side of 48 keeps the whole image inside the map.
            image->setX(next(width - 48));
            image->setY(next(height - 48));
            layers[i % 2]->addChild(image);
        }
        for (const auto& layer : layers) map->addChild(layer);
        // The map itself, its two layers and the images: 1203 for 10 rows.
        objects = 1 + 2 + kColumns * rows * kPerZone;
        map->setScaleX(0.9);
        map->setScaleY(0.9);
        // Centres the map vertically at scale 0.9. With 10 rows it is 8640 high, so y starts at
        // -(8640 - 960) / 2 = -3840.
        map->setY(-(height * 0.9 - kHeight) / 2);
        mStage.addChild(map);
        view = std::make_unique<ScrollView>(map, Point{double(width), double(height)}, 0.4, 0.9,
                                            Rectangle{0, 0, kWidth, kHeight}, true);
        // Stays null without culling, so frame() and the destructor test it before use.
        if (cull) crop = std::make_unique<Crop>(width, height, layers, kWidth, kHeight, true);
        mHeight = height;
    }
    ~Map() {
        // The view and the crop work on this tree, so they are disposed of before it leaves the
        // stage. The stage is shared: a map left on it would be drawn in the next run too.
        view->dispose();
        if (crop) crop->dispose();
        map->removeFromParent(true);
    }

    // One frame: the finger's script, the view, the culling and the drawing.
    void frame() {
        // A cycle of 40 frames: press at 0, drag from 1 to 4, release at 5, then glide until 39.
        const int phase = mFrame++ % 40;
        const double x = 320, y0 = 480;
        if (phase == 0) {
            // Turn back near either end of the map.
            const double bottom = kHeight - mHeight * view->scale();
            // bottom is the y at which the map's lower edge meets the viewport's. For 10 rows at
            // scale 0.9 it is 960 - 8640 = -7680, so the finger turns upwards once y is above -960
            // and downwards once it is below -6720. In between the direction stays as it was.
            if (map->y() > -kHeight) mDirection = -1;
            if (map->y() < bottom + kHeight) mDirection = 1;
            touch(OTouchEventType::Begin, x, y0);
        } else if (phase <= 4) {
            // Moves 40 further each frame and reaches 160 at phase 4. The release comes at the
            // same point, so it adds no distance.
            touch(OTouchEventType::Move, x, y0 + mDirection * 40 * phase);
        } else if (phase == 5) {
            touch(OTouchEventType::End, x, y0 + mDirection * 160);
        }
        view->advanceTime(1.0 / 60);
        // The map moves opposite to the viewport, so the negated position says where the viewport
        // lies over the scaled map.
        if (crop) crop->moveTo(-map->x(), -map->y(), map->scaleX());
        mStage.render();
    }

    // Walks every image in both layers and adds 1 for each visible one. The cost grows with the
    // map, so the caller pauses the timing around it.
    int countVisible() const {
        int n = 0;
        for (int i = 0; i < map->numChildren(); ++i) {
            auto layer = std::dynamic_pointer_cast<OSprite>(map->getChildAt(i));
            for (int k = 0; k < layer->numChildren(); ++k) n += layer->getChildAt(k)->visible();
        }
        return n;
    }

    std::shared_ptr<OSprite> map;
    std::unique_ptr<ScrollView> view;
    std::unique_ptr<Crop> crop;
    int objects = 0;
    // A sum over all frames; the benchmark divides it by the number of iterations.
    double visible = 0;

private:
    enum class OTouchEventType { Begin, Move, End };
    // Calls the view's handler directly, so no event dispatch through the stage is included in the
    // frame time.
    void touch(OTouchEventType type, double x, double y) {
        engine::events::OTouchEvent event(type == OTouchEventType::Begin  ? "begin"
                                          : type == OTouchEventType::Move ? "move"
                                                                          : "end",
                                          {}, false, false, true, 1, x, y);
        if (type == OTouchEventType::Begin) view->touchBegin(event);
        if (type == OTouchEventType::Move) view->touchMove(event);
        if (type == OTouchEventType::End) view->touchEnd(event);
    }

    Stage& mStage;
    int mFrame = 0;
    // The sign of the finger's movement: -1 drags up, 1 drags down.
    int mDirection = -1;
    // The unscaled height; frame() multiplies it by the view's current scale.
    double mHeight = 0;
};

// Frame time of a map being flung, by map length (zone rows) and culling.
void BM_MapFlingFrame(benchmark::State& state) {
    Display& display = Display::get();
    if (!display.ok()) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    Map map(display, static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        map.frame();
        state.PauseTiming();
        map.visible += map.countVisible();
        state.ResumeTiming();
    }
    state.counters["zones"] = double(kColumns * state.range(0));
    state.counters["objectsInTree"] = map.objects;
    state.counters["visiblePerFrame"] = map.visible / double(state.iterations());
}
BENCHMARK(BM_MapFlingFrame)
    ->ArgNames({"rows", "cull"})
    ->ArgsProduct({{10, 40, 160}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The culling's share: moves over a long map without drawing.
void BM_CropMove(benchmark::State& state) {
    Display& display = Display::get();
    if (!display.ok()) {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    Map map(display, static_cast<int>(state.range(0)), true);
    double y = 0;
    // The furthest the viewport can travel down the scaled map: 7680 when numRow() is 10.
    const double span = map.crop->numRow() * double(kHeight) * 0.9 - kHeight;
    for (auto _ : state) {
        // Small steps down the map, then back to the top. With a span of 7680, move 207 reaches
        // 7659 and move 208 would reach 7696, so it restarts at 0.
        y += 37;
        if (y > span) y = 0;
        map.crop->moveTo(100, y, 0.9);
    }
    state.counters["zones"] = double(kColumns * state.range(0));
}
BENCHMARK(BM_CropMove)->Arg(10)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace
