/*
 * Holds pictures as premultiplied RGBA bytes and converts them at the borders: straight colours
 * for callers and PNG output, 32-bit ARGB words for painters. Drawing and copying clip to the
 * bitmap first and then work on the stored bytes directly. Loading goes from path to bytes to a
 * header check, and only then to the decoder, whose pixels are premultiplied on the way in. Much
 * of the arithmetic relies on no colour channel being larger than its alpha.
 */
#include "platform/display/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace platform::display {

namespace {

// Adding 127 rounds to the nearest value. The step loses precision at low alpha: 200 at alpha 128
// is stored as 100, and unpremul turns that into 199.
inline std::uint8_t premul(unsigned c, unsigned a) { return static_cast<std::uint8_t>((c * a + 127) / 255); }
inline std::uint8_t unpremul(unsigned c, unsigned a) {
    if (a == 0) return 0;
    // Half the divisor is added to round to nearest. The cap below catches a colour larger than
    // its alpha, which would otherwise wrap in the cast to a byte.
    unsigned v = (c * 255 + a / 2) / a;
    return static_cast<std::uint8_t>(v > 255 ? 255 : v);
}

std::uint32_t readBE32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Width and height from a PNG or JPEG header without decoding; false when the
// bytes are neither or the header is cut short.
bool sniffSize(const std::uint8_t* p, std::size_t n, std::int64_t& w, std::int64_t& h, bool& isPng) {
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes reach just past the width and height, the last fields read here.
    isPng = n >= 24 && std::memcmp(p, png, 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0;
    if (isPng) {
        w = readBE32(p + 16);
        h = readBE32(p + 20);
        return true;
    }
    if (n >= 4 && p[0] == 0xFF && p[1] == 0xD8) {
        // Walks the JPEG segments from just after the start marker until a frame header gives the
        // size.
        std::size_t i = 2;
        while (i + 4 <= n) {
            if (p[i] != 0xFF) return false;
            std::uint8_t marker = p[i + 1];
            // Padding bytes of 0xFF may precede a marker, so move one byte and look again.
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            // These markers stand alone with no length field, so only their two bytes are skipped.
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                i += 2;
                continue;
            }
            // The big-endian length includes its own two bytes, so a value below 2 is damaged. The
            // marker is not included, hence the step of 2 + len at the end of the loop.
            std::size_t len = (std::size_t(p[i + 2]) << 8) | p[i + 3];
            if (len < 2) return false;
            // C4, C8 and CC lie within the range of the frame headers but carry no picture size.
            bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                // Height comes before width, and the last byte read is at i + 8.
                if (i + 9 > n) return false;
                h = (std::int64_t(p[i + 5]) << 8) | p[i + 6];
                w = (std::int64_t(p[i + 7]) << 8) | p[i + 8];
                return true;
            }
            i += 2 + len;
        }
    }
    return false;
}

}  // namespace

bool Bitmap::isValidSize(int width, int height) {
    // Both limits matter: the side limit alone would admit 16384 x 16384, four times kMaxPixels.
    // At full width the tallest bitmap allowed is 4096.
    return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
           std::int64_t(width) * height <= kMaxPixels;
}

Bitmap::Bitmap(int width, int height, std::uint32_t argb) {
    if (!isValidSize(width, height)) throw std::length_error("Bitmap size out of range");
    mWidth = width;
    mHeight = height;
    // resize fills with zeros, which is already transparent black, so a colour of 0 needs no fill.
    mPixels.resize(static_cast<std::size_t>(width) * height * 4);
    if (argb != 0) fill(argb);
}

// Since storage is premultiplied, the colour read back can differ slightly from the one given to
// setPixel, and a fully transparent pixel reads as 0 whatever colour it was given.
std::uint32_t Bitmap::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    const std::uint8_t* p = pixel(x, y);
    unsigned a = p[3];
    return (std::uint32_t(a) << 24) | (std::uint32_t(unpremul(p[0], a)) << 16) |
           (std::uint32_t(unpremul(p[1], a)) << 8) | unpremul(p[2], a);
}

