/*
 * Connects the developer tools to the running stage and draws their grid view and the frame
 * statistics. A single State object, shared by the methods here, holds the layer, the grid model,
 * the listener ids and the counters. init() creates the layer and subscribes to events, attach()
 * then puts it on a framework's native overlay, and shutdown() takes both back. SDL events go
 * through handleEvent() to keyUp() or pointer(), which update the grid and redraw what depends on
 * it. Tool buttons return as events from DeveloperGUI, and those that act on the grid share
 * applyKey() with the keys.
 */
#include "engine/develop/tools/DeveloperLayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/OApplication.h"
#include "engine/core/OConfiguration.h"
#include "engine/core/OShare.h"
#include "engine/develop/Developer.h"
#include "engine/develop/tools/DeveloperGUI.h"
#include "engine/events/Listener.h"
#include "engine/events/OEvent.h"
#include "engine/events/Touch.h"
#include "platform/display/Framework.h"
#include "platform/display/NativeLayer.h"
#include "platform/display/NativeTextField.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureBase.h"
#include "platform/runtime/DeviceInfo.h"
#include "platform/runtime/Runtime.h"

namespace engine::develop {

using platform::display::NativeSprite;
using platform::display::NativeTextField;
using platform::display::Rectangle;
using platform::runtime::Runtime;

namespace {

constexpr double kLineWidth = 2;
constexpr double kGridAlpha = 0.5;
// The same 25 as the title strip in DeveloperGUI.cpp, used here to keep the info box below it.
// Change the two together.
constexpr double kStrip = 25;
constexpr double kStatsMs = 500;

// The counters of one measuring window. The poller writes frameStart and the frame listener reads
// it; a windowStart below 0 means that no window has begun.
struct Stats {
    std::shared_ptr<NativeSprite> view;
    std::shared_ptr<NativeTextField> text;
    platform::display::Framework* framework = nullptr;
    Runtime::ListenerId frame = 0, poller = 0;
    std::chrono::steady_clock::time_point frameStart;
    double windowStart = -1;
    int frames = 0;
    double workMs = 0;
    // The renderer's draw call count when the window began; the box shows the growth since then.
    int drawCallsStart = 0;
};

// shutdown() replaces this as a whole, so a new field needs no reset of its own, but a new
// listener has to be removed there before its id is lost.
struct State {
    Runtime* stage = nullptr;
    std::shared_ptr<DeveloperGUI> gui;
    DeveloperTools::Grid grid{0, 0, 0, 0, 1, 0, 0};
    bool active = false;
    Runtime::ListenerId events = 0;
    Stats stats;
};

State& state() {
    static State s;
    return s;
}

// Only compares the pointer and calls nothing on it, so a stage that is no longer the current
// runtime is left alone when listeners are removed.
bool live(Runtime* stage) { return stage && stage == Runtime::current(); }

// Window points to stage pixels.
std::pair<double, double> pointScale(Runtime* stage) {
    int ww = 0, wh = 0;
    if (stage && stage->window()) SDL_GetWindowSize(stage->window(), &ww, &wh);
    // A window 640 points wide on a stage of 1280 pixels gives 2. A missing or empty window gives
    // 1, which also avoids a division by zero.
    if (ww <= 0 || wh <= 0) return {1, 1};
    return {double(stage->stageWidth()) / ww, double(stage->stageHeight()) / wh};
}

// Climbs from hit to the root, so part itself counts as well as its descendants. A null hit gives
// false.
bool within(const platform::display::NativeObject* hit, const platform::display::NativeObject* part) {
    for (const platform::display::NativeObject* o = hit; o; o = o->parent())
        if (o == part) return true;
    return false;
}

platform::display::NativeObject* hitAt(double x, double y) {
    State& s = state();
    // The layer has no parent until attach(), and until then nothing is hit.
    if (!s.gui || !s.gui->parent()) return nullptr;
    auto* overlay = dynamic_cast<platform::display::NativeLayer*>(s.gui->parent());
    return overlay ? overlay->hitTestStage(x, y) : nullptr;
}

// An axis-aligned line as a filled rectangle, cut to the design area.
void line(NativeSprite& layer, Rectangle r, const Rectangle& area, std::uint32_t color) {
    const double x0 = std::max(r.x, area.x), y0 = std::max(r.y, area.y);
    const double x1 = std::min(r.x + r.width, area.x + area.width), y1 = std::min(r.y + r.height, area.y + area.height);
    // A line from 98 to 102 against an area that starts at 100 keeps 2 of its 4 pixels; one wholly
    // outside is dropped.
    if (x1 > x0 && y1 > y0) layer.fillRect({x0, y0, x1 - x0, y1 - y0}, color, kGridAlpha);
}

std::string nowText(Runtime* stage) {
    if (!stage) return {};
    // Adds the stage's own offset, 120 minutes being 7200000 ms, so the split below must be the
    // UTC one: localtime_r would apply a second zone.
    const std::int64_t ms = stage->wallClock().utcMs() + std::int64_t(stage->wallClock().timezoneOffsetMinutes()) * 60000;
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a %b %d %H:%M:%S %Y", &tm);
    return buf;
}

void handleEvent(const SDL_Event& e) {
    State& s = state();
    if (!s.gui) return;
    auto [sx, sy] = pointScale(s.stage);
    switch (e.type) {
        case SDL_KEYUP: DeveloperLayer::keyUp(e.key.keysym.sym, e.key.keysym.mod); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can report touches as mouse events under this id. They are skipped here and for
            // motion, and other mouse buttons do nothing.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            DeveloperLayer::pointer(int(e.type == SDL_MOUSEBUTTONDOWN ? events::TouchPhase::Began
                                                                       : events::TouchPhase::Ended),
                                    e.button.x * sx, e.button.y * sy);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            DeveloperLayer::pointer(int(events::TouchPhase::Moved), e.motion.x * sx, e.motion.y * sy);
            break;
        case SDL_MOUSEWHEEL:
            // Turning the wheel up moves three lines towards the start. The grid view hides the
            // log, so the wheel does nothing there.
            if (s.active && !s.gui->gridShown() && e.wheel.y != 0) s.gui->scrollBy(e.wheel.y > 0 ? -3 : 3);
            break;
        default: break;
    }
}

}  // namespace

