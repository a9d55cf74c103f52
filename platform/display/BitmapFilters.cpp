/*
 * Computes blur, glow, drop shadow and colour matrix effects on premultiplied bitmaps. The reach
 * functions work out how far an effect spreads, and the apply functions use them to size a larger
 * output, whose offset says where its corner lies relative to the source. Glow and shadow copy the
 * source's alpha into a float plane, blur it, tint it and combine it with the source. Blurring is
 * a repeated box average built on running sums, so its cost does not grow with the blur size.
 */
#include "platform/display/BitmapFilters.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

namespace {

// The small subtraction keeps rounding noise from adding a pixel: 3.0000000001 gives 3, not 4.
int ceilTight(double v) { return static_cast<int>(std::ceil(v - 1e-9)); }
int clampQuality(int q) { return std::clamp(q, 1, 15); }

// One box pass along `count` values `stride` apart.
void blur1D(float* data, int count, int stride, double blur, std::vector<double>& prefix) {
    // A box one cell wide or less changes nothing.
    if (blur <= 1 || count <= 0) return;
    // The box covers the centre and r cells on either side, and a fractional r weights the
    // outermost two. A blur of 4 gives r = 1.5, ri = 1 and f = 0.5: three whole cells and two
    // halves, 4 in total, which is why the sum is divided by blur.
    double r = (blur - 1) / 2;
    int ri = static_cast<int>(std::floor(r));
    double f = r - ri;
    prefix.resize(static_cast<std::size_t>(count) + 1);
    prefix[0] = 0;
    // prefix[i] is the sum of the first i values, so any window is one subtraction.
    for (int i = 0; i < count; ++i) prefix[i + 1] = prefix[i] + data[static_cast<std::size_t>(i) * stride];
    auto sum = [&](int lo, int hi) {
        lo = std::max(lo, 0);
        hi = std::min(hi, count - 1);
        // Cells beyond the ends count as 0 while the divisor stays the same, so values fade
        // towards the edges.
        return lo > hi ? 0.0 : prefix[hi + 1] - prefix[lo];
    };
    // Read from the running sums and not from data, whose earlier cells already hold blurred
    // results.
    auto value = [&](int k) { return (k < 0 || k >= count) ? 0.0 : prefix[k + 1] - prefix[k]; };
    for (int i = 0; i < count; ++i) {
        double s = sum(i - ri, i + ri);
        if (f > 0) s += f * (value(i - ri - 1) + value(i + ri + 1));
        data[static_cast<std::size_t>(i) * stride] = static_cast<float>(s / blur);
    }
}

// blur1D down every column of a block of `rows` rows of `rowLength` values,
// with the same sums per column, taken a band of columns at a time so that
// memory is read along the rows.
void blurColumns(float* data, int rowLength, int rows, double blur, std::vector<double>& prefix) {
    if (blur <= 1 || rows <= 0 || rowLength <= 0) return;
    const double r = (blur - 1) / 2;
    const int ri = static_cast<int>(std::floor(r));
    const double f = r - ri;
    constexpr int kBand = 256;
    const std::size_t stride = static_cast<std::size_t>(rowLength);
    for (int x0 = 0; x0 < rowLength; x0 += kBand) {
        const int n = std::min(kBand, rowLength - x0);
        // Row 0 of the table is zeros and row i + 1 holds the column sums of the first i + 1 rows,
        // the same scheme as in blur1D for n columns side by side.
        prefix.resize(static_cast<std::size_t>(rows + 1) * n);
        std::fill_n(prefix.begin(), n, 0.0);
        for (int i = 0; i < rows; ++i) {
            const double* above = prefix.data() + static_cast<std::size_t>(i) * n;
            double* row = prefix.data() + static_cast<std::size_t>(i + 1) * n;
            const float* d = data + i * stride + x0;
            for (int x = 0; x < n; ++x) row[x] = above[x] + d[x];
        }
        auto at = [&](int k) { return prefix.data() + static_cast<std::size_t>(k) * n; };
        for (int i = 0; i < rows; ++i) {
            const int lo = std::max(i - ri, 0), hi = std::min(i + ri, rows - 1);
            // The two rows just outside the whole part of the box, weighted by f; one that falls
            // outside the block adds nothing.
            const int a = i - ri - 1, b = i + ri + 1;
            const bool hasA = a >= 0 && a < rows, hasB = b >= 0 && b < rows;
            float* d = data + i * stride + x0;
            for (int x = 0; x < n; ++x) {
                double s = lo > hi ? 0.0 : at(hi + 1)[x] - at(lo)[x];
                if (f > 0) s += f * ((hasA ? at(a + 1)[x] - at(a)[x] : 0.0) + (hasB ? at(b + 1)[x] - at(b)[x] : 0.0));
                d[x] = static_cast<float>(s / blur);
            }
        }
    }
}

// The source's alpha (0..1) placed at (ox, oy) in a plane of w x h.
std::vector<float> alphaPlane(const Bitmap& src, int w, int h, int ox, int oy, float outside = 0) {
    std::vector<float> plane(static_cast<std::size_t>(w) * h, outside);
    for (int y = 0; y < src.height(); ++y) {
        int py = y + oy;
        if (py < 0 || py >= h) continue;
        const std::uint8_t* s = src.pixel(0, y);
        for (int x = 0; x < src.width(); ++x) {
            int px = x + ox;
            // Only alpha is taken, and parts of the source that fall outside the plane are
            // dropped.
            if (px >= 0 && px < w) plane[static_cast<std::size_t>(py) * w + px] = s[x * 4 + 3] / 255.0f;
        }
    }
    return plane;
}

// Clamping comes before the 0.5 is added, so the largest value is 255.5, which truncates to 255.
inline std::uint8_t toByte(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

// Writes a premultiplied pixel from straight colour components and an alpha in 0..1.
inline void put(std::uint8_t* d, double r, double g, double b, double a) {
    a = std::clamp(a, 0.0, 1.0);
    d[0] = toByte(r * a);
    d[1] = toByte(g * a);
    d[2] = toByte(b * a);
    d[3] = toByte(a * 255);
}

// Premultiplied source-over of s onto d (both 0..255 premultiplied, as doubles).
inline void over(std::uint8_t* d, const std::uint8_t* s) {
    double inv = 1 - s[3] / 255.0;
    for (int k = 0; k < 4; ++k) d[k] = toByte(s[k] + d[k] * inv);
}

}  // namespace

int BitmapFilters::blurReach(double blur, int quality) {
    // Written as a negation so that NaN also gives 0.
    if (!(blur > 0)) return 0;
    // Each pass can spread by half the box, rounded up. A blur of 4 at quality 3 gives 3 * 2 = 6;
    // at quality 1 the spread is 2 and the blur size itself, 4, is the larger.
    int spread = clampQuality(quality) * ceilTight(std::max(0.0, (blur - 1) / 2));
    return std::max(ceilTight(blur), spread);
}

int BitmapFilters::shadowOffsetX(double distance, double angle) {
    // The shadow moves by whole pixels. dropShadowReachRect rounds the same distance up, so the
    // room it reserves covers this offset.
    return static_cast<int>(std::lround(distance * std::cos(angle)));
}
int BitmapFilters::shadowOffsetY(double distance, double angle) {
    return static_cast<int>(std::lround(distance * std::sin(angle)));
}

Rectangle BitmapFilters::blurReachRect(double width, double height, double blurX, double blurY, int quality) {
    // The negative corner in the result is where the grown picture starts relative to the source;
    // both sides grow equally.
    int rx = blurReach(blurX, quality), ry = blurReach(blurY, quality);
    return {double(-rx), double(-ry), width + 2.0 * rx, height + 2.0 * ry};
}

Rectangle BitmapFilters::glowReachRect(double width, double height, double blurX, double blurY, int quality,
                                       bool inner) {
    // An inner glow stays within the source's rectangle, so nothing grows.
    if (inner) return {0, 0, width, height};
    return blurReachRect(width, height, blurX, blurY, quality);
}

Rectangle BitmapFilters::dropShadowReachRect(double width, double height, double distance, double angle,
                                             double blurX, double blurY, int quality) {
    int rx = blurReach(blurX, quality), ry = blurReach(blurY, quality);
    double dx = distance * std::cos(angle), dy = distance * std::sin(angle);
    int ex = ceilTight(std::fabs(dx)), ey = ceilTight(std::fabs(dy));
    // Room for the offset is added only on the side the shadow moves to. With distance 4, angle 0,
    // blur 4 and quality 1 the left grows by 4 and the right by 4 + 4 = 8.
    int left = rx + (dx < 0 ? ex : 0), right = rx + (dx > 0 ? ex : 0);
    int top = ry + (dy < 0 ? ey : 0), bottom = ry + (dy > 0 ? ey : 0);
    return {double(-left), double(-top), width + left + right, height + top + bottom};
}

void BitmapFilters::blurPlane(std::vector<float>& plane, int width, int height, double blurX, double blurY,
                              int quality) {
    // One buffer serves all the passes, which avoids an allocation for each row.
    std::vector<double> prefix;
    for (int pass = 0; pass < clampQuality(quality); ++pass) {
        if (blurX > 1)
            for (int y = 0; y < height; ++y) blur1D(plane.data() + static_cast<std::size_t>(y) * width, width, 1, blurX, prefix);
        if (blurY > 1) blurColumns(plane.data(), width, height, blurY, prefix);
    }
}

void BitmapFilters::blur(Bitmap& bitmap, double blurX, double blurY, int quality) {
    int w = bitmap.width(), h = bitmap.height();
    // The bitmap keeps its size, so whatever spreads past its edges is lost; applyBlur adds the
    // margin beforehand.
    if (w == 0 || h == 0 || (blurX <= 1 && blurY <= 1)) return;
    std::vector<float> buf(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < buf.size(); ++i) buf[i] = bitmap.data()[i];
    std::vector<double> prefix;
    for (int pass = 0; pass < clampQuality(quality); ++pass) {
        if (blurX > 1)
            for (int y = 0; y < h; ++y)
                for (int c = 0; c < 4; ++c) blur1D(buf.data() + static_cast<std::size_t>(y) * w * 4 + c, w, 4, blurX, prefix);
        // Treats a row as w * 4 separate columns. Each column holds one channel, so channels do
        // not mix.
        if (blurY > 1) blurColumns(buf.data(), w * 4, h, blurY, prefix);
    }
    std::uint8_t* d = bitmap.data();
    for (std::size_t i = 0; i < buf.size(); i += 4) {
        std::uint8_t a = toByte(buf[i + 3]);
        d[i + 3] = a;
        // Channels are rounded separately, so a colour is capped at its alpha to stay a valid
        // premultiplied value.
        for (int c = 0; c < 3; ++c) d[i + c] = std::min(toByte(buf[i + c]), a);
    }
}

FilterResult BitmapFilters::applyBlur(const Bitmap& source, double blurX, double blurY, int quality) {
    Rectangle r = blurReachRect(source.width(), source.height(), blurX, blurY, quality);
    // An output beyond the size limits is not attempted: the source comes back unchanged with a
    // zero offset. Glow and shadow do the same.
    if (!Bitmap::isValidSize(int(r.width), int(r.height)) || source.empty()) return {source, 0, 0};
    FilterResult out{Bitmap(int(r.width), int(r.height)), int(r.x), int(r.y)};
    // The offsets are negative or zero, so negating them gives the source's place inside the
    // larger bitmap.
    out.bitmap.drawBitmap(source, -out.offsetX, -out.offsetY);
    blur(out.bitmap, blurX, blurY, quality);
    return out;
}

FilterResult BitmapFilters::applyGlow(const Bitmap& source, std::uint32_t color, double alpha, double blurX,
                                      double blurY, double strength, int quality, bool inner, bool knockout) {
    // The top byte of color is not used; opacity comes from alpha alone.
    const double cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (source.empty()) return {source, 0, 0};
    if (inner) {
        // Blur the outside-ness (1 - alpha) with the outside counted as fully outside.
        int rx = blurReach(blurX, quality), ry = blurReach(blurY, quality);
        // The margin lets transparency from beyond the source's edges blur inwards, even where the
        // picture is opaque up to its border.
        int pw = source.width() + 2 * rx, ph = source.height() + 2 * ry;
        if (!Bitmap::isValidSize(pw, ph)) return {source, 0, 0};
        std::vector<float> plane = alphaPlane(source, pw, ph, rx, ry, 0);
        for (float& v : plane) v = 1 - v;
        // Cells beyond the source were 0 alpha, so they are 1 here already.
        blurPlane(plane, pw, ph, blurX, blurY, quality);
        FilterResult out{Bitmap(source.width(), source.height()), 0, 0};
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                const std::uint8_t* s = source.pixel(x, y);
                std::uint8_t* d = out.bitmap.pixel(x, y);
                double as = s[3] / 255.0;
                // Strength is capped before alpha applies: a blurred 0.3 at strength 2 and alpha
                // 0.5 gives 0.6 * 0.5 = 0.3.
                double gi = std::min(1.0, plane[static_cast<std::size_t>(y + ry) * pw + x + rx] * strength) * alpha;
                if (knockout) {
                    // Knockout drops the source's colours and keeps the glow only where the source
                    // has coverage.
                    put(d, cr, cg, cb, gi * as);
                } else {
                    // The glow's colour atop the source: alpha stays the source's.
                    for (int k = 0; k < 3; ++k) {
                        double c = k == 0 ? cr : k == 1 ? cg : cb;
                        // The source is premultiplied already, so only the glow colour is
                        // multiplied by as. An opaque 200 under a glow of 100 at gi 0.25 gives 150
                        // + 25 = 175.
                        d[k] = toByte(s[k] * (1 - gi) + c * gi * as);
                    }
                    d[3] = s[3];
                }
            }
        }
        return out;
    }
    Rectangle r = glowReachRect(source.width(), source.height(), blurX, blurY, quality, false);
    int w = int(r.width), h = int(r.height), ox = int(-r.x), oy = int(-r.y);
    if (!Bitmap::isValidSize(w, h)) return {source, 0, 0};
    std::vector<float> plane = alphaPlane(source, w, h, ox, oy);
    blurPlane(plane, w, h, blurX, blurY, quality);
    FilterResult out{Bitmap(w, h), -ox, -oy};
    for (int y = 0; y < h; ++y) {
        const int sy = y - oy;
        const bool row = sy >= 0 && sy < source.height();
        for (int x = 0; x < w; ++x) {
            double g = std::min(1.0, plane[static_cast<std::size_t>(y) * w + x] * strength) * alpha;
            std::uint8_t* d = out.bitmap.pixel(x, y);
            const int sx = x - ox;
            // Null in the margin around the source, where only the glow can show.
            const std::uint8_t* s = row && sx >= 0 && sx < source.width() ? source.pixel(sx, sy) : nullptr;
            // The output starts transparent: a glow of nothing leaves it so,
            // and an opaque source pixel covers whatever glows under it.
            if (knockout) {
                // Outside knockout: the glow is weakened by the source's coverage and vanishes
                // under opaque pixels.
                const double a = g * (1 - (s ? s[3] / 255.0f : 0.0f));
                if (a > 0) put(d, cr, cg, cb, a);
            } else if (s && s[3] == 255) {
                std::copy_n(s, 4, d);
            } else {
                if (g > 0) put(d, cr, cg, cb, g);
                // An all-zero pixel would leave the glow as it is, so the blend is skipped.
                if (s && (s[0] | s[1] | s[2] | s[3])) over(d, s);
            }
        }
    }
    return out;
}

