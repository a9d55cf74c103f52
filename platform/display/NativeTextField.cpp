/*
 * Lays out a string in a text box, edits it at its end and paints it through cairo. Setters only
 * store a value and mark the layout dirty; the next reader of the size, or the next drawing,
 * rebuilds the layout once and caches it. With autoSize the bounds come from that layout,
 * otherwise from the stored box.
 */
#include "platform/display/NativeTextField.h"

#include <cairo.h>

#include <cmath>

#include "engine/events/OEvent.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DeviceFonts.h"

namespace platform::display {

NativeTextField::NativeTextField() = default;

void NativeTextField::invalidate() {
    mLayoutDirty = true;
    markChanged();
}

void NativeTextField::setText(const std::string& text) {
    // Setting an equal text keeps the cached layout and reports no change.
    if (text == mText) return;
    mText = text;
    invalidate();
}

void NativeTextField::setFormat(const NativeTextFormat& format) {
    mFormat = format;
    invalidate();
}

void NativeTextField::setWordWrap(bool v) {
    mWordWrap = v;
    invalidate();
}

void NativeTextField::setAutoSize(bool v) {
    mAutoSize = v;
    invalidate();
}

// Rebuilds on demand from const methods, which is why the cache and its flag are mutable. An
// auto-sized field passes a zero box, no wrapping and left alignment, since its box follows from
// the result.
const TextLayout::Result& NativeTextField::layout() const {
    if (mLayoutDirty) {
        mLayoutDirty = false;
        TTF_Font* font = DeviceFonts::get(mFormat.font, static_cast<int>(std::lround(mFormat.size)), mFormat.bold,
                                          mFormat.italic);
        TextHAlign align = TextLayout::hAlignFromName(mFormat.align, TextHAlign::Left);
        mLayout = TextLayout::layout(
            mText, [&](std::string_view s) { return DeviceFonts::measure(font, s); }, DeviceFonts::lineHeight(font),
            mAutoSize ? 0 : mBoxWidth, mAutoSize ? 0 : mBoxHeight, mWordWrap && !mAutoSize,
            mAutoSize ? TextHAlign::Left : align, TextVAlign::Top);
    }
    return mLayout;
}

double NativeTextField::textWidth() const { return layout().maxLineWidth; }
double NativeTextField::textHeight() const { return layout().totalHeight; }

double NativeTextField::width() const { return NativeObject::width(); }
double NativeTextField::height() const { return NativeObject::height(); }

void NativeTextField::setWidth(double v) {
    // Negative widths become 0. The value is kept while autoSize is on, but shows in the bounds
    // only once that is off.
    mBoxWidth = v < 0 ? 0 : v;
    invalidate();
}

void NativeTextField::setHeight(double v) {
    mBoxHeight = v < 0 ? 0 : v;
    invalidate();
}

Rectangle NativeTextField::localBounds() const {
    if (mAutoSize) return {0, 0, textWidth(), textHeight()};
    return {0, 0, mBoxWidth, mBoxHeight};
}

void NativeTextField::insertText(const std::string& utf8) {
    if (utf8.empty()) return;
    mText += utf8;
    // The layout is marked dirty before the event goes out, so a listener that asks for the size
    // gets that of the new text.
    invalidate();
    dispatchEventWith(engine::events::OEvent::CHANGE);
}

void NativeTextField::deleteBackward() {
    if (mText.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so that a whole code point goes. For the
    // bytes C3 A9 cut starts at 1, moves to 0 and both are erased.
    std::size_t cut = mText.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(mText[cut]) & 0xC0) == 0x80) --cut;
    mText.erase(cut);
    invalidate();
    dispatchEventWith(engine::events::OEvent::CHANGE);
}

void NativeTextField::drawContent(cairo_t* cr) const {
    const TextLayout::Result& r = layout();
    Rectangle box = localBounds();
    if (r.lines.empty() || box.isEmpty()) return;
    // Rounded up so that a fractional box keeps its last pixels: a width of 10.2 needs 11 columns.
    // The clip below trims back to the exact box.
    int w = static_cast<int>(std::ceil(box.width)), h = static_cast<int>(std::ceil(box.height));
    if (!Bitmap::isValidSize(w, h)) return;
    Bitmap coverage(w, h);
    TTF_Font* font =
        DeviceFonts::get(mFormat.font, static_cast<int>(std::lround(mFormat.size)), mFormat.bold, mFormat.italic);
    for (const TextLayout::Line& line : r.lines)
        DeviceFonts::renderLine(font, line.text, coverage, static_cast<int>(std::lround(line.x)),
                                static_cast<int>(std::lround(line.y)));
    std::uint32_t c = mFormat.color;
    unsigned cr8 = (c >> 16) & 0xFF, cg8 = (c >> 8) & 0xFF, cb8 = c & 0xFF;
    std::uint8_t* p = coverage.data();
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i, p += 4) {
        unsigned a = p[3];
        // Cairo's ARGB32 is premultiplied, so the text colour is scaled by the coverage alpha;
        // adding 127 rounds. Channel 200 at alpha 128 gives 25727 / 255 = 100.
        p[0] = static_cast<std::uint8_t>((cr8 * a + 127) / 255);
        p[1] = static_cast<std::uint8_t>((cg8 * a + 127) / 255);
        p[2] = static_cast<std::uint8_t>((cb8 * a + 127) / 255);
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards.
    cairo_surface_flush(s);
    coverage.toArgb32(cairo_image_surface_get_data(s), static_cast<std::size_t>(cairo_image_surface_get_stride(s)));
    cairo_surface_mark_dirty(s);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, box.width, box.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

}  // namespace platform::display