std::uint32_t Bitmap::getPixelPremultiplied(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    const std::uint8_t* p = pixel(x, y);
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

void Bitmap::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    unsigned a = argb >> 24;
    std::uint8_t* p = pixel(x, y);
    p[0] = premul((argb >> 16) & 0xFF, a);
    p[1] = premul((argb >> 8) & 0xFF, a);
    p[2] = premul(argb & 0xFF, a);
    p[3] = static_cast<std::uint8_t>(a);
}

void Bitmap::fill(std::uint32_t argb) { fillRect(0, 0, mWidth, mHeight, argb); }

// Replaces pixels, alpha included, and does not blend. The colour is premultiplied once and the
// same four bytes are copied to each cell.
void Bitmap::fillRect(int x, int y, int w, int h, std::uint32_t argb) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(mWidth, x + w), y1 = std::min(mHeight, y + h);
    if (x0 >= x1 || y0 >= y1) return;
    unsigned a = argb >> 24;
    std::uint8_t px[4] = {premul((argb >> 16) & 0xFF, a), premul((argb >> 8) & 0xFF, a), premul(argb & 0xFF, a),
                          static_cast<std::uint8_t>(a)};
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) std::memcpy(pixel(xx, yy), px, 4);
}

// The result shrinks with the clipping: asking a 100 x 100 bitmap for 10 x 5 at (-2, 0) gives 8 x
// 5 starting at column 0. No overlap gives an empty bitmap.
Bitmap Bitmap::copyRect(int x, int y, int w, int h) const {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(mWidth, x + w), y1 = std::min(mHeight, y + h);
    if (x0 >= x1 || y0 >= y1) return Bitmap();
    Bitmap out(x1 - x0, y1 - y0);
    for (int yy = y0; yy < y1; ++yy) std::memcpy(out.pixel(0, yy - y0), pixel(x0, yy), out.stride());
    return out;
}

void Bitmap::drawBitmap(const Bitmap& src, int dx, int dy) {
    int x0 = std::max(0, dx), y0 = std::max(0, dy);
    int x1 = std::min(mWidth, dx + src.mWidth), y1 = std::min(mHeight, dy + src.mHeight);
    for (int y = y0; y < y1; ++y) {
        // When the left or top edge is cut off, reading starts inside the source: dx = -3 begins
        // at its column 3.
        const std::uint8_t* s = src.pixel(x0 - dx, y - dy);
        std::uint8_t* d = pixel(x0, y);
        for (int x = x0; x < x1; ++x, s += 4, d += 4) {
            unsigned inv = 255 - s[3];
            if (inv == 0) {
                std::memcpy(d, s, 4);
                continue;
            }
            // Premultiplied source-over, the same for colour and alpha. A source value of 100 with
            // alpha 128 over 200 gives 100 + 100 = 200. The cast relies on the source colour not
            // exceeding its alpha, which keeps the sum within 255.
            for (int k = 0; k < 4; ++k) d[k] = static_cast<std::uint8_t>(s[k] + (d[k] * inv + 127) / 255);
        }
    }
}