FilterResult BitmapFilters::applyDropShadow(const Bitmap& source, double distance, double angle, std::uint32_t color,
                                            double alpha, double blurX, double blurY, double strength,
                                            int quality) {
    const double cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (source.empty()) return {source, 0, 0};
    Rectangle r = dropShadowReachRect(source.width(), source.height(), distance, angle, blurX, blurY, quality);
    int w = int(r.width), h = int(r.height), ox = int(-r.x), oy = int(-r.y);
    if (!Bitmap::isValidSize(w, h)) return {source, 0, 0};
    int dx = shadowOffsetX(distance, angle), dy = shadowOffsetY(distance, angle);
    // Only the shadow's alpha is moved by (dx, dy); the source itself is drawn at (ox, oy) below.
    std::vector<float> plane = alphaPlane(source, w, h, ox + dx, oy + dy);
    blurPlane(plane, w, h, blurX, blurY, quality);
    FilterResult out{Bitmap(w, h), -ox, -oy};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double g = std::min(1.0, plane[static_cast<std::size_t>(y) * w + x] * strength) * alpha;
            std::uint8_t* d = out.bitmap.pixel(x, y);
            // The shadow must be written before the source, since over blends onto what is already
            // there.
            put(d, cr, cg, cb, g);
            int sx = x - ox, sy = y - oy;
            if (sx >= 0 && sy >= 0 && sx < source.width() && sy < source.height()) over(d, source.pixel(sx, sy));
        }
    }
    return out;
}