void DeveloperLayer::init(Runtime* stage) {
    // Drops the handlers and views of an earlier init(), so calling it again does not subscribe
    // twice.
    shutdown();
    State& s = state();
    // Stored before the check below, because attach() needs the stage for the statistics even when
    // the tools are disabled.
    s.stage = stage;
    if (!Developer::toolsEnabled || !stage) return;
    s.gui = DeveloperGUI::create(stage->stageWidth(), stage->stageHeight());
    s.grid.setStage(stage->stageWidth(), stage->stageHeight(), 0, 0, 1, 0, 0);
    s.gui->addEventListener(DeveloperGUI::TOOLS_ACTIVATE, events::Listener(s.gui, "tools", [] { onActivate(); }));
    s.gui->addEventListener(DeveloperGUI::TOOLS_DEACTIVATE, events::Listener(s.gui, "tools", [] {
                                state().active = false;
                                Developer::setToolsActive(false);
                            }));
    s.gui->addEventListener(DeveloperGUI::TOOLS_BUTTON,
                            events::Listener(s.gui, "tools", [](events::OEvent& e) {
                                // The pointer form of any_cast gives null for data of another type
                                // instead of throwing.
                                if (const auto* name = std::any_cast<std::string>(&e.data())) onButton(*name);
                            }));
    s.events = stage->addEventHandler(handleEvent);
    // init() hides the grid view and logEnabled(false) shows it, so the order of these two calls
    // matters.
    s.gui->init();
    s.gui->logEnabled(Developer::logEnabled);
}

