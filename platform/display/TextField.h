#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapFont.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TextLayout.h"
#include "platform/display/Texture.h"

namespace platform::display {

// Text in a box of width x height pixels: a registered bitmap font when
// `fontName` names one, else a device font. Alignment within the box, word
// wrap, and auto scale (the font shrinks by whole pixels, down to 4, until the
// text fits the box). The text is laid out and drawn again only after a
// property changed. width/height set the box, not the scale. Text is centred
// both ways and wraps unless told otherwise.
class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text = "", std::string fontName = "Verdana",
              double fontSize = 12, std::uint32_t color = 0, bool bold = false);
    ~TextField() override;

    const std::string& text() const { return mText; }
    virtual void setText(const std::string& text);
    const std::string& fontName() const { return mFontName; }
    void setFontName(const std::string& name);
    // Pixels.
    double fontSize() const { return mFontSize; }
    void setFontSize(double size);
    std::uint32_t color() const { return mColor; }
    void setColor(std::uint32_t color);
    bool bold() const { return mBold; }
    void setBold(bool bold);
    bool italic() const { return mItalic; }
    void setItalic(bool italic);
    // "left", "center" or "right"; other names are ignored.
    std::string hAlign() const { return TextLayout::name(mHAlign); }
    void setHAlign(const std::string& align);
    // "top", "center" or "bottom"; other names are ignored.
    std::string vAlign() const { return TextLayout::name(mVAlign); }
    void setVAlign(const std::string& align);
    bool autoScale() const { return mAutoScale; }
    void setAutoScale(bool v);
    bool wordWrap() const { return mWordWrap; }
    void setWordWrap(bool v);
    // A one-pixel outline of the box in the text colour.
    bool border() const { return mBorder; }
    void setBorder(bool v);

    // The area the text covers, in local pixels.
    Rectangle textBounds();
    // The font size in use after auto scale.
    double effectiveFontSize();
    // The laid-out lines at that size, and the height of one line.
    const TextLayout::Result& layout();
    double lineHeight();
    // Layout passes so far (tests see that unchanged fields are not redone).
    int layoutCount() const { return mLayoutCount; }

    double width() const override;
    double height() const override;
    void setWidth(double value) override;
    void setHeight(double value) override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Renderer& renderer, double alpha) override;
    void dispose() override;

    static void registerBitmapFont(std::shared_ptr<BitmapFont> font, const std::string& name = "");
    static void unregisterBitmapFont(const std::string& name);
    static std::shared_ptr<BitmapFont> getBitmapFont(const std::string& name);

private:
    struct Glyph {
        Rectangle rect;
        std::shared_ptr<Texture> texture;
    };

    void changed();
    void updateLayout();
    void updateTexture(SDL_Renderer* renderer);

    std::string mText;
    std::string mFontName;
    double mFontSize;
    std::uint32_t mColor;
    bool mBold;
    bool mItalic = false;
    TextHAlign mHAlign = TextHAlign::Center;
    TextVAlign mVAlign = TextVAlign::Center;
    bool mAutoScale = false;
    bool mWordWrap = true;
    bool mBorder = false;
    double mBoxWidth, mBoxHeight;

    bool mLayoutDirty = true;
    bool mTextureDirty = true;
    int mLayoutCount = 0;
    double mEffectiveSize = 0;
    double mLineHeight = 0;
    TextLayout::Result mLayout;
    std::shared_ptr<BitmapFont> mBitmapFont;
    std::vector<Glyph> mGlyphs;
    std::shared_ptr<Texture> mTexture;
    Rectangle mTextureRect;
};

}  // namespace platform::display
