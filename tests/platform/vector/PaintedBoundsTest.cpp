/*
 * Compares the boxes that symbols report with the pixels they paint, for turned shapes, upright
 * shapes and embedded pictures. Each test wraps an SVG fragment in a common 200 by 200 document,
 * looks a symbol up by id and measures it, and some then rasterize it. A box that is too large
 * shows up as blank edges, and one that is too small fails the numeric limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/vector/Document.h"

namespace {

using platform::display::Bitmap;
using platform::display::Rectangle;
using platform::vector::Document;

// A 4 x 4 opaque green picture.
constexpr const char* kGreenPng =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAYAAACp8Z5+AAAAD0lEQVR4nGNg+I8GSRcAACxQH+H81I9XAAAAAElFTkSuQmCC";

// Alpha is the top byte of the pixel value.
std::uint8_t alphaAt(const Bitmap& b, int x, int y) { return static_cast<std::uint8_t>(b.getPixel(x, y) >> 24); }

// Whether something is painted within `band` pixels of each edge.
bool paintedEdges(const Bitmap& b, int band) {
    bool left = false, right = false, top = false, bottom = false;
    for (int y = 0; y < b.height(); ++y)
        for (int i = 0; i < band; ++i) {
            // The flags only ever turn true, so one painted pixel anywhere in the band is enough
            // for a side. The far sides count back from the last column or row, so band must not
            // exceed the bitmap's size.
            left |= alphaAt(b, i, y) > 0;
            right |= alphaAt(b, b.width() - 1 - i, y) > 0;
        }
    for (int x = 0; x < b.width(); ++x)
        for (int i = 0; i < band; ++i) {
            top |= alphaAt(b, x, i) > 0;
            bottom |= alphaAt(b, x, b.height() - 1 - i) > 0;
        }
    // A blank strip along a single side is enough to fail.
    return left && right && top && bottom;
}

// Declares the xlink prefix as well, since a fragment may use it and would otherwise name an
// undeclared prefix.
std::string document(const std::string& body) {
    return R"S(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 200 200">)S" +
           body + "</svg>";
}

TEST(VectorPaintedBounds, TurnedShapesAreBoxedByWhatTheyPaint) {
    // A 40 x 40 square turned 45 degrees about (100, 100): its corners reach 20 * sqrt(2).
    const double half = 20 * std::sqrt(2.0);
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"turned group", R"S(<g id="s" transform="translate(100 100) rotate(45)"><rect x="-20" y="-20" width="40" height="40" fill="red"/></g>)S"},
        {"turned shape", R"S(<g id="s"><rect x="-20" y="-20" width="40" height="40" fill="red" transform="translate(100 100) rotate(45)"/></g>)S"},
        {"turned and filtered",
         R"S(<defs><filter id="f" x="-1" y="-1" width="3" height="3"><feGaussianBlur stdDeviation="1"/></filter></defs>
            <g id="s" transform="translate(100 100) rotate(45)"><rect x="-20" y="-20" width="40" height="40" fill="red" filter="url(#f)"/></g>)S"},
    };
    for (const auto& c : cases) {
        auto doc = Document::load(document(c.body));
        const auto s = *doc->symbol("s");
        // Half the diagonal is about 28.3, so the box should run from about 71.7 to 128.3. The
        // filtered case expects the same numbers, because ink bounds leave the filter's reach out.
        const Rectangle ink = s.inkBounds();
        EXPECT_NEAR(ink.x, 100 - half, 0.6) << c.what;
        EXPECT_NEAR(ink.y, 100 - half, 0.6) << c.what;
        // Twice the tolerance of the position, since both edges may be off.
        EXPECT_NEAR(ink.width, 2 * half, 1.2) << c.what;
        EXPECT_NEAR(ink.height, 2 * half, 1.2) << c.what;
        // Filters reach further: 3 x stdDeviation beyond the square's own sides.
        const Rectangle all = s.bounds();
        // The blur widens the square by 3 on its own turned axes, so its corners lie at 23 *
        // sqrt(2), about 32.5, from the centre. That is the half diagonal plus 3 * sqrt(2).
        EXPECT_LE(all.width, 2 * (half + 3 * std::sqrt(2.0)) + 1.2) << c.what;
        EXPECT_GE(all.width, ink.width) << c.what;

        // The raster is as large as the art and the art fills it to its edges.
        const auto raster = s.rasterize(2);
        // Allows one spare unit on each side of the box, at two pixels per unit.
        EXPECT_LE(raster.bitmap.width(), static_cast<int>(std::ceil(all.width + 2) * 2)) << c.what;
        // A blur fades out towards its edge, so the filtered case is checked at its centre
        // instead.
        if (std::string(c.what) != "turned and filtered") EXPECT_TRUE(paintedEdges(raster.bitmap, 3)) << c.what;
        else EXPECT_GT(alphaAt(raster.bitmap, raster.bitmap.width() / 2, raster.bitmap.height() / 2), 0) << c.what;
    }
}

TEST(VectorPaintedBounds, UpRightShapesKeepTheirExactBox) {
    auto doc = Document::load(document(R"S(<g id="s"><circle cx="50" cy="60" r="20"/><rect x="100" y="100" width="10" height="5"/></g>)S"));
    // The circle spans x 30 to 70 and y 40 to 80, the rectangle ends at (110, 105). With no turn
    // involved the comparison can be exact.
    EXPECT_EQ(doc->symbol("s")->inkBounds(), (Rectangle{30, 40, 80, 65}));
}

TEST(VectorPaintedBounds, PicturesFromDataAddressesAreMeasuredAndDrawn) {
    // One picture is given through href and the other through xlink:href, and the second is itself
    // the symbol, without a group around it.
    auto doc = Document::load(document(std::string(R"S(<g id="p"><image x="10" y="20" width="8" height="8" href=")S") +
                                       kGreenPng + R"S("/></g><image id="q" x="50" y="50" width="8" height="8" xlink:href=")S" +
                                       kGreenPng + R"S(" transform="rotate(45 54 54)"/>)S"));
    const auto p = *doc->symbol("p");
    EXPECT_EQ(p.bounds(), (Rectangle{10, 20, 8, 8}));
    const auto raster = p.rasterize(1);
    ASSERT_EQ(raster.bitmap.width(), 8);
    ASSERT_EQ(raster.bitmap.height(), 8);
    EXPECT_EQ(raster.bitmap.getPixel(4, 4), 0xFF00FF00u);
    // The corner is fully opaque too, so enlarging the picture from 4 to 8 pixels leaves no soft
    // border.
    EXPECT_EQ(raster.bitmap.getPixel(0, 0), 0xFF00FF00u);

    const auto q = *doc->symbol("q");
    const Rectangle turned = q.bounds();
    // Turned about its own centre (54, 54), the 8 by 8 picture reaches 4 * sqrt(2), about 5.7,
    // each way. It is about 11.3 wide and starts near 48.3.
    EXPECT_NEAR(turned.width, 8 * std::sqrt(2.0), 1.0);
    EXPECT_NEAR(turned.x, 54 - 4 * std::sqrt(2.0), 0.6);
}

TEST(VectorPaintedBounds, PicturesThatCannotBeReachedPaintNothing) {
    auto doc = Document::load(document(R"S(<g id="p"><image x="10" y="20" width="8" height="8" href="https://127.0.0.1:1/a.png"/></g>
        <g id="q"><image x="10" y="20" width="8" height="8" href="/etc/hostname"/><rect x="0" y="0" width="2" height="2"/></g>)S"));
    // The symbol is still found, but a picture that did not load adds nothing to its box, not even
    // its stated 8 by 8 area.
    EXPECT_TRUE(doc->symbol("p")->bounds().isEmpty());
    // Just the rectangle counts here.
    EXPECT_EQ(doc->symbol("q")->bounds(), (Rectangle{0, 0, 2, 2}));
}

}  // namespace
