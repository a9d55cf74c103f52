/*
 * Lays out text lazily and draws it in one of two ways: a quad per glyph from a registered bitmap
 * font, or a single texture rasterised with a device font. Setters that affect line breaking or
 * glyph shapes mark the layout dirty, and the next render() or measuring getter redoes it once,
 * however many properties changed. Colour and border are applied at draw time and just ask for a
 * redraw. A new layout also marks the device texture stale; render() rebuilds it, since that step
 * needs the SDL renderer.
 */
#include "platform/display/TextField.h"

#include <cmath>
#include <unordered_map>

#include "platform/display/Bitmap.h"
#include "platform/display/DeviceFonts.h"
#include "platform/display/Renderer.h"

namespace platform::display {

namespace {
// A function-local static is built on first use, so fonts can be registered even during static
// initialisation. All text fields share this map.
std::unordered_map<std::string, std::shared_ptr<BitmapFont>>& fontRegistry() {
    static std::unordered_map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}
constexpr double kMinAutoSize = 4;
}  // namespace

void TextField::registerBitmapFont(std::shared_ptr<BitmapFont> font, const std::string& name) {
    if (!font) return;
    // The key is taken before the pointer is moved. Registering a name again replaces its font,
    // but a field already laid out keeps the old one until its next layout, because it holds its
    // own shared pointer.
    std::string key = name.empty() ? font->name() : name;
    fontRegistry()[key] = std::move(font);
}

void TextField::unregisterBitmapFont(const std::string& name) { fontRegistry().erase(name); }

std::shared_ptr<BitmapFont> TextField::getBitmapFont(const std::string& name) {
    auto it = fontRegistry().find(name);
    return it == fontRegistry().end() ? nullptr : it->second;
}

TextField::TextField(double width, double height, std::string text, std::string fontName, double fontSize,
                     std::uint32_t color, bool bold)
    : mText(std::move(text)),
      mFontName(std::move(fontName)),
      mFontSize(fontSize),
      mColor(color & 0xFFFFFF),
      mBold(bold),
      mBoxWidth(width),
      mBoxHeight(height) {}

TextField::~TextField() {
    if (mTexture) mTexture->dispose();
}

void TextField::changed() {
    mLayoutDirty = true;
    setRequiresRedraw();
}

void TextField::setText(const std::string& text) {
    if (text == mText) return;
    mText = text;
    changed();
}
void TextField::setFontName(const std::string& name) {
    if (name == mFontName) return;
    mFontName = name;
    changed();
}
void TextField::setFontSize(double size) {
    if (size == mFontSize) return;
    mFontSize = size;
    changed();
}
void TextField::setColor(std::uint32_t color) {
    color &= 0xFFFFFF;
    if (color == mColor) return;
    mColor = color;
    setRequiresRedraw();
}
void TextField::setBold(bool bold) {
    if (bold == mBold) return;
    mBold = bold;
    changed();
}
void TextField::setItalic(bool italic) {
    if (italic == mItalic) return;
    mItalic = italic;
    changed();
}
void TextField::setHAlign(const std::string& align) {
    // The current alignment is the fallback, so an unknown name comes back as the present value
    // and the next test returns without a relayout.
    TextHAlign a = TextLayout::hAlignFromName(align, mHAlign);
    if (a == mHAlign) return;
    mHAlign = a;
    changed();
}
void TextField::setVAlign(const std::string& align) {
    TextVAlign a = TextLayout::vAlignFromName(align, mVAlign);
    if (a == mVAlign) return;
    mVAlign = a;
    changed();
}
void TextField::setAutoScale(bool v) {
    if (v == mAutoScale) return;
    mAutoScale = v;
    changed();
}
void TextField::setWordWrap(bool v) {
    if (v == mWordWrap) return;
    mWordWrap = v;
    changed();
}
void TextField::setBorder(bool v) {
    if (v == mBorder) return;
    mBorder = v;
    setRequiresRedraw();
}

double TextField::width() const { return DisplayObject::width(); }
double TextField::height() const { return DisplayObject::height(); }

void TextField::setWidth(double value) {
    if (value == mBoxWidth) return;
    mBoxWidth = value;
    changed();
}

void TextField::setHeight(double value) {
    if (value == mBoxHeight) return;
    mBoxHeight = value;
    changed();
}

Rectangle TextField::getBounds(const DisplayObject* targetSpace) const {
    // The box defines the bounds, not the text: overflowing text does not enlarge them, and an
    // empty field keeps its area.
    return getTransformationMatrix(targetSpace).transformBounds({0, 0, mBoxWidth, mBoxHeight});
}

Rectangle TextField::textBounds() {
    if (mLayoutDirty) updateLayout();
    return mLayout.lines.empty() ? Rectangle{} : mLayout.bounds;
}

double TextField::effectiveFontSize() {
    if (mLayoutDirty) updateLayout();
    return mEffectiveSize;
}

const TextLayout::Result& TextField::layout() {
    if (mLayoutDirty) updateLayout();
    return mLayout;
}

double TextField::lineHeight() {
    if (mLayoutDirty) updateLayout();
    return mLineHeight;
}

void TextField::updateLayout() {
    mLayoutDirty = false;
    mTextureDirty = true;
    ++mLayoutCount;
    mGlyphs.clear();
    // Looked up at each layout, so a font registered later takes effect once something marks this
    // field dirty.
    mBitmapFont = getBitmapFont(mFontName);
    // Device fonts are requested in whole pixels, so 12.6 becomes 13 here; bitmap fonts can be
    // scaled to fractional sizes.
    double size = mBitmapFont ? mFontSize : std::round(mFontSize);
    // Without auto scale one pass is enough. With it, each pass that overflows is repeated one
    // pixel smaller: 6.5 goes to 5.5, then 4.5, then 4 instead of 3.5. The loop ends there even if
    // the text still overflows, and a size that starts at 4 or below is kept.
    for (;;) {
        if (mBitmapFont) {
            double scale = size / mBitmapFont->size();
            const BitmapFont& font = *mBitmapFont;
            mLineHeight = font.lineHeight() * scale;
            mLayout = TextLayout::layout(
                mText, [&](std::string_view s) { return font.measure(s, scale); }, mLineHeight, mBoxWidth,
                mBoxHeight, mWordWrap, mHAlign, mVAlign);
        } else {
            TTF_Font* font = DeviceFonts::get(mFontName, static_cast<int>(size), mBold, mItalic);
            mLineHeight = DeviceFonts::lineHeight(font);
            mLayout = TextLayout::layout(
                mText, [&](std::string_view s) { return DeviceFonts::measure(font, s); }, mLineHeight, mBoxWidth,
                mBoxHeight, mWordWrap, mHAlign, mVAlign);
        }
        if (!mAutoScale || size <= kMinAutoSize || TextLayout::fits(mLayout, mBoxWidth, mBoxHeight)) break;
        size = std::max(kMinAutoSize, size - 1);
    }
    mEffectiveSize = size;
    if (!mBitmapFont) return;

    // Glyphs are placed for the size the loop settled on. A font of size 32 shown at 16 gives
    // scale 0.5, which applies to offsets, texture sizes, advances and kerning alike.
    double scale = size / mBitmapFont->size();
    double lineHeight = mBitmapFont->lineHeight() * scale;
    for (std::size_t k = 0; k < mLayout.lines.size(); ++k) {
        const TextLayout::Line& line = mLayout.lines[k];
        // Lines below the box are left out; the first line always shows.
        if (k > 0 && mBoxHeight > 0 && line.y + lineHeight > mBoxHeight + 1e-6) break;
        double pen = line.x;
        std::uint32_t previous = 0;
        bool hasPrevious = false;
        for (std::size_t i = 0; i < line.text.size();) {
            std::uint32_t cp = TextLayout::nextCodePoint(line.text, i);
            const BitmapChar* ch = mBitmapFont->getChar(cp);
            // The index has already moved on, so skipping cannot stall the loop. A character the
            // font lacks takes no space and leaves the previous one in place, so kerning pairs its
            // two neighbours.
            if (!ch) continue;
            if (hasPrevious) pen += ch->kerning(previous) * scale;
            // A character without a texture draws nothing but still advances the pen below.
            if (ch->texture)
                mGlyphs.push_back({{pen + ch->xOffset * scale, line.y + ch->yOffset * scale,
                                    ch->texture->width() * scale, ch->texture->height() * scale},
                                   ch->texture});
            pen += ch->xAdvance * scale;
            previous = cp;
            hasPrevious = true;
        }
    }
}

void TextField::updateTexture(SDL_Renderer* renderer) {
    // Cleared before the early returns, so a field with nothing to draw is not tried again on each
    // frame.
    mTextureDirty = false;
    if (mTexture) mTexture->dispose();
    mTexture.reset();
    if (mLayout.lines.empty()) return;
    // A little room for glyphs that overhang their advance (italics).
    Rectangle area{mLayout.bounds.x - 2, mLayout.bounds.y, mLayout.bounds.width + 4, mLayout.bounds.height};
    if (mBoxWidth > 0 && mBoxHeight > 0) area = area.intersection({0, 0, mBoxWidth, mBoxHeight});
    // Rounded outwards to whole pixels to keep partly covered edges: 3.4 to 10.2 becomes x 3 and
    // width 8. The lines are drawn shifted by -rx and -ry, and mTextureRect puts the bitmap back
    // at that offset.
    int rx = static_cast<int>(std::floor(area.x)), ry = static_cast<int>(std::floor(area.y));
    int rw = static_cast<int>(std::ceil(area.right())) - rx, rh = static_cast<int>(std::ceil(area.bottom())) - ry;
    if (rw <= 0 || rh <= 0 || !Bitmap::isValidSize(rw, rh)) return;
    Bitmap bitmap(rw, rh);
    TTF_Font* font = DeviceFonts::get(mFontName, static_cast<int>(mEffectiveSize), mBold, mItalic);
    for (const TextLayout::Line& line : mLayout.lines)
        DeviceFonts::renderLine(font, line.text, bitmap, static_cast<int>(std::lround(line.x)) - rx,
                                static_cast<int>(std::lround(line.y)) - ry);
    mTexture = Texture::fromBitmap(bitmap, 1, renderer);
    mTextureRect = {double(rx), double(ry), double(rw), double(rh)};
}

void TextField::render(Renderer& renderer, double alpha) {
    if (mLayoutDirty) updateLayout();
    if (mBitmapFont) {
        for (const Glyph& g : mGlyphs) renderer.addTexturedQuad(g.rect, *g.texture, mColor, alpha);
    } else {
        // The texture can also go stale without a property change, when it was disposed or its
        // content was lost. The disposed test comes first, so base() is not asked on a disposed
        // texture.
        if (mTextureDirty || (mTexture && (mTexture->isDisposed() || mTexture->base()->contentLost())))
            updateTexture(renderer.sdl());
        if (mTexture) renderer.addTexturedQuad(mTextureRect, *mTexture, mColor, alpha);
    }
    if (mBorder) {
        double w = mBoxWidth, h = mBoxHeight;
        renderer.addColorQuad({0, 0, w, 1}, mColor, alpha);
        renderer.addColorQuad({0, h - 1, w, 1}, mColor, alpha);
        // The side strips leave out the top and bottom rows, so corners are not painted twice,
        // which would show at partial alpha. In a box 20 high they run from 1 to 19.
        renderer.addColorQuad({0, 1, 1, h - 2}, mColor, alpha);
        renderer.addColorQuad({w - 1, 1, 1, h - 2}, mColor, alpha);
    }
}

void TextField::dispose() {
    if (mTexture) mTexture->dispose();
    mTexture.reset();
    mGlyphs.clear();
    mBitmapFont.reset();
    mTextureDirty = true;
    DisplayObject::dispose();
}

}  // namespace platform::display