// The 20 numbers are four rows of five, giving new red, green, blue and alpha. Each row has
// factors for the old r, g, b and a, then a constant on the 0..255 scale.
void BitmapFilters::applyColorMatrix(Bitmap& bitmap, const std::array<double, 20>& m) {
    std::uint8_t* p = bitmap.data();
    std::size_t n = static_cast<std::size_t>(bitmap.width()) * bitmap.height();
    for (std::size_t i = 0; i < n; ++i, p += 4) {
        double a = p[3];
        double r = 0, g = 0, b = 0;
        // The matrix works on straight colours, so alpha is divided out first: a stored 50 at
        // alpha 100 becomes 127.5. A fully transparent pixel counts as black, yet the constants
        // can still make it visible.
        if (a > 0) {
            r = p[0] * 255.0 / a;
            g = p[1] * 255.0 / a;
            b = p[2] * 255.0 / a;
        }
        double nr = m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4];
        double ng = m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9];
        double nb = m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14];
        double na = m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19];
        // Colours are clamped before put multiplies them by the new alpha, so an overbright value
        // cannot survive in a translucent pixel. Alpha is scaled to the 0..1 that put expects.
        put(p, std::clamp(nr, 0.0, 255.0), std::clamp(ng, 0.0, 255.0), std::clamp(nb, 0.0, 255.0),
            std::clamp(na, 0.0, 255.0) / 255.0);
    }
}

}  // namespace platform::display