void DeveloperLayer::attach(platform::display::Framework& framework) {
    State& s = state();
    if (s.gui) {
        auto& overlay = framework.nativeOverlay();
        overlay.addChild(s.gui);
        overlay.setTopmost(s.gui, 100);
    }
    Stats& st = s.stats;
    // Attaching again must not leave the earlier pair running, or each frame would be counted
    // twice. Their ids are gone after the reset that follows.
    if (live(s.stage)) {
        s.stage->removeListener(st.frame);
        s.stage->removeListener(st.poller);
    }
    st = Stats{};
    if (!Developer::statsEnabled || !s.stage) return;
    st.framework = &framework;
    st.view = std::make_shared<NativeSprite>();
    st.view->setName("stats");
    st.view->setMouseEnabled(false);
    st.text = std::make_shared<NativeTextField>();
    platform::display::NativeTextFormat f;
    f.font = "DejaVu Sans Mono";
    f.size = 14;
    f.color = 0xFFFFFF;
    st.text->setFormat(f);
    st.text->setMouseEnabled(false);
    st.text->setX(6);
    st.text->setY(4);
    st.text->setWidth(168);
    st.text->setHeight(76);
    // The 180 by 84 is repeated in the call to statsPosition(). The text, 168 by 76 at 6, 4, ends
    // inside it at 174 and 80.
    st.view->fillRect({0, 0, 180, 84}, 0x1B3A57, 0.8);
    st.view->fillRect({0, 0, 4, 84}, 0xFFC83D, 1);
    st.view->addChild(st.text);
    auto [x, y] = Developer::statsPosition(framework.stage().stageWidth(), framework.stage().stageHeight(), 180, 84);
    st.view->setX(std::floor(x));
    st.view->setY(std::floor(y));
    st.text->setText("fps     --\nframe   --\ndraws   --\ntexture --");
    framework.nativeOverlay().addChild(st.view);
    framework.nativeOverlay().setTopmost(st.view, 90);
    // The poller runs right before a due frame; the engine's frame listener
    // (added before this one) does the frame's work in between.
    st.poller = s.stage->addPoller([] { state().stats.frameStart = std::chrono::steady_clock::now(); });
    st.frame = s.stage->addFrameListener([] { updateStats(); });
}

void DeveloperLayer::updateStats() {
    State& s = state();
    Stats& st = s.stats;
    // The box and the draw call count belong to the framework given to attach(), so frames are
    // skipped while another one is current.
    if (!st.view || !s.stage || platform::display::Framework::current() != st.framework) return;
    const double now = s.stage->clock()->nowMs();
    // Work is the time since the poller's stamp on the steady clock, whereas the window's length
    // is taken from the stage's clock.
    st.workMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - st.frameStart).count();
    ++st.frames;
    const int drawCalls = st.framework->renderer().drawCalls();
    // The first call only opens the window and discards its own frame, which began before there
    // was a starting point to count from.
    if (st.windowStart < 0) {
        st.windowStart = now;
        st.drawCallsStart = drawCalls;
        st.frames = 0;
        st.workMs = 0;
        return;
    }
    const double elapsed = now - st.windowStart;
    if (elapsed < kStatsMs || st.frames == 0) return;
    const double mb = double(platform::display::TextureBase::liveBytes(st.framework->sdlRenderer())) / (1024.0 * 1024.0);
    char buf[160];
    // With 30 frames in 500 ms and 120 ms of work the box shows 60.0 fps and 4.00 ms. 610 draw
    // calls show as 20, since the integer division drops the remainder.
    std::snprintf(buf, sizeof buf, "fps     %.1f\nframe   %.2f ms\ndraws   %d\ntexture %.1f MB",
                  st.frames * 1000.0 / elapsed, st.workMs / st.frames, (drawCalls - st.drawCallsStart) / st.frames, mb);
    st.text->setText(buf);
    // The next window begins at the same instant this one ended, so no frame falls between them.
    st.windowStart = now;
    st.drawCallsStart = drawCalls;
    st.frames = 0;
    st.workMs = 0;
}

void DeveloperLayer::shutdown() {
    State& s = state();
    // Listeners are removed while the state still holds their ids.
    if (live(s.stage)) {
        s.stage->removeListener(s.events);
        s.stage->removeListener(s.stats.frame);
        s.stage->removeListener(s.stats.poller);
    }
    // Taken off the overlay while s still shares ownership, so the raw pointer stays valid during
    // the call.
    if (s.gui && s.gui->parent()) s.gui->parent()->removeChild(s.gui.get());
    if (s.stats.view && s.stats.view->parent()) s.stats.view->parent()->removeChild(s.stats.view.get());
    s = State{};
    Developer::setToolsActive(false);
}

// Null until init() has run with a stage and the tools enabled, and again after shutdown().
DeveloperGUI* DeveloperLayer::gui() { return state().gui.get(); }
bool DeveloperLayer::active() { return state().active; }
const DeveloperTools::Grid& DeveloperLayer::grid() { return state().grid; }
NativeSprite* DeveloperLayer::stats() { return state().stats.view.get(); }
std::string DeveloperLayer::statsText() { return state().stats.text ? state().stats.text->text() : std::string(); }

void DeveloperLayer::onActivate() {
    State& s = state();
    s.active = true;
    Developer::setToolsActive(true);
    const int w = s.stage ? s.stage->stageWidth() : s.gui->stageWidth();
    const int h = s.stage ? s.stage->stageHeight() : s.gui->stageHeight();
    const auto& vp = core::OApplication::viewPort();
    // The viewport and scale are read at each opening and replace the neutral values set by
    // init(); the three draws after it depend on them.
    s.grid.setStage(w, h, vp.x(), vp.y(), core::OApplication::scale(), vp.engineWidth(), vp.engineHeight());
    drawGrid();
    drawRect();
    drawInfo();
}

