/*
 * Follows a window's pictures through TextureLibrary: initWindow chooses a synchronous or
 * asynchronous build, addData files bitmaps or frame lists under keys, flush builds the atlases,
 * and getTextureInternal reads the result by key. FlushResult counts the callbacks. When there is
 * something to build the answer comes after flush has returned, so the tests move time on with
 * advance or runFrames before they look at it. The remaining tests cover frame names, lists added
 * by id, and the smoothing names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AtlasFixture.h"
#include "engine/errors/OError.h"
#include "engine/textures/Smoothing.h"
#include "engine/textures/TextureAtlasCreator.h"
#include "engine/textures/TextureLibrary.h"
#include "engine/textures/WindowData.h"
#include "platform/bones/TextureAtlas.h"

namespace {

using engine::core::OConfiguration;
using engine::textures::BitmapPtr;
using engine::textures::FrameList;
using engine::textures::Smoothing;
using engine::textures::TextureAtlasCreator;
using engine::textures::TextureLibrary;
using kestrune::test::AtlasFixture;
using kestrune::test::FlushResult;

using WindowAtlasTest = AtlasFixture;

const std::string kWindow = "test.windows.OWAtlas";

// Widths rise by one from firstWidth, so a frame can be recognised by its width alone: frames(3,
// 10, 10) gives 10, 11 and 12.
FrameList frames(int count, int firstWidth, int height) {
    FrameList list;
    for (int i = 0; i < count; ++i) list.push_back(std::make_shared<platform::display::Bitmap>(firstWidth + i, height, 0xFF000000u | (0x10u * i)));
    return list;
}

TEST_F(WindowAtlasTest, NothingToBuildCallsBackAtOnce) {
    FlushResult noEntry, empty;
    // A window that was never filed counts as complete, and the callback runs before flush
    // returns. Callers must be ready for that.
    TextureLibrary::flush("never.filed", noEntry.onComplete(), noEntry.onError());
    EXPECT_EQ(noEntry.completed, 1);

    // A window that is filed but holds no data behaves the same way.
    TextureLibrary::initWindow(kWindow, false);
    TextureLibrary::flush(kWindow, empty.onComplete(), empty.onError());
    EXPECT_EQ(empty.completed, 1);
    EXPECT_EQ(empty.failed, 0);
    EXPECT_EQ(TextureLibrary::getPercentLoaded("never.filed"), 0);
}

TEST_F(WindowAtlasTest, SynchronousBuildMapsEveryKeyToItsPictures) {
    TextureLibrary::initWindow(kWindow, false);
    TextureLibrary::addData(kWindow, bitmap(30, 20, 0xFFFF0000), "image_red");
    TextureLibrary::addData(kWindow, bitmap(12, 40, 0xFF00FF00), "image_green");
    TextureLibrary::addData(kWindow, frames(3, 10, 10), "movie_walk");

    FlushResult result;
    TextureLibrary::flush(kWindow, result.onComplete(), result.onError());
    // Built within the flush; the answer comes 1 ms later.
    EXPECT_EQ(TextureLibrary::getData(kWindow, "image_red"), nullptr);
    auto data = TextureLibrary::getWindowData(kWindow);
    ASSERT_FALSE(data->textures().empty());
    EXPECT_EQ(result.completed, 0);
    EXPECT_EQ(TextureLibrary::getPercentLoaded(kWindow), 0);
    advance(1);
    EXPECT_EQ(result.completed, 1);
    EXPECT_EQ(result.failed, 0);
    // A synchronous build leaves the progress at 0 even when it is done, unlike an asynchronous
    // one, which ends at 1. Completion has to be read from the callback.
    EXPECT_EQ(TextureLibrary::getPercentLoaded(kWindow), 0);

    auto red = TextureLibrary::getTextureInternal(kWindow, "image_red");
    ASSERT_TRUE(red && red->texture);
    EXPECT_FALSE(red->isFrameList);
    EXPECT_DOUBLE_EQ(red->texture->width(), 30);
    EXPECT_DOUBLE_EQ(red->texture->height(), 20);
    EXPECT_EQ(texturePixel(red->texture, 0, 0), 0xFFFF0000u);
    // The far corner of a 30x20 picture; together with (0, 0) it shows that the region is neither
    // shifted nor cut.
    EXPECT_EQ(texturePixel(red->texture, 29, 19), 0xFFFF0000u);
    auto green = TextureLibrary::getTextureInternal(kWindow, "image_green");
    ASSERT_TRUE(green && green->texture);
    EXPECT_EQ(texturePixel(green->texture, 11, 39), 0xFF00FF00u);

    auto walk = TextureLibrary::getTextureInternal(kWindow, "movie_walk");
    ASSERT_TRUE(walk && walk->isFrameList);
    ASSERT_EQ(walk->frames.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(walk->frames[i]->width(), 10 + i);
    // A key that was never filed gives an empty result, not an error.
    EXPECT_FALSE(TextureLibrary::getTextureInternal(kWindow, "image_blue"));

    // A second flush finds its creators made and answers at once.
    FlushResult again;
    TextureLibrary::flush(kWindow, again.onComplete(), again.onError());
    EXPECT_EQ(again.completed, 1);

    // The first call reports that there was something to remove, the second that there was not.
    // The keys stop resolving as well.
    EXPECT_TRUE(TextureLibrary::disposeWindowTextures(kWindow));
    EXPECT_FALSE(TextureLibrary::disposeWindowTextures(kWindow));
    EXPECT_FALSE(TextureLibrary::getTextureInternal(kWindow, "image_red"));
}

TEST_F(WindowAtlasTest, PicturesAndFramesWithoutPixelsKeepTheirPlace) {
    // Both build modes have to give the same result. The window is disposed at the end of the
    // pass, so the second one starts without leftovers.
    for (const bool async : {false, true}) {
        TextureLibrary::initWindow(kWindow, async);
        FrameList walk = frames(3, 10, 10);
        // The gap is in the middle on purpose: if the empty frame were dropped, the 12 pixel wide
        // frame would move from index 2 to 1.
        walk[1] = std::make_shared<platform::display::Bitmap>();
        TextureLibrary::addData(kWindow, walk, "movie_walk");
        // A list whose only frame is empty must still come back as a frame list and not as a
        // single picture or a missing key.
        TextureLibrary::addData(kWindow, FrameList{std::make_shared<platform::display::Bitmap>()}, "movie_blank");
        TextureLibrary::addData(kWindow, std::make_shared<platform::display::Bitmap>(), "image_none");
        FlushResult result;
        TextureLibrary::flush(kWindow, result.onComplete(), result.onError());
        // Waits for a failure too, so that a failed build ends the loop early and is reported by
        // the assertion below.
        runFrames(20, [&] { return result.completed + result.failed > 0; });
        ASSERT_EQ(result.completed, 1) << async;

        auto entry = TextureLibrary::getTextureInternal(kWindow, "movie_walk");
        ASSERT_TRUE(entry && entry->isFrameList) << async;
        ASSERT_EQ(entry->frames.size(), 3u) << async;
        EXPECT_DOUBLE_EQ(entry->frames[0]->width(), 10) << async;
        // An empty frame comes back as a real texture of width 0, so code that walks the frames
        // needs no null check for it.
        ASSERT_TRUE(entry->frames[1]) << async;
        EXPECT_DOUBLE_EQ(entry->frames[1]->width(), 0) << async;
        EXPECT_DOUBLE_EQ(entry->frames[2]->width(), 12) << async;
        auto blank = TextureLibrary::getTextureInternal(kWindow, "movie_blank");
        ASSERT_TRUE(blank && blank->isFrameList) << async;
        ASSERT_EQ(blank->frames.size(), 1u) << async;
        EXPECT_DOUBLE_EQ(blank->frames[0]->height(), 0) << async;
        auto none = TextureLibrary::getTextureInternal(kWindow, "image_none");
        ASSERT_TRUE(none && none->texture) << async;
        EXPECT_DOUBLE_EQ(none->texture->width(), 0) << async;
        TextureLibrary::disposeWindowTextures(kWindow);
    }
}

TEST_F(WindowAtlasTest, FramesSpreadOverAtlasesComeBackAsOneOrderedList) {
    // 40-pixel frames, at most nine to a 128 x 128 atlas, so twelve need two at least.
    OConfiguration::setMaxTextureSize(128);
    TextureLibrary::initWindow(kWindow, false);
    // Four frames side by side need at least 34 + 35 + 36 + 37 and three gaps, 145 pixels, so a
    // row holds three. Three rows take 40 * 3 + 2 = 122 pixels and a fourth does not fit.
    TextureLibrary::addData(kWindow, frames(12, 34, 40), "movie_long");
    TextureLibrary::addData(kWindow, frames(4, 20, 20), "movie_long2");
    FlushResult result;
    TextureLibrary::flush(kWindow, result.onComplete(), result.onError());
    advance(1);
    ASSERT_EQ(result.completed, 1);

    auto data = TextureLibrary::getWindowData(kWindow);
    EXPECT_GE(data->textures().size(), 2u);
    auto longFrames = TextureLibrary::getTextureInternal(kWindow, "movie_long");
    ASSERT_TRUE(longFrames && longFrames->isFrameList);
    ASSERT_EQ(longFrames->frames.size(), 12u);
    // Collects the distinct base textures; two or more prove that the frames of this one key
    // really come from different atlases.
    std::set<const void*> bases;
    for (int i = 0; i < 12; ++i) {
        // The widths have to rise in filing order, whichever atlas a frame landed in.
        EXPECT_DOUBLE_EQ(longFrames->frames[i]->width(), 34 + i) << "frame " << i;
        bases.insert(longFrames->frames[i]->base().get());
    }
    EXPECT_GE(bases.size(), 2u);

    // The key that begins with the other keeps its own frames.
    auto shortFrames = TextureLibrary::getTextureInternal(kWindow, "movie_long2");
    ASSERT_TRUE(shortFrames && shortFrames->isFrameList);
    ASSERT_EQ(shortFrames->frames.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(shortFrames->frames[i]->width(), 20 + i);
}

TEST_F(WindowAtlasTest, FrameNamesAndKeys) {
    // The index is filled with zeros to five digits, so that names sort as text in frame order:
    // "00002" comes before "00010", but "2" would come after "10". A longer index is kept whole.
    EXPECT_EQ(TextureAtlasCreator::frameName("movie_a", 7), "movie_a___00007");
    EXPECT_EQ(TextureAtlasCreator::frameName("k", 123456), "k___123456");
    // The key is what stands before the last "___" that is followed by digits. Of the four
    // underscores in "movie_a____00001" the first stays with the key, and "a___b___00002" is split
    // at its second separator. With no digits, or with other characters after the separator, there
    // is no key.
    struct Case {
        std::string name;
        std::optional<std::string> key;
    } cases[] = {
        {"movie_a___00007", "movie_a"}, {"movie_a____00001", "movie_a_"}, {"a___b___00002", "a___b"},
        {"image_plain", std::nullopt},  {"image___", std::nullopt},        {"image___x1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TextureAtlasCreator::frameKey(c.name), c.key) << c.name;
}

TEST_F(WindowAtlasTest, FilingAgainReleasesTheFirstData) {
    auto first = bitmap(4, 4, 0xFF112233);
    // A weak pointer observes the bitmap without keeping it alive.
    std::weak_ptr<platform::display::Bitmap> watch = first;
    TextureLibrary::addData(kWindow, first, "image_x");
    // Drops the test's own reference, so that from here on only the library keeps the bitmap
    // alive.
    first.reset();
    ASSERT_FALSE(watch.expired());
    TextureLibrary::addData(kWindow, bitmap(5, 5, 0xFF445566), "image_x");
    EXPECT_TRUE(watch.expired());
    const auto* data = TextureLibrary::getData(kWindow, "image_x");
    ASSERT_NE(data, nullptr);
    // std::get throws if the stored alternative is not a single bitmap, so this also checks the
    // kind of the data.
    EXPECT_EQ(std::get<BitmapPtr>(*data)->width(), 5);

    TextureLibrary::disposeData(kWindow, "image_x");
    EXPECT_EQ(TextureLibrary::getData(kWindow, "image_x"), nullptr);
}

TEST_F(WindowAtlasTest, BitmapsAreReleasedOnceDrawn) {
    auto picture = bitmap(16, 16, 0xFFFFFFFF);
    std::weak_ptr<platform::display::Bitmap> watch = picture;
    TextureLibrary::initWindow(kWindow, false);
    // Moved in, so the test keeps no strong reference that would hold the bitmap alive.
    TextureLibrary::addData(kWindow, std::move(picture), "image_w");
    FlushResult result;
    TextureLibrary::flush(kWindow, result.onComplete(), result.onError());
    // Checked before any time passes: a synchronous build lets go of the pixels within flush, not
    // when the callback arrives.
    EXPECT_TRUE(watch.expired());
}

TEST_F(WindowAtlasTest, AsynchronousBuildRisesAcrossFramesAndAnswersOnce) {
    // Pictures too large to share a 64-pixel atlas: one atlas each.
    OConfiguration::setMaxTextureSize(64);
    TextureLibrary::initWindow(kWindow, true);
    for (int i = 0; i < 4; ++i) TextureLibrary::addData(kWindow, bitmap(40, 40, 0xFF0000FF), "image_" + std::to_string(i));
    FlushResult result;
    TextureLibrary::flush(kWindow, result.onComplete(), result.onError());
    // An asynchronous flush only schedules the work; no atlas exists until frames run.
    EXPECT_EQ(TextureLibrary::getPercentLoaded(kWindow), 0);
    EXPECT_TRUE(TextureLibrary::getWindowData(kWindow)->textures().empty());

    std::vector<double> progress;
    // The progress is sampled before completion is tested, so the value of the last pass is
    // recorded too.
    runFrames(20, [&] {
        progress.push_back(TextureLibrary::getPercentLoaded(kWindow));
        return result.completed > 0;
    });
    ASSERT_EQ(result.completed, 1);
    EXPECT_EQ(result.failed, 0);
    EXPECT_DOUBLE_EQ(TextureLibrary::getPercentLoaded(kWindow), 1);
    // One atlas per frame: every partial value shows on its own pass.
    std::set<double> distinct(progress.begin(), progress.end());
    // Four atlases give steps of a quarter. Quarters are exact in binary, so looking them up in a
    // set of doubles is reliable here.
    EXPECT_TRUE(distinct.count(0.25) && distinct.count(0.5) && distinct.count(0.75));
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(TextureLibrary::getWindowData(kWindow)->textures().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(TextureLibrary::getTextureInternal(kWindow, "image_" + std::to_string(i)));

    // Runs on after completion to show that later frames do not call back a second time.
    runFrames(5, [] { return false; });
    EXPECT_EQ(result.completed, 1);
}

TEST_F(WindowAtlasTest, BuildingWaitsForAValidContext) {
    // Fetched before the framework goes away, because the new framework further down is built on
    // the same renderer.
    SDL_Renderer* sdl = framework->sdlRenderer();
    framework.reset();
    root.reset();
    TextureLibrary::initWindow(kWindow, false);
    TextureLibrary::addData(kWindow, bitmap(8, 8, 0xFFFF00FF), "image_m");
    FlushResult result;
    TextureLibrary::flush(kWindow, result.onComplete(), result.onError());
    runFrames(5, [] { return false; });
    // Without a framework even a synchronous build is put off: the flush neither completes nor
    // creates textures, and the request stays pending.
    EXPECT_EQ(result.completed, 0);
    EXPECT_TRUE(TextureLibrary::getWindowData(kWindow)->textures().empty());

    // The callback stores the new sprite in root as well as returning it, which replaces the root
    // dropped above.
    framework = std::make_unique<platform::display::Framework>(
        [this] { return root = std::make_shared<platform::display::Sprite>(); }, sdl);
    framework->start();
    // No second flush is made; the pending one resumes by itself once the new framework is
    // running.
    runFrames(5, [&] { return result.completed > 0; });
    EXPECT_EQ(result.completed, 1);
    auto texture = TextureLibrary::getTextureInternal(kWindow, "image_m");
    ASSERT_TRUE(texture && texture->texture);
    EXPECT_EQ(texturePixel(texture->texture, 4, 4), 0xFFFF00FFu);
}

TEST_F(WindowAtlasTest, ADisposedWindowStopsItsPendingBuild) {
    TextureLibrary::initWindow(kWindow, true);
    TextureLibrary::addData(kWindow, bitmap(8, 8, 0xFF00FFFF), "image_c");
    FlushResult result;
    TextureLibrary::flush(kWindow, result.onComplete(), result.onError());
    // Fetched before the window is disposed, so that the creator can still be examined afterwards.
    auto creator = TextureLibrary::getWindowData(kWindow)->creator();
    ASSERT_TRUE(creator);
    EXPECT_TRUE(TextureLibrary::disposeWindowTextures(kWindow));
    EXPECT_TRUE(creator->isDisposed());
    runFrames(10, [] { return false; });
    // Disposing cancels silently: neither callback runs, so a caller must not wait for an answer
    // after it.
    EXPECT_EQ(result.completed, 0);
    EXPECT_EQ(result.failed, 0);
    EXPECT_TRUE(creator->canvasInfo().empty());
}

TEST_F(WindowAtlasTest, AListOfFramesGivesOneAtlasOfFramesSortedByName) {
    std::vector<platform::display::Bitmap> list;
    // Eleven frames are the smallest count at which sorting by plain numbers as text would go
    // wrong, with 10 ahead of 2. The colour factor stays within the lower 24 bits, up to 0xD2D2D2,
    // so the alpha is not disturbed.
    for (int i = 0; i < 11; ++i) list.emplace_back(5 + i, 6, 0xFF000000u | (0x151515u * i));
    std::string id = TextureLibrary::addTexture(list);
    auto entry = TextureLibrary::getTexture(id);
    ASSERT_TRUE(entry && entry->isAtlas());
    auto textures = entry->getTextures();
    ASSERT_EQ(textures.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        EXPECT_DOUBLE_EQ(textures[i]->width(), 5 + i);
        // A list added by id has to end in one texture, unlike window frames, which may be spread
        // over several atlases.
        EXPECT_EQ(textures[i]->base(), entry->texture()->base());
    }
}

TEST(SmoothingTest, NamesAndTheAbstractConstructor) {
    for (const char* name : {"none", "bilinear", "trilinear"}) EXPECT_TRUE(Smoothing::isValid(name)) << name;
    // Names must match exactly, including case: "NONE" is refused although "none" is valid.
    for (const char* name : {"", "linear", "NONE"}) EXPECT_FALSE(Smoothing::isValid(name)) << name;
    // Smoothing cannot be created, even with the default constructor; it is used through its
    // static members.
    EXPECT_THROW(Smoothing(), engine::OError);
}

}  // namespace
