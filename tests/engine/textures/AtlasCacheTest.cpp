/*
 * Writes small atlas caches to disk and checks which folder a window uses and which textures and
 * fonts come out of it. The fixture points the file service at a temporary application folder, and
 * its helpers fill folders named by window and dimension. Each test puts the files in place, scans
 * so that WindowData settles on a folder, and then, where textures are wanted, calls initWindow
 * and flush and runs frames until a callback answers. A refused cache ends in the error callback,
 * after which the same window is built from bitmaps.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AtlasFixture.h"
#include "engine/core/OApplication.h"
#include "engine/core/OFileSystemRuntime.h"
#include "engine/description/format/NodeScreen.h"
#include "engine/textures/AtlasXML.h"
#include "engine/textures/TextureLibrary.h"
#include "engine/textures/WindowCacheInfo.h"
#include "engine/textures/WindowData.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/TextField.h"
#include "platform/vector/RasterPool.h"

namespace {

using engine::core::OApplication;
using engine::core::OConfiguration;
using engine::description::format::NodeScreen;
using engine::textures::AtlasXML;
using engine::textures::TextureLibrary;
using engine::textures::WindowData;
using kestrune::test::AtlasFixture;
using kestrune::test::FlushResult;
using kestrune::test::LogCapture;
using platform::display::Bitmap;

const std::string kWindow = "test.windows.OWCached";

// The runtime file service with its application folder in a fresh temporary folder.
class TempAppFolder : public engine::core::OFileSystemRuntime {
public:
    // Deriving from the runtime service gives access to mFolders. The entry is filled in before
    // init takes over ownership of the object. An empty path reports that no folder could be made,
    // and SetUp asserts on it.
    static std::filesystem::path install() {
        std::string pattern = (std::filesystem::temp_directory_path() / "atlas-cache-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string itself, so from here on pattern
        // holds the real path.
        if (!mkdtemp(pattern.data())) return {};
        engine::core::OFileSystem::reset();
        auto fs = std::make_unique<TempAppFolder>();
        fs->mFolders[DIR_APPLICATION] = pattern;
        engine::core::OFileSystem::init(std::move(fs));
        return pattern;
    }
};

class AtlasCacheTest : public AtlasFixture {
protected:
    void SetUp() override {
        AtlasFixture::SetUp();
        app = TempAppFolder::install();
        ASSERT_FALSE(app.empty());
    }
    // The base fixture is torn down while the file service and the folder still exist; the folder
    // goes last. The stage returns to 640 by 960, or the scale set by one test would reach the
    // next. Passing an error code keeps a failed removal from throwing.
    void TearDown() override {
        AtlasFixture::TearDown();
        OApplication::rescale(640, 960);
        engine::core::OFileSystem::reset();
        std::error_code ec;
        std::filesystem::remove_all(app, ec);
    }

    // The dimension list names the folder suffixes that a scan may consider for the window.
    std::shared_ptr<NodeScreen> screen(std::vector<std::string> dimensions) {
        auto node = std::make_shared<NodeScreen>();
        node->setRoot("");
        node->dimensions = std::move(dimensions);
        return node;
    }
    // An existing folder is accepted, so a test may ask for the same dimension again and add files
    // to it.
    std::filesystem::path folder(const std::string& dimension) {
        auto dir = app / ("textures/" + kWindow + "@" + dimension);
        std::filesystem::create_directories(dir);
        return dir;
    }
    // An existing file is replaced, which lets a case overwrite the default XML. The stream is a
    // temporary, so the bytes are written out and the file closed when the statement ends.
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static void touch(const std::filesystem::path& dir, const std::vector<std::string>& names) {
        for (const auto& n : names) write(dir / n, "");
    }
    // Registers a single window. Tests scan again after changing files, dimensions or stage size,
    // since the choice of folder is made here.
    void scan(const std::vector<std::string>& dimensions) { WindowData::init({{kWindow, screen(dimensions)}}); }

    // One atlas XML of named rectangles.
    static std::string atlasXml(int w, int h, double scale,
                                const std::vector<std::tuple<std::string, int, int, int, int>>& subs) {
        pugi::xml_document doc;
        auto root = AtlasXML::start(doc, AtlasXML::ROOT, w, h, scale);
        for (const auto& [name, x, y, sw, sh] : subs) AtlasXML::addSubTexture(root, name, x, y, sw, sh);
        return AtlasXML::toString(doc);
    }
    static void saveJpeg(const Bitmap& bitmap, const std::filesystem::path& file) {
        // The surface borrows these pixels and does not copy them, so the vector has to outlive
        // it. A row is width * 4 bytes, one byte per channel.
        std::vector<std::uint8_t> rgba = bitmap.toStraightRgba();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), bitmap.width(), bitmap.height(), 32,
                                                            bitmap.width() * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(IMG_SaveJPG(s, file.string().c_str(), 95), 0);
        SDL_FreeSurface(s);
    }

    std::filesystem::path app;
};

TEST_F(AtlasCacheTest, FolderNamesReadAsWindowScaleAndDefinition) {
    // The last @ splits the name, so a@b@3x has the id a@b. A suffix without a number gives scale
    // 1, as does a missing one. The ~hd mark counts even in front of the @, and there it stays
    // part of the id.
    struct Case {
        std::string name, id;
        double scale;
        bool hd;
    } cases[] = {
        {"game.windows.OWMap@2x", "game.windows.OWMap", 2, false},
        {"game.windows.OWMap@1.5x~hd", "game.windows.OWMap", 1.5, true},
        {"a@b@3x", "a@b", 3, false},
        {"plain", "plain", 1, false},
        {"w@x", "w", 1, false},
        {"w~hd@", "w~hd", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowData::getFolderName(c.name), c.id);
        EXPECT_DOUBLE_EQ(WindowData::getFolderScale(c.name), c.scale);
        EXPECT_EQ(WindowData::getFolderIsHD(c.name), c.hd);
    }
}

TEST_F(AtlasCacheTest, TheFolderNearestTheApplicationScaleIsChosen) {
    touch(folder("1x"), {"0.xml", "0.png"});
    touch(folder("2x"), {"0.xml", "0.png"});
    touch(folder("2x~hd"), {"0.xml", "0.png"});
    // The application scale is the stage width over 640. The 2x folder, lying above it, scores
    // half its distance: at 1.5 that is 0.5 / 2 = 0.25 and beats 1x, at 1.3 it is 0.7 / 2 = 0.35
    // and loses to 0.3. The listing order does not decide a tie, as the two middle cases show.
    struct Case {
        int stageWidth;
        std::vector<std::string> dims;
        double maxTexture;
        double scale;
        bool hd;
    } cases[] = {
        {960, {"1x", "2x"}, 4096, 2, false},           // 1.5: 0.25 against 0.5
        {832, {"1x", "2x"}, 4096, 1, false},           // 1.3: 0.3 against 0.35
        {1280, {"1x", "2x~hd", "2x"}, 4096, 2, true},  // a tie goes to the high-definition set
        {1280, {"1x", "2x", "2x~hd"}, 4096, 2, true},
        {1280, {"1x", "2x~hd", "2x"}, 2048, 2, false},  // skipped below 4096
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stageWidth);
        // The height keeps the 2:3 shape of 640 by 960. Scale and texture limit are both set
        // before the scan because the scan depends on them.
        OApplication::rescale(c.stageWidth, c.stageWidth * 3 / 2);
        OConfiguration::setMaxTextureSize(c.maxTexture);
        scan(c.dims);
        auto entry = WindowData::cacheEntry(kWindow);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->id(), kWindow);
        EXPECT_DOUBLE_EQ(entry->scale(), c.scale);
        EXPECT_EQ(entry->isHd(), c.hd);
    }
}

TEST_F(AtlasCacheTest, FoldersCountOnlyWhenComplete) {
    // Atlas numbers start at 0 and run without a gap, so 0, 1, 3 fails. Each XML needs an image: a
    // PNG, an ATF, or a JPEG with a PNG as its mask. JPEG and plain PNG atlases do not mix in one
    // folder. Names are case-sensitive, an extra file such as 0.PNG does no harm, and a font atlas
    // alone is enough.
    struct Case {
        std::vector<std::string> files;
        bool valid;
    } cases[] = {
        {{"0.xml", "0.png", "1.xml", "1.png"}, true},
        {{"0.xml", "0.png", "1.xml", "1.png", "3.xml", "3.png"}, false},
        {{"0.xml", "0.jpg", "0.png"}, true},
        {{"0.xml", "0.png", "1.xml", "1.jpg", "1.png"}, false},
        {{"0.XML", "0.PNG"}, false},
        {{"0.xml", "0.png", "0.PNG"}, true},
        {{"atlas.xml", "0.xml", "0.atf"}, true},
        {{"f.xml", "f.png"}, true},
        {{"0.xml"}, false},
        {{"0.png"}, false},
        {{}, false},
    };
    LogCapture log;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.files));
        // A new dimension per case, 1x, 2x and so on, gives each one an empty folder, so files of
        // earlier cases cannot complete a set.
        const std::string dim = std::to_string(++n) + "x";
        touch(folder(dim), c.files);
        log.lines.clear();
        scan({dim});
        EXPECT_EQ(WindowData::isWindowCached(kWindow), c.valid);
        // The warning has to appear exactly when the folder is refused, which is why the log is
        // emptied before each scan.
        EXPECT_EQ(log.contains("[" + kWindow + "] Кэш испорчен или неполон и не будет использоваться."), !c.valid);
    }
    // This is the first case's folder, still holding its complete set. The XML with a name that is
    // not a number is reported, yet the window stays cached, as the printed list confirms.
    touch(folder("1x"), {"atlas.xml", "0.xml", "0.png"});
    log.lines.clear();
    scan({"1x"});
    EXPECT_TRUE(log.contains("[WindowCacheInfo] Имя XML файла должно быть в виде числа."));

    log.lines.clear();
    WindowData::print();
    EXPECT_TRUE(log.contains(" Список окон, использующих кэш:"));
    EXPECT_TRUE(log.contains(" " + kWindow + "@1x"));
    // After this the window is no longer listed, and print falls back to its line for an empty
    // list.
    WindowData::clearWindowCache(kWindow);
    EXPECT_FALSE(WindowData::isWindowCached(kWindow));
    log.lines.clear();
    WindowData::print();
    EXPECT_TRUE(log.contains("   отсутствует"));
}

TEST_F(AtlasCacheTest, ACachedWindowBuildsFromItsFolderAtTheFolderScale) {
    // Drawn at scale 2, shown at scale 1: half size in units.
    Bitmap picture(64, 32, 0);
    picture.fillRect(0, 0, 20, 10, 0xFFFF0000);
    picture.fillRect(30, 0, 16, 16, 0xFF0000FF);
    auto dir = folder("2x");
    ASSERT_TRUE(picture.savePng((dir / "0.png").string()));
    // The rectangles are in pixels of the picture: 20 by 10 at scale 2 gives a texture of 10 by 5
    // units, and 16 by 16 gives 8 by 8.
    write(dir / "0.xml", atlasXml(64, 32, 2, {{"image_red", 0, 0, 20, 10}, {"image_blue", 30, 0, 16, 16}}));
    // 1x is offered too but has no folder, so 2x is taken although it is further from the scale
    // shown.
    scan({"1x", "2x"});
    ASSERT_TRUE(WindowData::isWindowCached(kWindow));

    // No bitmap is added to the window, so whatever flush delivers was read from the folder.
    TextureLibrary::initWindow(kWindow, false);
    FlushResult result;
    TextureLibrary::flush(kWindow, result.onComplete(), result.onError());
    advance(1);
    ASSERT_EQ(result.completed, 1);
    auto red = TextureLibrary::getTextureInternal(kWindow, "image_red");
    ASSERT_TRUE(red && red->texture);
    EXPECT_DOUBLE_EQ(red->texture->width(), 10);
    EXPECT_DOUBLE_EQ(red->texture->height(), 5);
    // The point (9, 4) is the last one inside 10 by 5, and (7, 7) below is the last inside 8 by 8;
    // a region with a wrong size or offset would miss the colour.
    EXPECT_EQ(texturePixel(red->texture, 9, 4), 0xFFFF0000u);
    auto blue = TextureLibrary::getTextureInternal(kWindow, "image_blue");
    ASSERT_TRUE(blue && blue->texture);
    EXPECT_EQ(texturePixel(blue->texture, 7, 7), 0xFF0000FFu);
}

TEST_F(AtlasCacheTest, AnAsynchronousWindowDecodesItsCacheOnTheWorkersWhileFramesGoOn) {
    auto& pool = platform::vector::RasterPool::shared();
    // Without workers there is no thread to hold busy, and the waiting jobs below would have
    // nowhere to run.
    if (pool.workers() == 0) GTEST_SKIP() << "no raster workers";
    Bitmap picture(32, 32, 0);
    picture.fillRect(0, 0, 16, 16, 0xFFFF0000);
    auto dir = folder("1x");
    ASSERT_TRUE(picture.savePng((dir / "0.png").string()));
    write(dir / "0.xml", atlasXml(32, 32, 1, {{"image_red", 0, 0, 16, 16}}));
    scan({"1x"});
    ASSERT_TRUE(WindowData::isWindowCached(kWindow));

    // Every worker held busy: the decoding waits for them, the frames do not.
    std::promise<void> release;
    // Each job copies the shared future, so a single set_value lets them all go.
    std::shared_future<void> released = release.get_future().share();
    std::vector<std::future<int>> busy;
    // One blocked job per worker fills the pool, and the decoding has to queue behind them.
    for (unsigned i = 0; i < pool.workers(); ++i)
        busy.push_back(pool.run<int>([released] {
            released.wait();
            return 0;
        }));
    TextureLibrary::initWindow(kWindow, true);
    FlushResult result;
    TextureLibrary::flush(kWindow, result.onComplete(), result.onError());
    // The workers are released only after these frames. If flush or a frame waited for the
    // decoding, the test would hang here; instead the frames pass and neither callback has run.
    runFrames(3, [] { return false; });
    EXPECT_EQ(result.completed + result.failed, 0);

    release.set_value();
    for (auto& b : busy) b.wait();
    // Decoding finishes at a moment not tied to a frame, so up to 20 frames are allowed and the
    // loop stops at the first answer.
    runFrames(20, [&] { return result.completed + result.failed > 0; });
    ASSERT_EQ(result.completed, 1);
    EXPECT_EQ(result.failed, 0);
    auto red = TextureLibrary::getTextureInternal(kWindow, "image_red");
    ASSERT_TRUE(red && red->texture);
    EXPECT_EQ(texturePixel(red->texture, 8, 8), 0xFFFF0000u);
}

TEST_F(AtlasCacheTest, AJpegTakesItsAlphaFromTheMask) {
    auto dir = folder("1x");
    saveJpeg(Bitmap(16, 16, 0xFF00FF00), dir / "0.jpg");
    // JPEG has no alpha channel, so a PNG of the same number supplies it: the left 8 columns are
    // opaque and the rest transparent.
    Bitmap mask(16, 16, 0);
    mask.fillRect(0, 0, 8, 16, 0xFFFFFFFF);
    ASSERT_TRUE(mask.savePng((dir / "0.png").string()));
    write(dir / "0.xml", atlasXml(16, 16, 1, {{"image_half", 0, 0, 16, 16}}));
    scan({"1x"});
    ASSERT_TRUE(WindowData::isWindowCached(kWindow));

    TextureLibrary::initWindow(kWindow, false);
    FlushResult result;
    TextureLibrary::flush(kWindow, result.onComplete(), result.onError());
    advance(1);
    ASSERT_EQ(result.completed, 1);
    auto half = TextureLibrary::getTextureInternal(kWindow, "image_half");
    ASSERT_TRUE(half && half->texture);
    // The pixel reads as ARGB, with alpha in the top byte, then red, green and blue. JPEG loses
    // precision, so green and red are checked against limits and not for equality. Columns 3 and
    // 12 lie well away from the mask's edge at 8.
    std::uint32_t left = texturePixel(half->texture, 3, 8);
    EXPECT_EQ(left >> 24, 0xFFu);
    EXPECT_GT((left >> 8) & 0xFF, 0xF0u);
    EXPECT_LT((left >> 16) & 0xFF, 0x10u);
    // The stage behind is opaque black: a transparent half shows it.
    EXPECT_EQ(texturePixel(half->texture, 12, 8) & 0xFFFFFF, 0u);
}

TEST_F(AtlasCacheTest, RefusedOrBrokenCacheFilesTakeTheErrorPathAndTheWindowRebuildsFromSources) {
    struct Case {
        const char* name;
        bool async;
        std::map<std::string, std::string> files;
        std::string logged;
    } cases[] = {
        {"atf", false, {{"0.atf", "ATF\x02\x00"}}, "сжатую текстуру: 0.atf"},
        {"atf async", true, {{"0.atf", "ATF\x02\x00"}}, "сжатую текстуру: 0.atf"},
        {"broken png", false, {{"0.png", "not a png"}}, "Не удалось загрузить кэш в формате PNG."},
        {"broken png async", true, {{"0.png", "not a png"}}, "Не удалось загрузить кэш в формате PNG."},
        {"xml that does not parse", false, {{"0.png", ""}, {"0.xml", "<TextureAtlas"}},
         "[" + kWindow + "] Не удалось распарсить атлас-xml."},
        {"image smaller than its xml", false, {{"0.png", "8x8"}}, "Размер изображения не совпадает с атлас-xml: 0.png"},
        {"mask of another size", false, {{"0.jpg", "jpg"}, {"0.png", "8x8"}},
         "Размер маски не совпадает с размером текстуры: 0.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A leftover image of the previous case, such as 0.jpg, would change how this folder is
        // read.
        std::filesystem::remove_all(app / "textures");
        auto dir = folder("1x");
        // A sound XML for a 16 by 16 image goes in first; a case that brings its own 0.xml
        // overwrites it in the loop below.
        write(dir / "0.xml", atlasXml(16, 16, 1, {{"image_p", 0, 0, 8, 8}}));
        for (const auto& [name, bytes] : c.files) write(dir / name, bytes);
        if (c.files.count("0.png") && c.files.at("0.png").empty()) {
            ASSERT_TRUE(Bitmap(16, 16, 0xFFFFFFFF).savePng((dir / "0.png").string()));
        }
        if (c.files.count("0.png") && c.files.at("0.png") == "8x8")
            ASSERT_TRUE(Bitmap(8, 8, 0xFFFFFFFF).savePng((dir / "0.png").string()));
        if (c.files.count("0.jpg")) saveJpeg(Bitmap(16, 16, 0xFF00FF00), dir / "0.jpg");
        scan({"1x"});
        // The scan accepts the folder even though a file in it is broken: the contents come to
        // light only when flush loads them.
        ASSERT_TRUE(WindowData::isWindowCached(kWindow));

        LogCapture log;
        TextureLibrary::initWindow(kWindow, c.async);
        FlushResult cached;
        TextureLibrary::flush(kWindow, cached.onComplete(), cached.onError());
        runFrames(10, [&] { return cached.completed + cached.failed > 0; });
        // Extra frames after the answer would expose a second callback; the counts must still be
        // one failure and no completion.
        runFrames(3, [] { return false; });
        EXPECT_EQ(cached.failed, 1);
        EXPECT_EQ(cached.completed, 0);
        EXPECT_TRUE(log.contains(c.logged));

        // What the window base does on that answer.
        TextureLibrary::clearWindowCache(kWindow);
        EXPECT_TRUE(TextureLibrary::disposeWindowTextures(kWindow));
        TextureLibrary::initWindow(kWindow, c.async);
        // Yellow occurs in none of the cache images, so finding it at the end proves that the
        // texture came from this bitmap.
        TextureLibrary::addData(kWindow, bitmap(8, 8, 0xFFFFFF00), "image_p");
        FlushResult rebuilt;
        TextureLibrary::flush(kWindow, rebuilt.onComplete(), rebuilt.onError());
        runFrames(10, [&] { return rebuilt.completed + rebuilt.failed > 0; });
        EXPECT_EQ(rebuilt.completed, 1);
        EXPECT_EQ(rebuilt.failed, 0);
        auto texture = TextureLibrary::getTextureInternal(kWindow, "image_p");
        ASSERT_TRUE(texture && texture->texture);
        EXPECT_EQ(texturePixel(texture->texture, 4, 4), 0xFFFFFF00u);
        // The cases share one window name, so its textures are released before the next round.
        TextureLibrary::disposeWindowTextures(kWindow);
    }
}

TEST_F(AtlasCacheTest, ACachedFontAtlasRegistersExactlyTheFacesOfItsXml) {
    auto dir = folder("1x");
    Bitmap glyphs(32, 16, 0);
    // Two glyph boxes, 6 by 9 at x 0 and 7 by 9 at x 10, one for each face described in the XML.
    glyphs.fillRect(0, 0, 6, 9, 0xFFFFFFFF);
    glyphs.fillRect(10, 0, 7, 9, 0xFFFFFFFF);
    ASSERT_TRUE(glyphs.savePng((dir / "f.png").string()));
    // One XML carries two faces over one picture. The image is found by the XML's own name, f.png:
    // neither atlas.png nor texture.png, which the XML mentions, exists in the folder.
    write(dir / "f.xml", R"(<font imagePath="atlas.png" width="32" height="16" scale="1">
  <font><info face="cachedA" size="12" ignoreColor="false"/><common lineHeight="14"/>
    <pages><page id="0" file="texture.png"/></pages>
    <chars><char page="0" id="65" x="0" y="0" width="6" height="9" xadvance="7" xoffset="0" yoffset="0"/></chars></font>
  <font><info face="cachedB" size="20" ignoreColor="true"/><common lineHeight="22"/>
    <pages><page id="0" file="texture.png"/></pages>
    <chars><char page="0" id="66" x="10" y="0" width="7" height="9" xadvance="9" xoffset="-1" yoffset="2"/>
      <char page="0" id="67" x="30" y="10" width="9" height="9" xadvance="9" xoffset="0" yoffset="0"/></chars></font>
</font>)");
    scan({"1x"});
    ASSERT_TRUE(WindowData::isWindowCached(kWindow));

    TextureLibrary::initWindow(kWindow, false);
    FlushResult result;
    TextureLibrary::flush(kWindow, result.onComplete(), result.onError());
    advance(1);
    ASSERT_EQ(result.completed, 1);
    auto a = platform::display::TextField::getBitmapFont("cachedA");
    auto b = platform::display::TextField::getBitmapFont("cachedB");
    ASSERT_TRUE(a && b);
    EXPECT_DOUBLE_EQ(a->size(), 12);
    EXPECT_DOUBLE_EQ(b->lineHeight(), 22);
    ASSERT_TRUE(a->getChar(65) && b->getChar(66));
    // Glyphs of both faces are regions of the same base texture, so the picture is loaded once;
    // fontTextures further down accordingly holds one entry.
    EXPECT_EQ(a->getChar(65)->texture->base(), b->getChar(66)->texture->base());
    EXPECT_DOUBLE_EQ(b->getChar(66)->xOffset, -1);
    EXPECT_DOUBLE_EQ(b->getChar(66)->xAdvance, 9);
    // A glyph outside the atlas is left out.
    EXPECT_EQ(b->getChar(67), nullptr);
    EXPECT_EQ(TextureLibrary::getWindowData(kWindow)->fontTextures().size(), 1u);

    // Faces are looked up by name outside the window, so disposing of the window has to unregister
    // them as well; otherwise they would outlive the texture their glyphs use.
    TextureLibrary::disposeWindowTextures(kWindow);
    EXPECT_FALSE(platform::display::TextField::getBitmapFont("cachedA"));
    EXPECT_FALSE(platform::display::TextField::getBitmapFont("cachedB"));
}

}  // namespace