// Colour and step buttons are turned into the codes that toolsKeyCode() gives for the matching
// keys, so a click and a key press have the same effect. Other names are ignored.
void DeveloperLayer::onButton(const std::string& name) {
    if (name == "color1") applyKey(49, false);
    else if (name == "color2") applyKey(50, false);
    else if (name == "color3") applyKey(51, false);
    else if (name == "minus") applyKey(189, false);
    else if (name == "plus") applyKey(187, false);
    else if (name == "send") sendLog();
    else if (name == "copy") copyLog();
}

// 0 means that the tools do not use the key. The keypad signs have codes of their own, which
// applyKey() redraws for just like the main ones.
int DeveloperLayer::toolsKeyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_c: return 67;
        case SDLK_MINUS: return 189;
        case SDLK_KP_MINUS: return 109;
        case SDLK_EQUALS:
        case SDLK_PLUS: return 187;
        case SDLK_KP_PLUS: return 107;
        case SDLK_1: return 49;
        case SDLK_2: return 50;
        case SDLK_3: return 51;
        default: return 0;
    }
}

void DeveloperLayer::keyUp(SDL_Keycode key, Uint16 mod) {
    if (!state().active) return;
    const int code = toolsKeyCode(key);
    if (code) applyKey(code, (mod & KMOD_CTRL) != 0);
}

void DeveloperLayer::applyKey(int code, bool ctrl) {
    State& s = state();
    // The grid takes the key first, so the redraw below shows its new state. If it returns a text,
    // that goes to the clipboard.
    if (auto attributes = s.grid.key(code, ctrl)) platform::runtime::DeviceInfo::setClipboardText(*attributes);
    if (!s.active) return;
    switch (code) {
        case 189:
        case 109:
        case 187:
        // drawRect() does not read the step, so the rectangle can stay as it is.
        case 107: drawGrid(); break;
        case 49:
        case 50:
        case 51:
            // Both drawings use the grid's colour.
            drawGrid();
            drawRect();
            break;
        default: break;
    }
}

void DeveloperLayer::pointer(int phase, double x, double y) {
    State& s = state();
    if (!s.gui) return;
    const auto p = static_cast<events::TouchPhase>(phase);
    if (p == events::TouchPhase::Began) {
        platform::display::NativeObject* hit = hitAt(x, y);
        if (hit == &s.gui->bar()) {
            s.gui->onBarPress(y);
        } else if (s.active && within(hit, &s.gui->other())) {
            // The position is set before press(), so the grid acts on the pressed point and not on
            // the last one the pointer moved over.
            s.grid.pointerMove(x, y);
            s.grid.press();
            drawRect();
            drawInfo();
        }
    } else if (p == events::TouchPhase::Moved) {
        if (s.gui->dragging()) {
            s.gui->onBarMove(y);
        } else if (s.active && (s.grid.rectangleMode() || within(hitAt(x, y), &s.gui->other()))) {
            s.grid.pointerMove(x, y);
            if (s.grid.rectangleMode()) drawRect();
            drawInfo();
        }
    } else if (p == events::TouchPhase::Ended) {
        // No hit test here: a drag or a rectangle ends wherever the pointer is let go.
        if (s.gui->dragging()) {
            s.gui->onBarStop();
        } else if (s.active && s.grid.rectangleMode()) {
            s.grid.release();
            drawRect();
            drawInfo();
        }
    }
}

