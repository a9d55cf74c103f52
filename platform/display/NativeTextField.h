#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/NativeObject.h"
#include "platform/display/TextLayout.h"

namespace platform::display {

// The look of a native text field's whole text; size in pixels, colour 0xRRGGBB.
struct NativeTextFormat {
    std::string font = "Verdana";
    double size = 12;
    std::uint32_t color = 0;
    bool bold = false;
    bool italic = false;
    // "left", "center" or "right".
    std::string align = "left";
};

// A native text field in a box, with device fonts. An editable field takes
// the keyboard while it has the focus (a press on it gives it); each edit by
// the user dispatches "change". Setting the text from code dispatches
// nothing. With autoSize the box takes the text's size, anchored at the left.
class NativeTextField : public NativeObject {
public:
    NativeTextField();

    const std::string& text() const { return mText; }
    void setText(const std::string& text);
    const NativeTextFormat& format() const { return mFormat; }
    void setFormat(const NativeTextFormat& format);
    bool wordWrap() const { return mWordWrap; }
    void setWordWrap(bool v);
    bool autoSize() const { return mAutoSize; }
    void setAutoSize(bool v);
    bool editable() const { return mEditable; }
    void setEditable(bool v) { mEditable = v; }
    bool focused() const { return mFocused; }

    // The size of the laid-out text.
    double textWidth() const;
    double textHeight() const;

    // The box; setting width or height sizes the box, not the scale.
    double width() const override;
    double height() const override;
    void setWidth(double v) override;
    void setHeight(double v) override;

    // Edits as the user makes them; each dispatches "change".
    void insertText(const std::string& utf8);
    void deleteBackward();

    Rectangle localBounds() const override;

    // Framework internals.
    void setFocusedInternal(bool v) { mFocused = v; }

protected:
    void drawContent(cairo_t* cr) const override;

private:
    void invalidate();
    const TextLayout::Result& layout() const;

    std::string mText;
    NativeTextFormat mFormat;
    double mBoxWidth = 100, mBoxHeight = 100;
    bool mWordWrap = false, mAutoSize = false, mEditable = false, mFocused = false;
    mutable bool mLayoutDirty = true;
    mutable TextLayout::Result mLayout;
};

}  // namespace platform::display
