#include "engine/display/OTextField.h"

#include "engine/display/CharactersCase.h"
#include "engine/localize/CharCase.h"
#include "engine/localize/OLocalizer.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/VAlign.h"

namespace engine::display {

using localize::OLocalizer;

OTextField::OTextField(int width, int height, const std::string& text, const std::string& fontName, double fontSize,
                       std::uint32_t color, bool bold, const std::string& halign, const std::string& valign,
                       const std::string& charCase, bool wordWrap)
    : OTextField(Args{width, height, text, fontName, fontSize, color, bold, halign, valign, charCase, wordWrap}) {}

OTextField::OTextField(const Args& args)
    : DesignUnitObject(args.width * DisplayHost::scale(), args.height * DisplayHost::scale(),
                       OLocalizer::getStringForDisplay(args.text, args.charCase), args.fontName,
                       args.fontSize * DisplayHost::scale(), args.color, args.bold),
      mArgs(args) {
    TextField::setVAlign(utils::VAlign::isValid(args.valign) ? args.valign : utils::VAlign::TOP);
    TextField::setHAlign(utils::HAlign::isValid(args.halign) ? args.halign : utils::HAlign::LEFT);
    TextField::setAutoScale(args.width > 0 && args.height > 0);
    TextField::setWordWrap(args.wordWrap);
    OLocalizer::registerObject(this);
}

OTextField::~OTextField() = default;

void OTextField::setText(const std::string& value) {
    if (mDisposed) return;
    TextField::setText(mArgs ? localize::CharCase::apply(value, mArgs->charCase) : value);
}

void OTextField::update() {
    // A field made without a text shows what it was given since.
    if (!mArgs || mArgs->text.empty()) return;
    std::string shown = OLocalizer::getStringForDisplay(mArgs->text, mArgs->charCase);
    if (shown != "undefined") TextField::setText(shown);
}

void OTextField::setTextId(const std::string& id) {
    if (mDisposed || !mArgs) return;
    mArgs->text = id;
    update();
}

std::shared_ptr<OTextField> OTextField::clone() const {
    if (!mArgs) return nullptr;
    auto copy = std::make_shared<OTextField>(*mArgs);
    if (border()) copy->setBorder(true);
    return copy;
}

void OTextField::dispose() {
    auto keep = weak_from_this().lock();
    DesignUnitObject::dispose();
    mDisposed = true;
    mArgs.reset();
    removeEventListeners();
    removeFromParent();
    OLocalizer::unregisterObject(this);
}

}  // namespace engine::display