void DeveloperLayer::drawGrid() {
    State& s = state();
    if (!s.gui) return;
    NativeSprite& layer = s.gui->gridLayer();
    layer.clearGraphics();
    const auto& g = s.grid;
    const double w = g.stageWidth(), h = g.stageHeight(), cx = g.centerX(), cy = g.centerY();
    // A design of 400 by 300 at scale 2 covers 800 by 600 pixels from the letterbox corner. line()
    // cuts everything below to this area.
    Rectangle area{g.letterboxX(), g.letterboxY(), g.designWidth() * g.scale(), g.designHeight() * g.scale()};
    // No design known yet: the whole stage.
    if (area.width <= 0 || area.height <= 0) area = {0, 0, w, h};
    const std::uint32_t c = g.color();
    // Axes and border are twice as thick as the grid lines. The axes are centred on their
    // position, while the border lies entirely inside the area and loses nothing to the cut.
    const double thick = 2 * kLineWidth, half = thick / 2;
    line(layer, {cx - half, 0, thick, h}, area, c);
    line(layer, {0, cy - half, w, thick}, area, c);
    line(layer, {area.x, area.y, area.width, thick}, area, c);
    line(layer, {area.x, area.y + area.height - thick, area.width, thick}, area, c);
    line(layer, {area.x, area.y, thick, area.height}, area, c);
    line(layer, {area.x + area.width - thick, area.y, thick, area.height}, area, c);
    const double step = g.step(), thin = kLineWidth;
    // Adding 0.5 rounds to the nearest whole number: 640 / 50 = 12.8 gives 13, so i runs from 0 to
    // 12 and the outermost lines lie 600 from the centre. The step has to be above 0.
    const int columns = static_cast<int>(std::floor(cx / step + 0.5));
    for (int i = 0; i < columns; ++i) {
        line(layer, {cx + i * step - thin / 2, 0, thin, h}, area, c);
        // The line at i = 0 has no mirror image, and a second half-transparent fill on the same
        // place would make it denser.
        if (i > 0) line(layer, {cx - i * step - thin / 2, 0, thin, h}, area, c);
    }
    const int rows = static_cast<int>(std::floor(cy / step + 0.5));
    for (int i = 0; i < rows; ++i) {
        line(layer, {0, cy + i * step - thin / 2, w, thin}, area, c);
        if (i > 0) line(layer, {0, cy - i * step - thin / 2, w, thin}, area, c);
    }
}

void DeveloperLayer::drawRect() {
    State& s = state();
    if (!s.gui) return;
    NativeSprite& layer = s.gui->rectLayer();
    // Cleared even when nothing is drawn afterwards, so a rectangle without area makes the old one
    // disappear.
    layer.clearGraphics();
    const auto& g = s.grid;
    const auto& r = g.rectangle();
    double x = g.letterboxX() + g.stageLength(r.x), y = g.letterboxY() + g.stageLength(r.y);
    double rw = g.stageLength(r.width), rh = g.stageLength(r.height);
    // A rectangle drawn to the left or upwards has a negative size, so its origin moves to the
    // other edge: x 300 with width -80 becomes x 220 with width 80.
    if (rw < 0) x += rw, rw = -rw;
    if (rh < 0) y += rh, rh = -rh;
    if (rw > 0 && rh > 0) layer.fillRect({x, y, rw, rh}, g.color(), 0.3);
}

void DeveloperLayer::drawInfo() {
    State& s = state();
    if (!s.gui) return;
    NativeSprite& info = s.gui->infoLayer();
    NativeTextField& text = s.gui->infoText();
    // Set before measuring, because the box is sized from the new text.
    text.setText(s.grid.infoText());
    // The field sits at 4, 2 in the box, so the extra 10 and 6 leave 6 pixels on the right and 4
    // below.
    const double bw = std::ceil(text.textWidth()) + 10, bh = std::ceil(text.textHeight()) + 6;
    info.clearGraphics();
    info.fillRect({0, 0, bw, bh}, 0x000000);
    // White, one pixel smaller on each side, which leaves the black fill as a border.
    info.fillRect({1, 1, bw - 2, bh - 2}, 0xFFFFFF);
    const double w = s.grid.stageWidth(), h = s.grid.stageHeight();
    // The box stands 20 to the right of the pointer until it would leave the stage: on 1280 with a
    // box of 200, a pointer at 1100 puts it at 1080 instead of 1120.
    info.setX(std::min(s.grid.pointerX() + 20, w - bw));
    // The inner max keeps the bounds in order for std::clamp when the box is taller than the space
    // below the strip.
    info.setY(std::clamp(s.grid.pointerY(), kStrip, std::max(kStrip, h - bh)));
}

void DeveloperLayer::copyLog() {
    // The clipboard gets the plain text, while sendLog() mails the HTML with its colours.
    if (auto* g = gui()) platform::runtime::DeviceInfo::setClipboardText(g->tf().text());
}

void DeveloperLayer::sendLog() {
    auto* g = gui();
    if (!g) return;
    // The time in the subject is the stage's local time, or empty when there is no stage.
    core::OShare::byMail(DeveloperTools::mailSubject(core::OConfiguration::prGameName(), nowText(state().stage)),
                         DeveloperTools::mailBody(g->tf().htmlText()), "");
}

}  // namespace engine::develop