// Each input row must hold width * 4 readable bytes; stride may be larger when rows are padded.
Bitmap Bitmap::fromStraightRgba(int width, int height, const std::uint8_t* rgba, std::size_t stride) {
    Bitmap out(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = rgba + y * stride;
        std::uint8_t* d = out.pixel(0, y);
        for (int x = 0; x < width; ++x, s += 4, d += 4) {
            unsigned a = s[3];
            d[0] = premul(s[0], a);
            d[1] = premul(s[1], a);
            d[2] = premul(s[2], a);
            d[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

// Rows come out packed, width * 4 bytes apart, with no padding.
std::vector<std::uint8_t> Bitmap::toStraightRgba() const {
    std::vector<std::uint8_t> out(mPixels.size());
    for (std::size_t i = 0; i < mPixels.size(); i += 4) {
        unsigned a = mPixels[i + 3];
        out[i] = unpremul(mPixels[i], a);
        out[i + 1] = unpremul(mPixels[i + 1], a);
        out[i + 2] = unpremul(mPixels[i + 2], a);
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
    return out;
}

Bitmap Bitmap::fromArgb32(int width, int height, const std::uint8_t* words, std::size_t stride) {
    Bitmap out(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = words + y * stride;
        std::uint8_t* d = out.pixel(0, y);
        for (int x = 0; x < width; ++x, d += 4) {
            std::uint32_t v;
            // memcpy reads the word in native byte order without asking for an aligned row. The
            // channels are premultiplied already, so they are only reordered.
            std::memcpy(&v, row + x * 4, 4);
            d[0] = (v >> 16) & 0xFF;
            d[1] = (v >> 8) & 0xFF;
            d[2] = v & 0xFF;
            d[3] = v >> 24;
        }
    }
    return out;
}

void Bitmap::toArgb32(std::uint8_t* words, std::size_t stride) const {
    for (int y = 0; y < mHeight; ++y) {
        std::uint8_t* row = words + y * stride;
        const std::uint8_t* s = pixel(0, y);
        for (int x = 0; x < mWidth; ++x, s += 4) {
            std::uint32_t v = (std::uint32_t(s[3]) << 24) | (std::uint32_t(s[0]) << 16) | (std::uint32_t(s[1]) << 8) |
                              s[2];
            std::memcpy(row + x * 4, &v, 4);
        }
    }
}

// From here until fromArgb32InPlace the bytes are words, not R, G, B, A, so getPixel, drawBitmap
// and the other methods would mix up the channels. Each word is built in full before it overwrites
// its own four bytes.
void Bitmap::toArgb32InPlace() {
    std::uint8_t* p = mPixels.data();
    for (std::size_t i = 0, n = mPixels.size(); i < n; i += 4) {
        const std::uint32_t v = (std::uint32_t(p[i + 3]) << 24) | (std::uint32_t(p[i]) << 16) |
                                (std::uint32_t(p[i + 1]) << 8) | p[i + 2];
        std::memcpy(p + i, &v, 4);
    }
}

void Bitmap::fromArgb32InPlace() {
    std::uint8_t* p = mPixels.data();
    for (std::size_t i = 0, n = mPixels.size(); i < n; i += 4) {
        std::uint32_t v;
        std::memcpy(&v, p + i, 4);
        p[i] = (v >> 16) & 0xFF;
        p[i + 1] = (v >> 8) & 0xFF;
        p[i + 2] = v & 0xFF;
        p[i + 3] = v >> 24;
    }
}

std::optional<Bitmap> Bitmap::loadFromMemory(const void* bytes, std::size_t size) {
    // SDL takes the size as an int, so anything larger is refused before the cast.
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    std::int64_t w = 0, h = 0;
    bool isPng = false;
    if (!sniffSize(static_cast<const std::uint8_t*>(bytes), size, w, h, isPng)) return std::nullopt;
    // The size claimed by the header is checked before decoding, so an oversized picture costs no
    // pixel memory.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) return std::nullopt;
    // The decoder of the format the bytes were read as, never another one the
    // library might guess from text inside them.
    SDL_Surface* surface = isPng ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // Closes only the reader; the bytes still belong to the caller.
    SDL_RWclose(rw);
    if (!surface) return std::nullopt;
    // The limits were checked against the header, so a decoded surface of another size is refused.
    if (surface->w != w || surface->h != h) {
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    // One decoded copy in hand besides the result: a picture that is RGBA
    // already is read as it is, any other is converted and its original freed.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = rgba;
        if (!surface) return std::nullopt;
    }
    SDL_LockSurface(surface);
    std::optional<Bitmap> result = fromStraightRgba(surface->w, surface->h,
                                                    static_cast<const std::uint8_t*>(surface->pixels),
                                                    static_cast<std::size_t>(surface->pitch));
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return result;
}

std::optional<Bitmap> Bitmap::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which the test for n <= 0 below also catches.
    std::streamoff n = in.tellg();
    // A picture within the limits never needs more than its raw size plus headers.
    if (n <= 0 || n > kMaxPixels * 4 + (1 << 20)) return std::nullopt;
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), n)) return std::nullopt;
    return loadFromMemory(bytes.data(), bytes.size());
}

bool Bitmap::savePng(const std::string& path) const {
    if (empty()) return false;
    std::vector<std::uint8_t> rgba = toStraightRgba();
    // The surface borrows the pixels of rgba, so the vector must outlive it. The colours are
    // straight because PNG stores unpremultiplied alpha.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), mWidth, mHeight, 32, static_cast<int>(stride()),
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace platform::display
