/*
 * Keeps alert dialogs in a queue, draws the front one on the framework's overlay and reports each
 * answer as a status event. A call appends a dialog and presents it at once only if nothing was
 * queued before. A click on a button and a direct press take the same path: the front dialog is
 * popped, its view removed, the event sent and the next dialog presented. The front of mQueue is
 * therefore the dialog awaiting an answer, and mView is its drawing, or null without a display.
 * The layout step is static and depends only on the dialog, the stage size and the callback it is
 * given.
 */
#include "platform/native/desktop/NativeAlertSide.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Listener.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/Framework.h"
#include "platform/display/NativeLayer.h"
#include "platform/display/NativePanel.h"
#include "platform/display/NativeTextField.h"
#include "platform/display/Stage.h"
#include "platform/native/ExtensionError.h"

namespace platform::native::desktop {

namespace {

using display::NativePanel;
using display::NativePanelStyle;
using display::NativeTextField;

// A missing argument and one that is not a string both read as empty, so a short argument list
// does not fail.
std::string text(const NativeSide::Args& args, std::size_t i) {
    return i < args.size() && args[i].isString() ? args[i].asString() : std::string();
}

// Empty pieces are kept so that positions match the caller's list: "A,,B" gives "A", "" and "B".
// An empty string gives no labels at all, not one empty label.
std::vector<std::string> splitLabels(const std::string& joined) {
    std::vector<std::string> out;
    if (joined.empty()) return out;
    std::size_t from = 0;
    for (;;) {
        const auto comma = joined.find(',', from);
        out.push_back(joined.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

// Format, wrapping and width are set before the text is measured, because the height depends on
// where the lines break. A measured height of 31.2 becomes 32 + 4 = 36.
std::shared_ptr<NativeTextField> label(const std::string& s, double size, std::uint32_t color, bool bold,
                                       double width) {
    auto f = std::make_shared<NativeTextField>();
    display::NativeTextFormat format;
    format.font = "DejaVu Sans";
    format.size = size;
    format.color = color;
    format.bold = bold;
    format.align = "center";
    f->setFormat(format);
    f->setWordWrap(true);
    f->setWidth(width);
    f->setText(s);
    f->setHeight(std::ceil(f->textHeight()) + 4);
    f->setMouseEnabled(false);
    return f;
}

}  // namespace

NativeAlertSide::NativeAlertSide() = default;

// The buttons' listeners hold this object's pointer, so the view must leave the overlay with it.
NativeAlertSide::~NativeAlertSide() { hide(); }

void NativeAlertSide::dispose() {
    // Waiting dialogs are dropped without an ALERT_CLOSED event for any of them.
    mQueue.clear();
    hide();
}

amf::Value NativeAlertSide::call(const std::string& functionName, const Args& args) {
    if (functionName != "showAlertWithTitleAndMessage") throw ExtensionError("no native function " + functionName);
    // The third argument is button 0 and the fourth supplies the rest: "Yes" with "No,Later" gives
    // the indices 0, 1 and 2. Button 0 exists even if its label was empty.
    Dialog d{text(args, 0), text(args, 1), {text(args, 2)}};
    if (d.labels[0].empty()) d.labels[0] = "OK";
    for (auto& l : splitLabels(text(args, 3))) d.labels.push_back(std::move(l));
    mQueue.push_back(std::move(d));
    // A size of one means that nothing was up; otherwise press presents this dialog when its turn
    // comes.
    if (mQueue.size() == 1) present();
    return amf::Value();
}

std::optional<NativeAlertSide::Dialog> NativeAlertSide::shown() const {
    if (mQueue.empty()) return std::nullopt;
    return mQueue.front();
}

bool NativeAlertSide::press(int index) {
    if (mQueue.empty() || index < 0 || index >= static_cast<int>(mQueue.front().labels.size())) return false;
    // The answered dialog leaves the queue and the overlay before its event goes out. With three
    // dialogs queued, press(1) sends "1" for the first and then shows the second.
    mQueue.pop_front();
    hide();
    dispatchStatusEventAsync("ALERT_CLOSED", std::to_string(index));
    if (!mQueue.empty()) present();
    return true;
}

void NativeAlertSide::present() {
    hide();
    auto* fw = display::Framework::current();
    // Without a display the dialog stays at the front undrawn, and press can still answer it.
    if (!fw || mQueue.empty()) return;
    const auto& stage = fw->stage();
    mView = makeView(mQueue.front(), stage.stageWidth(), stage.stageHeight(), [this](int i) { press(i); });
    fw->nativeOverlay().addChild(mView);
    fw->nativeOverlay().setTopmost(mView, OVERLAY_LEVEL);
}

void NativeAlertSide::hide() {
    if (!mView) return;
    // The local pointer keeps the view alive through both removals, while mView is already null. A
    // second hide returns at once, and the queue is not touched here.
    auto view = std::move(mView);
    mView.reset();
    if (auto* fw = display::Framework::current()) fw->nativeOverlay().removeTopmost(view.get());
    if (auto* parent = view->parent()) parent->removeChild(view.get());
}

// Text is measured first, since the ribbon, the panel and the button positions all follow from its
// height. On a 1280 x 960 stage the scale is min(2, 1) = 1, so the panel is 540 wide and starts at
// x = 370. The lower bound of 0.1 keeps sizes above zero on a tiny stage.
std::shared_ptr<display::NativeSprite> NativeAlertSide::makeView(const Dialog& dialog, int stageWidth,
                                                                 int stageHeight,
                                                                 const std::function<void(int)>& onPress) {
    // Design units of a 640 x 960 screen, fitted into the stage.
    const double s = std::max(0.1, std::min(stageWidth / 640.0, stageHeight / 960.0));
    auto root = std::make_shared<display::NativeSprite>();
    root->setName("nativeAlert");
    root->fillRect({0, 0, double(stageWidth), double(stageHeight)}, 0x0B2A40, 0.55);

    const double panelW = 540 * s, inner = 460 * s, pad = 40 * s;
    auto message = label(dialog.message, 27 * s, 0x5A3A1C, false, inner);
    auto title = label(dialog.title, 32 * s, 0xFFFFFF, true, 400 * s);
    title->setFilters({std::make_shared<display::DropShadowFilter>(2 * s, M_PI / 2, 0x0E3C5C, 0.8, 2 * s, 2 * s)});

    // A title that wraps makes the ribbon grow: at scale 1 a height of 40 keeps the minimum of 72,
    // while 80 gives 104.
    const double ribbonH = std::max(72 * s, title->height() + 24 * s);
    const double buttonH = 78 * s, gap = 18 * s;
    // Two answers share one row, the main one on the right; more are stacked.
    const bool row = dialog.labels.size() == 2;
    const double rowW = (inner - gap) / 2;
    // Three stacked buttons at scale 1 take 3 * 78 + 2 * 18 = 270. The count minus one needs at
    // least one label, which call provides.
    const double buttonsH =
        row ? buttonH : dialog.labels.size() * buttonH + (dialog.labels.size() - 1) * gap;
    // Only the ribbon's lower half lies inside the panel, hence ribbonH / 2.
    const double panelH = ribbonH / 2 + pad + message->height() + pad + buttonsH + pad;

    auto panel = std::make_shared<NativePanel>(panelW, panelH,
                                               NativePanelStyle{0xFBEBC4, 0xF2D49B, 0xC8894B, 5 * s, 30 * s, 8 * s,
                                                                0.45});
    panel->setName("panel");
    panel->setX(std::round((stageWidth - panelW) / 2));
    // The ribbon sticks out by half its height above the panel, so moving down a quarter centres
    // the two together. With a stage of 960, a panel of 274 and a ribbon of 72, y is 343 + 18 =
    // 361.
    panel->setY(std::round((stageHeight - panelH) / 2 + ribbonH / 4));
    root->addChild(panel);

    // The title ribbon across the panel's top edge.
    const double ribbonW = 440 * s;
    auto ribbon = std::make_shared<NativePanel>(ribbonW, ribbonH,
                                                NativePanelStyle{0x3FA9E0, 0x1B6FA8, 0x145A8A, 4 * s, 20 * s, 5 * s,
                                                                 0.35});
    ribbon->setName("ribbon");
    ribbon->setX((panelW - ribbonW) / 2);
    ribbon->setY(-ribbonH / 2);
    ribbon->setMouseEnabled(false);
    // This equals the 400 units the title was measured with, so its height still holds.
    title->setWidth(ribbonW - 40 * s);
    title->setX(20 * s);
    title->setY((ribbonH - title->height()) / 2);
    ribbon->addChild(title);
    panel->addChild(ribbon);

    message->setX((panelW - inner) / 2);
    message->setY(ribbonH / 2 + pad);
    panel->addChild(message);

    double y = message->y() + message->height() + pad;
    for (std::size_t i = 0; i < dialog.labels.size(); ++i) {
        // The first button is the main one: leaf green; the others sand.
        const bool main = i == 0;
        const NativePanelStyle look = main ? NativePanelStyle{0x6CCB5F, 0x2E7D32, 0x236127, 4 * s, 24 * s, 6 * s, 0.3}
                                           : NativePanelStyle{0xF9DFA8, 0xC8894B, 0x7A4A23, 4 * s, 24 * s, 6 * s, 0.3};
        const double buttonW = row ? rowW : inner;
        auto button = std::make_shared<NativePanel>(buttonW, buttonH, look);
        button->setName("button" + std::to_string(i));
        // At scale 1 each button of a row is (460 - 18) / 2 = 221 wide: button 1 starts at 40 and
        // button 0 at 40 + 221 + 18 = 279.
        button->setX((panelW - inner) / 2 + (row && main ? rowW + gap : 0));
        button->setY(y);
        auto caption = label(dialog.labels[i], 28 * s, main ? 0xFFFFFF : 0x5A3A1C, true, buttonW - 24 * s);
        caption->setX(12 * s);
        caption->setY((buttonH - caption->height()) / 2);
        if (main)
            caption->setFilters(
                {std::make_shared<display::DropShadowFilter>(2 * s, M_PI / 2, 0x1C4F1F, 0.8, 2 * s, 2 * s)});
        button->addChild(caption);
        // Without a callback the buttons are drawn but get no listener. The index is captured by
        // value, so each button reports its own.
        if (onPress)
            button->addEventListener(display::NativeLayer::CLICK,
                                     engine::events::Listener(button.get(), "press", [onPress, i] {
                                         onPress(static_cast<int>(i));
                                     }));
        panel->addChild(button);
        if (!row) y += buttonH + gap;
    }
    return root;
}

}  // namespace platform::native::desktop
