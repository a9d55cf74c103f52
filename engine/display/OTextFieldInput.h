#pragma once
#include "engine/display/OTextField.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/DesignUnitObject.h"
#include "engine/localize/ILocalizable.h"
#include "engine/utils/ClassName.h"
#include "platform/display/NativeTextField.h"

namespace engine::display {

// The editable text field: a native text field of the overlay, with the
// arguments of OTextField. Its font shrinks step by step while the text does
// not fit the box. A window places it with addChildInternal.
class OTextFieldInput : public DesignUnitObject<platform::display::NativeTextField>, public localize::ILocalizable {
    O_CLASS(engine::display, OTextFieldInput)

public:
    // The same arguments as the text field's.
    using Args = OTextField::Args;

    OTextFieldInput(int width, int height, const std::string& text, const std::string& fontName = "Verdana",
                    double fontSize = 12, std::uint32_t color = 0, bool bold = false,
                    const std::string& halign = "", const std::string& valign = "",
                    const std::string& charCase = "normal", bool wordWrap = true);
    explicit OTextFieldInput(const Args& args);
    ~OTextFieldInput() override;

    // The looked-up text replaces what the user typed.
    void update() override;
    // Null after dispose.
    std::shared_ptr<OTextFieldInput> clone() const;

    // Degrees, as the native field keeps them.
    double prRotation() const override { return NativeTextField::rotation(); }
    void setPrRotation(double degrees) override { NativeTextField::setRotation(degrees); }
    // Shifted by the vertical alignment, computed now.
    void setPrY(double value) override;

    bool touchable() const { return mouseEnabled(); }
    void setTouchable(bool value) { setMouseEnabled(value); }

    // The kept format's values; setting one applies the format to the whole
    // text. Sizes are device pixels.
    double fontSize() const { return mFormat.size; }
    void setFontSize(double value);
    const std::string& fontName() const { return mFormat.font; }
    void setFontName(const std::string& value);
    std::uint32_t color() const { return mFormat.color; }
    void setColor(std::uint32_t value);
    bool bold() const { return mFormat.bold; }
    void setBold(bool value);

    // Unsubscribes from edits and unregisters; the placing window removes it.
    void dispose() override;

    // Steps the font down from the constructor's size until the text fits.
    void shrinkToFit();

private:
    void onChange();
    void applyFormat();

    std::optional<Args> mArgs;
    platform::display::NativeTextFormat mDefaultFormat;
    platform::display::NativeTextFormat mFormat;
};

}  // namespace engine::display
