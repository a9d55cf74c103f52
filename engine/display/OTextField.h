#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/DesignUnitObject.h"
#include "engine/display/ITextField.h"
#include "engine/localize/ILocalizable.h"
#include "engine/utils/ClassName.h"
#include "platform/display/TextField.h"

namespace engine::display {

// The engine's text field. Box and font size are given in design units; the
// text may be a text id, looked up in the current language and again on every
// change of language, and is shown in a fixed character case.
class OTextField : public DesignUnitObject<platform::display::TextField>,
                   public ITextField,
                   public localize::ILocalizable {
    O_CLASS(engine::display, OTextField)

public:
    // The constructor's arguments, kept for update() and clone().
    struct Args {
        int width = 0;
        int height = 0;
        std::string text;
        std::string fontName = "Verdana";
        double fontSize = 12;
        std::uint32_t color = 0;
        bool bold = false;
        std::string halign;
        std::string valign;
        std::string charCase = "normal";
        bool wordWrap = true;
    };

    OTextField(int width, int height, const std::string& text, const std::string& fontName = "Verdana",
               double fontSize = 12, std::uint32_t color = 0, bool bold = false, const std::string& halign = "",
               const std::string& valign = "", const std::string& charCase = "normal", bool wordWrap = true);
    explicit OTextField(const Args& args);
    ~OTextField() override;

    // Shown as given, in the kept case; ignored after dispose.
    void setText(const std::string& value) override;
    std::string text() const override { return TextField::text(); }

    // The looked-up text of the constructor's text argument.
    void update() override;
    // Shows the text of `id` from now on, also after a change of language.
    void setTextId(const std::string& id);

    // A new field from the constructor's arguments (so with the constructor's
    // text); the border is copied. Null after dispose.
    std::shared_ptr<OTextField> clone() const;

    void dispose() override;

    // Null after dispose.
    const std::optional<Args>& args() const { return mArgs; }

    bool bold() const override { return TextField::bold(); }
    void setBold(bool value) override { TextField::setBold(value); }
    std::uint32_t color() const override { return TextField::color(); }
    void setColor(std::uint32_t value) override { TextField::setColor(value); }
    std::string fontName() const override { return TextField::fontName(); }
    void setFontName(const std::string& value) override { TextField::setFontName(value); }
    double fontSize() const override { return TextField::fontSize(); }
    void setFontSize(double value) override { TextField::setFontSize(value); }
    platform::display::Rectangle textBounds() override { return TextField::textBounds(); }

private:
    std::optional<Args> mArgs;
    bool mDisposed = false;
};

}  // namespace engine::display
