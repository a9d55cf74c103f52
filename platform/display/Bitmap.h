#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::display {

// An RGBA picture on the CPU. Pixels are stored as bytes R, G, B, A with
// PREMULTIPLIED alpha (colour channels already multiplied by alpha), the form
// the GPU textures and the filters use. getPixel/setPixel and the straight
// conversions work with unpremultiplied colours; the ARGB32 conversions match
// cairo's image surfaces (premultiplied, native-endian 32-bit words).
class Bitmap {
public:
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 8192LL * 8192LL;

    Bitmap() = default;
    // Filled with `argb` (0xAARRGGBB, straight alpha). Throws std::length_error
    // for a negative size or one beyond the limits.
    Bitmap(int width, int height, std::uint32_t argb = 0);

    static bool isValidSize(int width, int height);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool empty() const { return mWidth == 0 || mHeight == 0; }
    std::size_t stride() const { return static_cast<std::size_t>(mWidth) * 4; }
    std::uint8_t* data() { return mPixels.data(); }
    const std::uint8_t* data() const { return mPixels.data(); }
    std::uint8_t* pixel(int x, int y) { return mPixels.data() + (static_cast<std::size_t>(y) * mWidth + x) * 4; }
    const std::uint8_t* pixel(int x, int y) const {
        return mPixels.data() + (static_cast<std::size_t>(y) * mWidth + x) * 4;
    }

    // 0xAARRGGBB, straight alpha; 0 outside the bitmap.
    std::uint32_t getPixel(int x, int y) const;
    // Premultiplied 0xAARRGGBB as stored; 0 outside the bitmap.
    std::uint32_t getPixelPremultiplied(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);
    void fill(std::uint32_t argb);
    // Clipped to the bitmap.
    void fillRect(int x, int y, int w, int h, std::uint32_t argb);

    // The part inside the bitmap of the given rectangle (clipped).
    Bitmap copyRect(int x, int y, int w, int h) const;
    // Draws `src` over this one with its top-left corner at (dx, dy), source-over.
    void drawBitmap(const Bitmap& src, int dx, int dy);

    // Straight RGBA bytes to and from this form.
    static Bitmap fromStraightRgba(int width, int height, const std::uint8_t* rgba, std::size_t stride);
    std::vector<std::uint8_t> toStraightRgba() const;
    // cairo's CAIRO_FORMAT_ARGB32 layout (premultiplied 32-bit words).
    static Bitmap fromArgb32(int width, int height, const std::uint8_t* words, std::size_t stride);
    void toArgb32(std::uint8_t* words, std::size_t stride) const;
    // The same conversions over this bitmap's own bytes (its rows are the
    // words' rows, stride() apart), so a painter can draw into data().
    void toArgb32InPlace();
    void fromArgb32InPlace();

    // PNG or JPEG. Empty for anything else, for a damaged file and for a
    // picture beyond the size limits (checked before it is decoded).
    static std::optional<Bitmap> load(const std::string& path);
    static std::optional<Bitmap> loadFromMemory(const void* bytes, std::size_t size);
    bool savePng(const std::string& path) const;

    bool operator==(const Bitmap&) const = default;

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<std::uint8_t> mPixels;
};

}  // namespace platform::display
