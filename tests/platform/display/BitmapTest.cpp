/*
 * Checks the bitmap class on its own memory and on picture files. Pixels go in and come out as
 * ARGB words with straight alpha, while the stored bytes are red, green, blue, alpha with the
 * colours already multiplied by alpha. That makes rounding matter, so some comparisons are exact
 * and others allow a small difference. Loading gives an empty result for input that cannot be
 * decoded.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "DisplayFixture.h"
#include "platform/display/Bitmap.h"

using namespace platform::display;

namespace {

TEST(Bitmap, StoresPremultipliedAndConvertsBothWays) {
    Bitmap b(2, 1);
    b.setPixel(0, 0, 0x80FF8000);
    const std::uint8_t* p = b.pixel(0, 0);
    // Alpha is 128, so red 255 is stored as 128 and green 128 as 128 * 128 / 255, about 64.
    EXPECT_EQ(p[0], 128);
    EXPECT_EQ(p[1], 64);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[3], 128);
    // Going back, green is 64 * 255 / 128 = 127.5, so it may differ by one from the 128 put in.
    EXPECT_TRUE(pixelNear(b.getPixel(0, 0), 0x80FF8000, 1));
    EXPECT_EQ(b.getPixelPremultiplied(0, 0), 0x80804000u);
    // Reading outside the bitmap gives transparent black instead of touching foreign memory.
    EXPECT_EQ(b.getPixel(5, 5), 0u);

    std::vector<std::uint8_t> straight = b.toStraightRgba();
    Bitmap back = Bitmap::fromStraightRgba(2, 1, straight.data(), 8);
    // The trip is exact in stored form: whether green comes out as 127 or 128, multiplying by
    // alpha and rounding gives 64 again. The 8 is the row length in bytes, two pixels of four.
    EXPECT_EQ(back, b);

    std::vector<std::uint8_t> words(8);
    b.toArgb32(words.data(), 8);
    EXPECT_EQ(Bitmap::fromArgb32(2, 1, words.data(), 8), b);
    // In place: the bitmap's own bytes become the same words, and back.
    Bitmap inPlace = b;
    // Until the call that converts back, the bytes are not in the bitmap's usual layout, so its
    // pixel methods must not be used in between.
    inPlace.toArgb32InPlace();
    EXPECT_TRUE(std::equal(words.begin(), words.end(), inPlace.data()));
    inPlace.fromArgb32InPlace();
    EXPECT_EQ(inPlace, b);

    EXPECT_THROW(Bitmap(-1, 4), std::length_error);
    EXPECT_THROW(Bitmap(Bitmap::kMaxSide + 1, 1), std::length_error);
}

TEST(Bitmap, DrawsOverAndCopiesClippedRegions) {
    Bitmap dst(4, 4, 0xFF0000FF);
    Bitmap src(2, 2, 0x80FF0000);
    // Just the source's top left pixel falls inside the 4 x 4 target; the rest is clipped.
    dst.drawBitmap(src, 3, 3);
    // Half red over opaque blue leaves red 128 and blue 255 - 128 = 127, with full alpha.
    EXPECT_TRUE(pixelNear(dst.getPixel(3, 3), 0xFF80007F, 1));
    EXPECT_EQ(dst.getPixel(2, 2), 0xFF0000FFu);
    Bitmap part = dst.copyRect(2, 2, 5, 5);
    // The 5 x 5 request starts at (2, 2) and is cut to the two columns and rows that exist.
    EXPECT_EQ(part.width(), 2);
    EXPECT_EQ(part.getPixel(1, 1), dst.getPixel(3, 3));
}

class BitmapFileTest : public DisplayFixture {};

TEST_F(BitmapFileTest, PngRoundTripAndRefusedInput) {
    Bitmap b(3, 2, 0xFF102030);
    // Half-transparent white survives exactly: 128 stored becomes 255 in the file and 128 again on
    // loading.
    b.setPixel(1, 1, 0x80FFFFFF);
    b.setPixel(2, 0, 0x00000000);
    std::string path = outputPath("display_roundtrip.png");
    ASSERT_TRUE(b.savePng(path));
    auto loaded = Bitmap::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, b);
    std::remove(path.c_str());

    EXPECT_FALSE(Bitmap::load(outputPath("no_such_file.png")));
    const char junk[] = "definitely not a picture";
    EXPECT_FALSE(Bitmap::loadFromMemory(junk, sizeof junk));

    // A PNG header announcing 100000 x 100000 pixels is refused before decoding.
    std::uint8_t header[33] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                               0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0, 8, 6, 0, 0, 0};
    // At four bytes a pixel such a picture would take 40 billion bytes, so believing the header
    // would mean a huge allocation.
    EXPECT_FALSE(Bitmap::loadFromMemory(header, sizeof header));
    // A damaged body after a valid small header is refused too.
    std::uint8_t small[33] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                              0, 0, 0, 4, 0, 0, 0, 4, 8, 6, 0, 0, 0};
    EXPECT_FALSE(Bitmap::loadFromMemory(small, sizeof small));
}

TEST_F(BitmapFileTest, LoadsJpegAndRefusesACutOne) {
    Bitmap source(24, 16, 0xFF3366CC);
    std::vector<std::uint8_t> rgba = source.toStraightRgba();
    // The surface borrows the vector's memory without copying, so rgba must stay alive and
    // unresized until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 24, 16, 32, 24 * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    std::string path = outputPath("display_picture.jpg");
    ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(s);

    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    auto loaded = Bitmap::loadFromMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 24);
    EXPECT_EQ(loaded->height(), 16);
    // JPEG loses detail, so the colour is compared with a tolerance of 6.
    EXPECT_TRUE(pixelNear(loaded->getPixel(12, 8), 0xFF3366CC, 6));
    EXPECT_FALSE(Bitmap::loadFromMemory(bytes.data(), 12)) << "cut before its size";
}

}  // namespace
