#include "engine/display/OTextFieldInput.h"

#include <cmath>

#include "engine/events/OEvent.h"
#include "engine/localize/OLocalizer.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/VAlign.h"

namespace engine::display {

using engine::events::Listener;
using engine::events::OEvent;
using localize::OLocalizer;

namespace {
// Sizes are not stepped below this.
constexpr double kMinFontSize = 4;
// Room kept free on each axis of the box.
constexpr double kShrinkMargin = 10;
}  // namespace

OTextFieldInput::OTextFieldInput(int width, int height, const std::string& text, const std::string& fontName,
                                 double fontSize, std::uint32_t color, bool bold, const std::string& halign,
                                 const std::string& valign, const std::string& charCase, bool wordWrap)
    : OTextFieldInput(Args{width, height, text, fontName, fontSize, color, bold, halign, valign, charCase, wordWrap}) {
}

OTextFieldInput::OTextFieldInput(const Args& args) : mArgs(args) {
    const double scale = DisplayHost::scale();
    std::string shown = OLocalizer::getStringForDisplay(args.text, args.charCase);
    setEditable(true);
    NativeTextField::setWidth(args.width * scale);
    NativeTextField::setHeight(args.height * scale);

    mFormat = format();
    mFormat.bold = args.bold;
    mFormat.font = args.fontName;
    mFormat.size = args.fontSize * scale;
    mFormat.color = args.color;
    if (utils::HAlign::isValid(args.halign)) mFormat.align = args.halign;
    mDefaultFormat = mFormat;
    setFormat(mFormat);

    if (args.width == 0 || args.height == 0) setAutoSize(true);
    else setWordWrap(args.wordWrap);
    setText(shown);

    shrinkToFit();
    OLocalizer::registerObject(this);
    addEventListener(OEvent::CHANGE, Listener(this, &OTextFieldInput::onChange));
}

OTextFieldInput::~OTextFieldInput() = default;

void OTextFieldInput::onChange() { shrinkToFit(); }

void OTextFieldInput::shrinkToFit() {
    // A field that sizes itself to its text always fills its own box.
    if (autoSize()) return;
    const double maxWidth = std::trunc(width() - kShrinkMargin);
    const double maxHeight = std::trunc(height() - kShrinkMargin);
    double size = mDefaultFormat.size;
    while ((textWidth() > maxWidth || textHeight() > maxHeight) && size > kMinFontSize) {
        auto applied = mDefaultFormat;
        applied.size = size;
        setFormat(applied);
        size -= 1;
    }
}

void OTextFieldInput::update() {
    if (!mArgs) return;
    setText(OLocalizer::getStringForDisplay(mArgs->text, mArgs->charCase));
}

std::shared_ptr<OTextFieldInput> OTextFieldInput::clone() const {
    if (!mArgs) return nullptr;
    return std::make_shared<OTextFieldInput>(*mArgs);
}

void OTextFieldInput::setPrY(double value) {
    mPrY = value;
    double shift = 0;
    const std::string valign = mArgs ? mArgs->valign : std::string();
    if (valign == utils::VAlign::CENTER) shift = std::trunc((height() - textHeight()) / 2 - 2);
    else if (valign == utils::VAlign::BOTTOM) shift = std::trunc(height() - textHeight() - 4);
    NativeTextField::setY(value * DisplayHost::scale() + shift);
}

void OTextFieldInput::applyFormat() { setFormat(mFormat); }

void OTextFieldInput::setFontSize(double value) {
    mFormat.size = value;
    applyFormat();
}

void OTextFieldInput::setFontName(const std::string& value) {
    mFormat.font = value;
    applyFormat();
}

void OTextFieldInput::setColor(std::uint32_t value) {
    mFormat.color = value;
    applyFormat();
}

void OTextFieldInput::setBold(bool value) {
    mFormat.bold = value;
    applyFormat();
}

void OTextFieldInput::dispose() {
    removeEventListener(OEvent::CHANGE, Listener(this, &OTextFieldInput::onChange));
    mArgs.reset();
    mFormat = {};
    mDefaultFormat = {};
    OLocalizer::unregisterObject(this);
}

}  // namespace engine::display
