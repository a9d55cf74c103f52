/*
 * Builds the overlay of the developer tools and keeps its views in step with each other. create()
 * makes the parts, and init() then places them and hides the tools. Clicks arrive in onClick(),
 * which handles opening, the grid switch and clearing, and sends other names on as TOOLS_BUTTON
 * events. The console keeps a measured height beside each log line; these heights give its scroll
 * range, from which updateBar() sizes and places the bar. A change to the text or the scroll line
 * therefore needs an updateBar() after it.
 */
#include "engine/develop/tools/DeveloperGUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/events/Listener.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/NativeLayer.h"

namespace engine::develop {

using platform::display::NativePanel;
using platform::display::NativePanelStyle;
using platform::display::NativeSprite;
using platform::display::NativeTextField;
using platform::display::NativeTextFormat;

namespace {

// Height of the title strip. The buttons, the console and the track of the bar are laid out from
// it; init() has it once more inside the 45 it takes off the console's height.
constexpr double kStrip = 25;
constexpr double kBarWidth = 40;

NativePanelStyle woodStyle() {
    NativePanelStyle s;
    s.top = 0xC8894B;
    s.bottom = 0x7A4A23;
    s.border = 0x4A2A12;
    s.borderWidth = 2;
    s.radius = 6;
    s.shadowOffset = 2;
    s.shadowAlpha = 0.3;
    return s;
}

NativePanelStyle goldStyle() {
    NativePanelStyle s = woodStyle();
    s.top = 0xFFC83D;
    s.bottom = 0xE89B0C;
    s.border = 0x7A4A23;
    return s;
}

std::string hex(std::uint32_t rgb) {
    char buf[8];
    // The mask drops the bits above the colour, so the text has seven characters and fits buf with
    // its terminator: 0xFF0000 gives "#FF0000".
    std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFF);
    return buf;
}

std::string escapeHtml(const std::string& text) {
    std::string out;
    // Reads the source once and writes to a second string, so the ampersands it inserts are not
    // escaped again.
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

std::shared_ptr<NativeTextField> textField(double size, std::uint32_t color, bool bold = false) {
    auto tf = std::make_shared<NativeTextField>();
    NativeTextFormat f;
    f.font = "DejaVu Sans";
    f.size = size;
    f.color = color;
    f.bold = bold;
    tf->setFormat(f);
    tf->setMouseEnabled(false);
    return tf;
}

}  // namespace

// --- console ---------------------------------------------------------------

void DeveloperConsole::setSize(double width, double height) {
    mWidth = std::max(1.0, width);
    mHeight = std::max(1.0, height);
    // mHeights runs parallel to mLines. A new width can change the wrapping, so the heights are
    // measured again before maxScrollV() reads them.
    mTextHeight = 0;
    for (std::size_t i = 0; i < mLines.size(); ++i) {
        mHeights[i] = measure(mLines[i]).second;
        mTextHeight += mHeights[i];
    }
    mScrollV = std::clamp(mScrollV, 1, maxScrollV());
    rebuild();
}

// Lays the line out in temporary fields with the same font, wrapping and remaining width as
// rebuild(), so the height matches what is drawn. A change to one belongs in the other too.
std::pair<double, double> DeveloperConsole::measure(const DeveloperTools::ConsoleLine& line) const {
    auto prefix = textField(FONT_SIZE, 0x000000);
    prefix->setText(line.prefix);
    const double prefixWidth = prefix->textWidth();
    auto message = textField(FONT_SIZE, line.color);
    message->setWordWrap(true);
    message->setWidth(std::max(1.0, mWidth - prefixWidth));
    message->setText(line.message);
    // Whole rows, at least one even for an empty message: a text height of 43 gives round(1.95) =
    // 2 rows, so 44.
    const double rows = std::max(1.0, std::round(message->textHeight() / LINE_HEIGHT));
    return {prefixWidth, rows * LINE_HEIGHT};
}

int DeveloperConsole::visibleLines() const {
    // Lines that fit from the scroll line on; at least one.
    double used = 0;
    int n = 0;
    // n counts the lines that fit completely. Heights of 22, 44 and 22 in a console of 70 add up
    // to 22, 66 and 88, so n stops at 2.
    for (std::size_t i = static_cast<std::size_t>(mScrollV - 1); i < mHeights.size(); ++i, ++n) {
        used += mHeights[i];
        if (used > mHeight) break;
    }
    return std::max(1, n);
}

int DeveloperConsole::maxScrollV() const {
    // The first line of the last screenful.
    double used = 0;
    // Walks back from the end while whole lines still fit. Of five lines of 22 in a console of 70
    // three fit, so first ends at 2 and the result, counted from 1, is 3. A last line taller than
    // the console gives its own number, and an empty console gives 1.
    int first = numLines();
    while (first > 0 && used + mHeights[static_cast<std::size_t>(first - 1)] <= mHeight)
        used += mHeights[static_cast<std::size_t>(--first)];
    return std::max(1, std::min(first + 1, numLines()));
}

void DeveloperConsole::setScrollV(int line) {
    const int v = std::clamp(line, 1, maxScrollV());
    if (v == mScrollV) return;
    mScrollV = v;
    rebuild();
}

// Leaves the scroll line where it is; appendText() decides whether to follow the new end. The
// height is taken first, because the line is moved from afterwards.
void DeveloperConsole::append(DeveloperTools::ConsoleLine line) {
    const double height = measure(line).second;
    mLines.push_back(std::move(line));
    mHeights.push_back(height);
    mTextHeight += height;
    rebuild();
}

void DeveloperConsole::clear() {
    mLines.clear();
    mHeights.clear();
    mTextHeight = 0;
    // Has to be back at 1 before rebuild(), which starts from this line.
    mScrollV = 1;
    rebuild();
}

// Replaces the children with fields for the lines from the scroll line down to the bottom edge, so
// the work depends on what is visible and not on the length of the log.
void DeveloperConsole::rebuild() {
    removeChildren();
    double y = 0;
    for (std::size_t i = static_cast<std::size_t>(mScrollV - 1); i < mLines.size() && y < mHeight; ++i) {
        const auto& line = mLines[i];
        // The last line is cut to the space left, while y below still advances by its full height
        // and so ends the loop.
        const double height = std::min(mHeights[i], mHeight - y);
        auto prefix = textField(FONT_SIZE, 0x000000);
        prefix->setText(line.prefix);
        prefix->setAutoSize(true);
        prefix->setY(y);
        auto message = textField(FONT_SIZE, line.color);
        message->setWordWrap(true);
        message->setX(prefix->textWidth());
        message->setY(y);
        message->setWidth(std::max(1.0, mWidth - prefix->textWidth()));
        message->setHeight(height);
        message->setText(line.message);
        addChild(prefix);
        addChild(message);
        y += mHeights[i];
    }
    markChanged();
}

// Covers the whole log and not just the lines on screen, as text() does.
std::string DeveloperConsole::htmlText() const {
    std::string html;
    for (const auto& line : mLines)
        html += "<P ALIGN=\"LEFT\"><FONT FACE=\"DejaVu Sans\" SIZE=\"18\" COLOR=\"#000000\">" + escapeHtml(line.prefix) +
                "<FONT COLOR=\"" + hex(line.color) + "\">" + escapeHtml(line.message) + "</FONT></FONT></P>";
    return html;
}

std::string DeveloperConsole::text() const {
    std::string out;
    for (const auto& line : mLines) out += line.prefix + line.message + "\n";
    return out;
}

// --- button ----------------------------------------------------------------

DeveloperButton::DeveloperButton(const std::string& name, const std::string& label, double width, double height)
    : NativePanel(width, height, woodStyle()) {
    setName(name);
    mLabel = textField(14, 0xFFFFFF, true);
    mLabel->setText(label);
    mLabel->setAutoSize(true);
    // Centred by the measured text, so the label has to be set before this. Rounding keeps it on
    // whole pixels.
    mLabel->setX(std::round((width - mLabel->textWidth()) / 2));
    mLabel->setY(std::round((height - mLabel->textHeight()) / 2));
    addChild(mLabel);
}

// --- layer -----------------------------------------------------------------

DeveloperGUI::DeveloperGUI(int stageWidth, int stageHeight) : mStageW(stageWidth), mStageH(stageHeight) {}

// The constructor is private, hence new instead of make_shared, and only stores the stage size.
// Without build() the parts would be null, and init() and the accessors use them unchecked.
std::shared_ptr<DeveloperGUI> DeveloperGUI::create(int stageWidth, int stageHeight) {
    std::shared_ptr<DeveloperGUI> gui(new DeveloperGUI(stageWidth, stageHeight));
    gui->build();
    return gui;
}

std::shared_ptr<DeveloperButton> DeveloperGUI::addButton(NativeSprite& parent, const std::string& name,
                                                         const std::string& label, double x, double width) {
    // A height of 21 at y 2 leaves 2 pixels of the strip free above and below.
    auto b = std::make_shared<DeveloperButton>(name, label, width, kStrip - 4);
    b->setX(x);
    b->setY(2);
    // The name is both what onClick() branches on and the key in mButtons, so a second button of
    // the same name would replace the first one there.
    b->addEventListener(platform::display::NativeLayer::CLICK,
                        events::Listener(this, "click:" + name, [this, name] { onClick(name); }));
    parent.addChild(b);
    mButtons[name] = b;
    return b;
}

void DeveloperGUI::build() {
    setName("DeveloperGUI");
    const double w = mStageW, h = mStageH;
    mTools = std::make_shared<NativeSprite>();
    mTools->setName("tools");
    addChild(mTools);

    // The grid view: a transparent cover that takes the pointer everywhere,
    // then the grid, the rectangle and the info box.
    mOther = std::make_shared<NativeSprite>();
    mOther->setName("other");
    mOther->fillRect({0, 0, w, h}, 0xFFFFFF, 0);
    mGridLines = std::make_shared<NativeSprite>();
    mGridLines->setName("grid");
    mGridLines->setMouseEnabled(false);
    mRect = std::make_shared<NativeSprite>();
    mRect->setName("rect");
    mRect->setMouseEnabled(false);
    mInfo = std::make_shared<NativeSprite>();
    mInfo->setName("info");
    mInfo->setMouseEnabled(false);
    mInfoText = textField(20, 0x000000);
    mInfoText->setAutoSize(true);
    mInfoText->setX(4);
    mInfoText->setY(2);
    mInfo->addChild(mInfoText);
    mInfo->setFilters({std::make_shared<platform::display::DropShadowFilter>(4, 0.785398163397448, 0x000000, 0.5)});
    mOther->addChild(mGridLines);
    mOther->addChild(mRect);
    mOther->addChild(mInfo);
    mTools->addChild(mOther);

    mLog = std::make_shared<NativeSprite>();
    mLog->setName("log");
    mLog->fillRect({0, 0, w, h}, 0xFFFFFF, 0.75);
    mTf = std::make_shared<DeveloperConsole>();
    mTf->setName("tf");
    mTf->setX(10);
    mTf->setY(kStrip + 10);
    mLog->addChild(mTf);
    mTools->addChild(mLog);

    mTop = std::make_shared<NativeSprite>();
    mTop->setName("top");
    mTools->addChild(mTop);

    mBar = std::make_shared<NativePanel>(kBarWidth, 50, goldStyle());
    mBar->setName("bar");
    mTools->addChild(mBar);

    // The label leaves the centre to make room for the dot added below, which covers x 63 to 73 on
    // a button that ends at 80.
    addButton(*mTools, "grid", "GRID", 10, 70)->label().setX(10);
    addButton(*mTools, "send", "SEND", 85, 70);
    addButton(*mTools, "copy", "COPY", 160, 60);
    addButton(*mTools, "clear", "CLEAR", 225, 70);
    // These five overlap SEND, COPY and CLEAR on the strip; enableGrid() shows one set or the
    // other.
    addButton(*mTools, "minus", "\u2212", 85, 34);
    addButton(*mTools, "plus", "+", 124, 34);
    const std::uint32_t swatches[] = {0x000000, 0xFFFFFF, 0xFF0000};
    for (int i = 0; i < 3; ++i) {
        auto b = addButton(*mTools, "color" + std::to_string(i + 1), "", 168 + 39.0 * i, 34);
        auto swatch = std::make_shared<NativeSprite>();
        swatch->setMouseEnabled(false);
        swatch->fillRect({8, 4, 18, 13}, 0x4A2A12);
        swatch->fillRect({10, 6, 14, 9}, swatches[i]);
        b->addChild(swatch);
    }
    NativePanelStyle dot = goldStyle();
    dot.radius = 5;
    dot.shadowOffset = 0;
    mGridActive = std::make_shared<NativePanel>(10, 10, dot);
    mGridActive->setName("gridActive");
    mGridActive->setMouseEnabled(false);
    mGridActive->setX(63);
    mGridActive->setY(7);
    mTools->addChild(mGridActive);

    // Hangs on the layer itself and not on mTools, so it stays on screen while the tools are
    // hidden.
    addButton(*this, "dev", "DEV", 0, 50);
}

DeveloperButton* DeveloperGUI::button(const std::string& name) const {
    auto it = mButtons.find(name);
    return it == mButtons.end() ? nullptr : it->second.get();
}

void DeveloperGUI::init() {
    const double w = mStageW, h = mStageH;
    mTop->clearGraphics();
    mTop->fillRect({0, 0, w, kStrip}, 0x7A4A23);
    mTop->fillRect({0, kStrip - 2, w, 2}, 0x4A2A12);
    button("dev")->setX(w - 50);
    mBar->setX(w - 50);
    // From x 10 the console ends at w - 60, 10 short of the bar; from y 35 it ends 10 above the
    // bottom edge.
    mTf->setSize(w - 70, h - 45);
    enableClear(false);
    enableGrid(false);
    mTools->setVisible(false);
    mOther->setVisible(false);
    // Comes last because the bar is computed from the console's new size.
    updateBar();
}

bool DeveloperGUI::isOpen() const { return mTools->visible(); }
bool DeveloperGUI::gridShown() const { return mOther->visible(); }

// Visibility changes before the event goes out, so a listener already sees the new state in
// isOpen().
void DeveloperGUI::setOpen(bool open) {
    mTools->setVisible(open);
    dispatchEventWith(open ? TOOLS_ACTIVATE : TOOLS_DEACTIVATE);
}

// Shows either the grid view or the log, and swaps the buttons on the strip to match.
void DeveloperGUI::setGridShown(bool shown) {
    mOther->setVisible(shown);
    mLog->setVisible(!shown);
    enableGrid(shown);
}

void DeveloperGUI::onClick(const std::string& name) {
    if (name == "dev") {
        setOpen(!isOpen());
    } else if (name == "grid") {
        // With the log disabled the grid view stays up, as logEnabled() has set it.
        if (!mLogEnabled) return;
        setGridShown(!gridShown());
        dispatchEventWith(gridShown() ? GRID_ACTIVATE : GRID_DEACTIVATE);
    } else if (name == "clear") {
        mTf->clear();
        enableClear(false);
        updateBar();
    } else {
        dispatchEventWith(TOOLS_BUTTON, false, name);
    }
}

void DeveloperGUI::onBarPress(double stageY) {
    // updateBar() sets both of these when the log fits, and then there is nothing to scroll.
    if (!mBar->mouseEnabled() || mBar->alpha() == 0) return;
    mDragging = true;
    // Remembers where the bar was gripped, so that it does not jump to the pointer on the first
    // move.
    mDragStart = (stageY - mBar->y()) * mBar->scaleY();
}

void DeveloperGUI::onBarMove(double stageY) {
    if (!mDragging) return;
    const double h = mStageH, barH = mBar->height();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    const double y = std::clamp(stageY - mDragStart, kStrip, std::max(kStrip, h - barH));
    mBar->setY(y);
    // A stage of 720 and a bar of 295 leave a range of 400. A bar at y 225 is half way, so with a
    // maximum of 41 the line is 20.5, cut to 20. At the very top the result is 0, which
    // setScrollV() raises to 1.
    const double range = h - barH - kStrip;
    if (range > 0) mTf->setScrollV(static_cast<int>(mTf->maxScrollV() * (y - kStrip) / range));
}

void DeveloperGUI::onBarStop() {
    if (!mDragging) return;
    mDragging = false;
    // During the drag the bar follows the pointer; now it settles on the place of its scroll line,
    // in the example above from 225 to about 222.
    updateBar();
}

void DeveloperGUI::appendText(DeveloperTools::ConsoleLine line) {
    mTf->append(std::move(line));
    // The view follows new lines, except during a drag, when the pointer decides the scroll line
    // and only the bar's length is updated.
    if (!mDragging) mTf->setScrollV(mTf->maxScrollV());
    updateBar(mDragging);
    enableClear(true);
}

void DeveloperGUI::scrollBy(int lines) {
    mTf->setScrollV(mTf->scrollV() + lines);
    if (!mDragging) updateBar();
}

void DeveloperGUI::enableClear(bool on) {
    auto* clear = button("clear");
    clear->setAlpha(on ? 1 : 0.5);
    clear->setMouseEnabled(on);
}

void DeveloperGUI::enableGrid(bool on) {
    mGridActive->setAlpha(on ? 1 : 0);
    // build() has registered the names used here, so button() does not return null for them.
    for (const char* name : {"minus", "plus", "color1", "color2", "color3"}) button(name)->setVisible(on);
    const std::pair<const char*, double> placed[] = {{"send", 85}, {"copy", 160}, {"clear", 225}};
    for (const auto& [name, x] : placed) {
        button(name)->setVisible(!on);
        button(name)->setX(x);
    }
    // Visibility is set here and alpha in updateBar(), so neither reason for hiding the bar
    // cancels the other.
    mBar->setVisible(!on);
}

void DeveloperGUI::updateBar(bool dragging) {
    const double h = mStageH;
    const double textH = mTf->textHeight();
    // The visible share of the text, applied to the track: a stage of 720, a console of 675 and a
    // text of 1350 give 695 * 675 / 1350 = 347.5. An empty log gets the whole track, which also
    // avoids a division by zero.
    double barH = textH > 0 ? (h - kStrip) * mTf->height() / textH : h - kStrip;
    barH = std::max(50.0, std::min(barH, h - kStrip));
    mBar->setSize(kBarWidth, barH);
    const bool scrolls = mTf->maxScrollV() > 1;
    mBar->setAlpha(scrolls ? 1 : 0);
    mBar->setMouseEnabled(scrolls);
    if (!dragging) {
        const double y = kStrip + (h - barH) * (double(mTf->scrollV() - 1) / mTf->maxScrollV());
        mBar->setY(std::min(y, h - barH));
    }
}

void DeveloperGUI::logEnabled(bool on) {
    mLogEnabled = on;
    // Has to run after init(), which hides the grid view.
    if (!on) setGridShown(true);
}

}  // namespace engine::develop
