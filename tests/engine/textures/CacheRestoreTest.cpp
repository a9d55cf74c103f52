// Windows built from a real description: the snapshot writes their atlases,
// the atlas cache reads them back, and a lost context brings every kind of
// atlas back as it was.
#include "../description/fixtures/ResourceHarness.h"
#include "../description/fixtures/TestWindows.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <span>

#include "engine/description/SupportType.h"
#include "engine/description/TreeCache.h"
#include "engine/description/format/NodeBitmapFont.h"
#include "engine/description/resourse/ResourseBitmapFont.h"
#include "engine/core/OConfiguration.h"
#include "engine/develop/Developer.h"
#include "engine/errors/OError.h"
#include "engine/textures/AtlasFileWriter.h"
#include "engine/textures/LibraryWindowTextures.h"
#include "engine/textures/RestoreTextureHelper.h"
#include "engine/textures/StandaloneTexture.h"
#include "engine/textures/TextureLibrary.h"
#include "engine/textures/WindowData.h"
#include "platform/bones/TextureAtlas.h"
#include "platform/display/Framework.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "support/TestEnvironment.h"

namespace {

using engine::develop::Developer;
using engine::develop::SnapshotSettings;
using engine::textures::RestoreTextureHelper;
using engine::textures::TextureLibrary;
using engine::textures::WindowData;
using platform::display::Bitmap;
using platform::display::Framework;
using platform::display::Texture;
using resman_test::Harness;
using resman_test::OWOpen;

// These ids address the windows in the resource tree and also begin the names of their atlas
// folders, so kSync at scale 1 is written to textures/cached.OWSync@1x.
const std::string kSync = "cached.OWSync";
const std::string kAsync = "cached.OWAsync";

std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(kestrune::test::sourceDir()) / "engine/textures/fixtures/cached" / name;
}

// A file that cannot be opened gives an empty string, not an error, so a missing fixture shows up
// only at the caller's next check.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The application, storage and cache folders of one harness.
class CacheFileSystem : public engine::core::OFileSystemRuntime {
public:
    // Needs a harness that already exists, since its temporary folders become the application and
    // storage roots. It has to run before anything reads through the file system.
    static void install(const std::filesystem::path& app, const std::filesystem::path& storage,
                        const std::filesystem::path& cache) {
        // The file system is global state, so the one installed for an earlier harness is dropped
        // before the new one goes in.
        engine::core::OFileSystem::reset();
        auto fs = std::make_unique<CacheFileSystem>();
        fs->mFolders[DIR_APPLICATION] = app;
        fs->mFolders[DIR_STORAGE] = storage;
        fs->mFolders[DIR_CACHE] = cache;
        engine::core::OFileSystem::init(std::move(fs));
    }
};

// A texture drawn alone, over black and over white: together they tell colour and alpha.
struct Shot {
    // With channel value 200 and alpha 128, a pixel shows about 100 over black and about 227 over
    // white. The gap of 127 is 255 minus the alpha, so a change in either colour or alpha alters
    // at least one of the two pictures.
    Bitmap overBlack, overWhite;
};

// Largest difference of one channel between two shots, and the mean one.
int maxDifference(const Shot& a, const Shot& b, double* mean = nullptr) {
    // Shots of different size return 1048576, far above the largest channel difference of 255, so
    // no tolerance can accept them. The mean is not written on this path and keeps the caller's
    // value.
    if (a.overBlack.width() != b.overBlack.width() || a.overBlack.height() != b.overBlack.height()) return 1 << 20;
    int worst = 0;
    double sum = 0;
    std::size_t count = 0;
    // The loop walks the bitmaps of the first shot and uses the address to pick the matching
    // bitmap of the second, so black is compared with black and white with white.
    for (const auto* pair : {&a.overBlack, &a.overWhite}) {
        const Bitmap& other = pair == &a.overBlack ? b.overBlack : b.overWhite;
        for (int y = 0; y < pair->height(); ++y)
            for (int x = 0; x < pair->width(); ++x) {
                const std::uint32_t p = pair->getPixel(x, y), q = other.getPixel(x, y);
                // All four bytes of a pixel count alike, alpha included: 0x80 against 0x7E in one
                // byte is a difference of 2.
                for (int shift : {0, 8, 16, 24}) {
                    const int d = std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
                    worst = std::max(worst, d);
                    sum += d;
                    ++count;
                }
            }
    }
    // The mean is taken over channels, not pixels, and over both backgrounds: two 48x32 shots give
    // 2 * 48 * 32 * 4 = 12288 samples. Bitmaps without pixels give 0 instead of a division by
    // zero.
    if (mean) *mean = count ? sum / count : 0;
    return worst;
}

// Gives each test a started harness with its own application, storage and cache folders, and
// helpers that build a window, picture its atlases, ship a snapshot as a cache and lose the
// context. Tests compare the pictures taken before and after such a step.
class CacheRestoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<Harness>(640, 960);
        // The harness must exist first because its folders are passed here, and the files below
        // must be in place before start parses the description that uses them.
        CacheFileSystem::install(h->app.path(), h->storage.path(), cache.path());
        std::filesystem::create_directories(h->app.path() / "graphics");
        std::filesystem::copy_file(fixture("graphics/art.svg"), h->app.path() / "graphics/art.svg");
        // The top byte is alpha, so this picture is translucent (0xC0) and the comparisons also
        // cover blended pixels.
        h->app.writePng("graphics/photo.png", 48, 32, 0xC07A4A23);
        // The engine boot registers the font type; the manager does not.
        engine::description::OResourseManager::registerType(
            engine::description::SupportType::of<engine::description::format::NodeBitmapFont,
                                                 engine::description::resourse::ResourseBitmapFont>("bitmap_font",
                                                                                                    ""));
        engine::description::resourse::WindowTextures::install(&textures);
        ASSERT_TRUE(h->start(readFile(fixture("global/res.xml")))) << h->log.all();
        ASSERT_TRUE(Framework::current());
    }

    // The developer flags, the lost context switch and the window data are static and outlive the
    // fixture, so they are put back here. Otherwise the next test would start in snapshot mode or
    // with restore hooks on.
    void TearDown() override {
        Developer::saveTreeToDisc = false;
        Developer::saveTexturesToDisc = false;
        Developer::snapshotSettings = Developer::SS_DEFAULT;
        Framework::setHandleLostContext(false);
        WindowData::init({});
        h.reset();
    }

    // A window that fails to build is reported but still returned, so the caller runs on and its
    // own checks fail too.
    std::shared_ptr<OWOpen> build(const std::string& id) {
        auto window = h->create<OWOpen>(id);
        EXPECT_TRUE(h->build(window, 1000)) << id << "\n" << h->log.all();
        return window;
    }

    // The window object is disposed first and the manager then lets go of the id, which allows the
    // next case of a loop to build the same id again.
    void close(const std::shared_ptr<OWOpen>& window, const std::string& id) {
        window->dispose();
        h->manager().disposeWindow(id, true);
    }

    // Every atlas of the window, pictures first, then the font atlas.
    static std::vector<std::shared_ptr<Texture>> atlases(const std::string& id) {
        std::vector<std::shared_ptr<Texture>> list;
        // A window without data gives an empty list, which lets snapshot() poll this method while
        // the atlases are still being made.
        auto data = TextureLibrary::getWindowData(id);
        if (!data) return list;
        // The order is fixed, so index i names the same atlas in lists taken before and after a
        // rebuild or a lost context.
        for (const auto& atlas : data->textures()) list.push_back(atlas->texture());
        for (const auto& atlas : data->fontTextures()) list.push_back(atlas->texture());
        return list;
    }

    // Draws one texture by itself on the shared stage and captures it twice, changing only the
    // background colour. The stage keeps the new size afterwards, and each call sets its own.
    Shot shot(const std::shared_ptr<Texture>& texture) {
        platform::display::Stage& stage = Framework::current()->stage();
        stage.removeChildren();
        // The stage takes the native pixel size of the texture, with at least 1 on each side, so
        // that even an empty texture leaves something to capture.
        stage.setStageSize(std::max(1, int(texture->nativeWidth())), std::max(1, int(texture->nativeHeight())));
        auto image = std::make_shared<platform::display::Image>(texture);
        // The image is enlarged by the texture's scale to fill a stage measured in native pixels,
        // so that the capture is not a reduced picture that could hide differences.
        image->setScaleX(texture->scale());
        image->setScaleY(texture->scale());
        stage.addChild(image);
        Shot s;
        stage.setColor(0x000000);
        s.overBlack = stage.capture();
        stage.setColor(0xFFFFFF);
        s.overWhite = stage.capture();
        stage.removeChildren();
        return s;
    }

    std::vector<Shot> shots(const std::string& id) {
        std::vector<Shot> list;
        for (const auto& texture : atlases(id)) list.push_back(shot(texture));
        return list;
    }

    // Writes the window's atlases with the snapshot and ships them in the application folder.
    std::vector<Shot> snapshot(const std::string& id, const std::string& type) {
        // Scale 1 without HD is what makes the folder end in @1x, the name the tests look for.
        Developer::snapshotSettings = SnapshotSettings(1, false, false, true, type);
        // Must be set before the window is created, because this flag is what turns the build into
        // a snapshot.
        Developer::saveTexturesToDisc = true;
        // Snapshot windows never run init: wait for their atlases instead.
        auto window = h->create<OWOpen>(id);
        // Two atlases are awaited, one of pictures and one of glyphs. After 1000 steps the loop
        // ends anyway, and the caller sees the shortage in the size of the returned list.
        for (int i = 0; i < 1000 && atlases(id).size() < 2; ++i) h->step();
        h->step(10);
        EXPECT_FALSE(window->inited());
        // The pictures are taken while the window is open, since closing it gives up the atlases
        // they are drawn from.
        auto drawn = shots(id);
        close(window, id);
        // With the flag still on, the next build would be another snapshot instead of a read of
        // the cache.
        Developer::saveTexturesToDisc = false;
        // The snapshot writes to the cache folder while windows look for ready atlases in the
        // application folder, so the files are carried over as a release would ship them.
        std::filesystem::copy(cache.path() / "textures", h->app.path() / "textures",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // The known cached windows are looked up anew here. Without this call isWindowCached would
        // not see the folder that was just copied.
        WindowData::init();
        return drawn;
    }

    // Hands the reset event straight to the framework instead of queueing it, so the loss has been
    // handled when this returns. The renderer itself stays intact.
    void loseContext() {
        SDL_Event event{};
        event.type = SDL_RENDER_DEVICE_RESET;
        EXPECT_TRUE(Framework::current()->handleEvent(event));
    }

    // Members are destroyed in reverse order: the harness goes first, then the texture library
    // installed by address, then the cache folder they work with.
    resman_test::TempDir cache;
    engine::textures::LibraryWindowTextures textures;
    std::unique_ptr<Harness> h;
};

// Draws the atlases during the snapshot, builds the window again from the written files and
// compares the two sets, for lossless PNG and for JPEG with a mask.
TEST_F(CacheRestoreTest, SnapshotFilesReadBackAsTheSameAtlases) {
    struct Case {
        std::string type;
        std::vector<std::string> files;
        // The largest difference allowed in one channel. JPEG may be off by 64 at single pixels,
        // yet the mean limit of 2 still rejects a picture that is wrong over a wide area.
        int tolerance;
        double meanTolerance;
    } cases[] = {
        {SnapshotSettings::TYPE_PNG, {"0.png", "0.xml", "f.png", "f.xml"}, 0, 0},
        // The colour goes through JPEG, which rings at hard edges; the alpha mask is exact.
        {SnapshotSettings::TYPE_JPG_PLUS_MASK, {"0.jpg", "0.png", "0.xml", "f.jpg", "f.png", "f.xml"}, 64, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Both folders are emptied for each case. A 0.png belongs to both formats, so one left by
        // the PNG case would satisfy the file check of the JPEG case.
        std::filesystem::remove_all(h->app.path() / "textures");
        std::filesystem::remove_all(cache.path() / "textures");
        const auto drawn = snapshot(kSync, c.type);
        ASSERT_GE(drawn.size(), 2u);
        const auto folder = cache.path() / ("textures/" + kSync + "@1x");
        for (const auto& file : c.files) EXPECT_TRUE(std::filesystem::exists(folder / file)) << file;
        ASSERT_TRUE(WindowData::isWindowCached(kSync));

        // Clearing the log makes the message checked below belong to this build. That message
        // shows the cache was used, which equal pixels alone would not, as packing from the
        // sources gives them too.
        h->log.lines.clear();
        auto window = build(kSync);
        EXPECT_TRUE(h->log.contains("[" + kSync + "] Найден атлас: 0.")) << h->log.all();
        const auto loaded = shots(kSync);
        ASSERT_EQ(loaded.size(), drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            // The mean stays 0 when the sizes differ, so it is the check of the largest difference
            // that catches that case.
            double mean = 0;
            EXPECT_LE(maxDifference(drawn[i], loaded[i], &mean), c.tolerance) << i;
            EXPECT_LE(mean, c.meanTolerance) << i;
        }

        // Every sub-texture of the written XML is there, at its place.
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_string(readFile(folder / "0.xml").c_str()));
        int subs = 0;
        for (pugi::xml_node sub : xml.document_element().children("SubTexture")) {
            const std::string name = sub.attribute("name").value();
            ++subs;
            // The file 0.xml describes the first picture atlas, hence front().
            auto atlas = TextureLibrary::getWindowData(kSync)->textures().front();
            auto texture = atlas->getTexture(name);
            ASSERT_TRUE(texture) << name;
            // At scale 1 design units and pixels coincide, so the region can be compared with the
            // numbers in the XML without conversion.
            EXPECT_DOUBLE_EQ(texture->region().x, sub.attribute("x").as_double()) << name;
            EXPECT_DOUBLE_EQ(texture->region().width, sub.attribute("width").as_double()) << name;
        }
        // Without a minimum, an XML with no sub-textures would skip the loop above and pass.
        EXPECT_GE(subs, 5);
        // The font is looked up by name to show that the glyph atlas was registered as a usable
        // font and not merely loaded as a picture.
        ASSERT_TRUE(platform::display::TextField::getBitmapFont("cachedDigits"));
        close(window, kSync);
    }
}

TEST_F(CacheRestoreTest, ALostContextBringsEveryAtlasBackPixelIdentical) {
    // Has to be on before any window is built, because textures created while it is off get no
    // restore hook.
    Framework::setHandleLostContext(true);
    struct Case {
        std::string name, window, cacheType;
        // True for windows packed from their sources, which must report that they are restoring
        // right after the loss. For windows read from a cache this moment is not checked, only the
        // end result.
        bool proxy;
    } cases[] = {
        {"packed, synchronous", kSync, "", true},
        {"packed, asynchronous", kAsync, "", true},
        {"cached png", kSync, SnapshotSettings::TYPE_PNG, false},
        {"cached jpg and mask", kSync, SnapshotSettings::TYPE_JPG_PLUS_MASK, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(h->app.path() / "textures");
        // Run after the folder is removed, so that the cache of an earlier case is forgotten and a
        // packed case really packs.
        WindowData::init();
        if (!c.cacheType.empty()) snapshot(c.window, c.cacheType);
        // Guards the case itself: a packed case that found a cache, or the reverse, would test the
        // wrong restore path.
        ASSERT_EQ(WindowData::isWindowCached(c.window), !c.cacheType.empty());
        auto window = build(c.window);
        const auto before = shots(c.window);
        ASSERT_FALSE(before.empty());
        for (const auto& texture : atlases(c.window)) EXPECT_TRUE(texture->base()->hasRestore());

        loseContext();
        if (c.proxy) EXPECT_TRUE(RestoreTextureHelper::isRestoring(c.window));
        // Rebuilding from the sources takes several frames. After 20 steps the helper must be
        // finished and its proxy gone.
        h->step(20);
        EXPECT_FALSE(RestoreTextureHelper::isRestoring(c.window));
        EXPECT_FALSE(TextureLibrary::getProxy(c.window));
        const auto after = shots(c.window);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_FALSE(atlases(c.window)[i]->base()->contentLost()) << i;
            // Zero holds even for JPEG, since both pictures come from decoding the same file. The
            // loss of quality lies between the snapshot and the first load, not here.
            EXPECT_EQ(maxDifference(before[i], after[i]), 0) << i;
        }
        // A second loss takes the same course.
        loseContext();
        // The repeat shows that a restore leaves the hook in place for the next loss.
        h->step(20);
        const auto again = shots(c.window);
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(maxDifference(before[i], again[i]), 0) << i;
        close(window, c.window);
    }
}

TEST_F(CacheRestoreTest, ADamagedCacheFallsBackToItsSourcesOnceAndAnotherFailureStopsTheWindow) {
    const auto drawn = snapshot(kSync, SnapshotSettings::TYPE_PNG);
    // Truncates the shipped 0.png to nine bytes that are no image. The XML beside it stays whole,
    // so the window still counts as cached until the picture is decoded.
    std::ofstream(h->app.path() / ("textures/" + kSync + "@1x/0.png"), std::ios::binary) << "not a png";
    h->log.lines.clear();
    auto window = build(kSync);
    EXPECT_TRUE(h->log.contains("Не удалось загрузить кэш в формате PNG.")) << h->log.all();
    EXPECT_TRUE(h->log.contains("[" + kSync + "] Попытка построить окно без возможности использования кэша текстур."));
    // After the failure the window must stay marked as not cached, or each later build would
    // stumble over the same file.
    EXPECT_FALSE(WindowData::isWindowCached(kSync));
    const auto rebuilt = shots(kSync);
    ASSERT_EQ(rebuilt.size(), drawn.size());
    // PNG keeps every pixel and the same sources pack the same way, so the rebuilt atlases equal
    // the ones drawn during the snapshot.
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(maxDifference(drawn[i], rebuilt[i]), 0) << i;
    close(window, kSync);

    // Glyphs that fit no atlas fail with or without the cache: one rebuild, then the window gives up.
    engine::core::OConfiguration::setMaxTextureSize(16);
    h->log.lines.clear();
    auto failing = h->create<OWOpen>(kSync);
    // Stepped by hand because build() expects success.
    h->step(300);
    EXPECT_FALSE(failing->inited());
    EXPECT_TRUE(failing->failed());
    // Counts log lines that contain the text, so a line holding it twice counts once.
    const auto count = [&](const std::string& text) {
        return std::count_if(h->log.lines.begin(), h->log.lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    // Two failures and one retry message: the first attempt fails, the single rebuild fails, and
    // no third attempt follows.
    EXPECT_EQ(count("[" + kSync + "] Не удалось построить окно."), 2) << h->log.all();
    EXPECT_EQ(count("Попытка построить окно без возможности использования кэша текстур."), 1);
    // The limit is static, so a NaN takes the place of the 16 before other tests run.
    engine::core::OConfiguration::setMaxTextureSize(std::numeric_limits<double>::quiet_NaN());
    failing->dispose();
}

TEST_F(CacheRestoreTest, TheWindowsSnapshotWritesOneFolderPerScreenInTurn) {
    struct Case {
        SnapshotSettings settings;
        // Listed in sorted order, OWAsync before OWSync. The second case names one window in its
        // settings, so just that one may be written.
        std::vector<std::string> folders;
    } cases[] = {
        {SnapshotSettings(2, true, false, true), {kAsync + "@2x~hd", kSync + "@2x~hd"}},
        {SnapshotSettings(1.5, false, true, true, "png", {kAsync}), {kAsync + "@1.5x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folders.front());
        // A folder from an imaginary earlier run. The exact comparison of folder names below holds
        // only if the run removes it.
        std::filesystem::create_directories(cache.path() / "textures/stale@1x");
        Developer::snapshotSettings = c.settings;
        Developer::saveTexturesToDisc = true;
        // The application takes its scale from the snapshot settings here, so they must be set
        // first: 2 in the first case, 1.5 in the second.
        engine::core::OApplication::rescale(640, 960);
        EXPECT_DOUBLE_EQ(engine::core::OApplication::scale(), c.settings.scale);
        h->log.lines.clear();
        Developer::checkSnapshots();
        // The windows get their frame callback by hand after each step. Entries can be null, and
        // the limit of 2000 turns a run that hangs into a failed assertion.
        for (int i = 0; i < 2000 && !Developer::isSnapshotDone(); ++i) {
            h->step();
            for (const auto& w : Developer::snapshotWindows())
                if (w) w->onInternalEnterFrame();
        }
        ASSERT_TRUE(Developer::isSnapshotDone()) << h->log.all();
        EXPECT_TRUE(h->log.contains("Texture Snapshots Ready: " + (cache.path() / "textures").string()));
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(cache.path() / "textures"))
            written.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before the comparison.
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, c.folders);
        for (const auto& folder : c.folders) {
            EXPECT_TRUE(std::filesystem::exists(cache.path() / "textures" / folder / "0.png")) << folder;
            EXPECT_TRUE(std::filesystem::exists(cache.path() / "textures" / folder / "0.xml")) << folder;
        }
        // No window of the run is left, and none ran its game code.
        for (const auto& w : Developer::snapshotWindows()) EXPECT_FALSE(w);
        Developer::saveTexturesToDisc = false;
    }
}

TEST_F(CacheRestoreTest, BothSnapshotsWriteTheTreeFirstAndItReadsBackAsTheDescription) {
    Developer::saveTreeToDisc = true;
    Developer::saveTexturesToDisc = true;
    Developer::snapshotSettings = SnapshotSettings(1, false, false, true, "png", {kAsync});
    h->log.lines.clear();
    Developer::checkSnapshots();
    for (int i = 0; i < 2000 && !Developer::isSnapshotDone(); ++i) {
        h->step();
        for (const auto& w : Developer::snapshotWindows())
            if (w) w->onInternalEnterFrame();
    }
    const auto tree = std::find_if(h->log.lines.begin(), h->log.lines.end(), [](const std::string& l) {
        return l.find("Tree Snapshots Ready: ") != std::string::npos;
    });
    const auto textures = std::find_if(h->log.lines.begin(), h->log.lines.end(), [](const std::string& l) {
        return l.find("Texture Snapshots Ready: ") != std::string::npos;
    });
    // Asserted, not expected, because the iterator is dereferenced further down.
    ASSERT_NE(tree, h->log.lines.end()) << h->log.all();
    ASSERT_NE(textures, h->log.lines.end());
    // Both iterators point into the same log, so the smaller one is the message written earlier.
    EXPECT_LT(tree, textures);
    EXPECT_NE(tree->find((cache.path() / "global/res.dat").string()), std::string::npos) << *tree;

    const std::string bytes = readFile(cache.path() / "global/res.dat");
    const std::string xml = readFile(fixture("global/res.xml"));
    engine::description::ResourseTree read;
    // The reader gets the source value computed from the very XML the harness was started with,
    // along with the written bytes. Finding both windows shows that the tree is whole, although
    // the texture run was limited to one of them.
    engine::description::TreeCache::read(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        engine::description::TreeCache::sourceOf(std::span(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size())),
        read);
    EXPECT_TRUE(read.get(kSync));
    EXPECT_TRUE(read.get(kAsync));
}

// Covers textures added to the library directly, which belong to no window: without lost context
// handling they carry no hook, with it they come back unchanged.
TEST_F(CacheRestoreTest, StandAloneTexturesComeBackAndNoHookExistsWithoutLostContextHandling) {
    // A translucent ground with an opaque square, so that lost alpha or a shifted picture would
    // show.
    Bitmap picture(30, 20, 0x80E8553D);
    picture.fillRect(5, 5, 10, 10, 0xFF4FB443);
    // The frames differ in size as well as colour, so two frames restored in each other's place
    // cannot compare equal.
    std::vector<Bitmap> frames{Bitmap(12, 12, 0xFF1B6FA8), Bitmap(14, 10, 0x40FFC83D)};

    Framework::setHandleLostContext(false);
    const std::string plainId = TextureLibrary::addTexture(picture);
    EXPECT_FALSE(TextureLibrary::getTexture(plainId)->texture()->base()->hasRestore());
    TextureLibrary::disposeTexture(plainId);

    Framework::setHandleLostContext(true);
    const std::string single = TextureLibrary::addTexture(picture);
    const std::string list = TextureLibrary::addTexture(frames);
    // The two frames come first and the single picture last, three textures in all.
    std::vector<std::shared_ptr<Texture>> textures = TextureLibrary::getTexture(list)->getTextures();
    textures.push_back(TextureLibrary::getTexture(single)->texture());
    ASSERT_EQ(textures.size(), 3u);
    std::vector<Shot> before;
    for (const auto& t : textures) before.push_back(shot(t));

    loseContext();
    // There is no step between the loss and this comparison: such textures must be back without
    // waiting for further frames.
    for (std::size_t i = 0; i < textures.size(); ++i) EXPECT_EQ(maxDifference(before[i], shot(textures[i])), 0) << i;
    TextureLibrary::disposeTexture(single);
    TextureLibrary::disposeTexture(list);
}

TEST(SnapshotSettingsTest, ValuesFolderNamesAndTheRequestRules) {
    // The last three rows hold the fallbacks: a scale of 0, NaN or -3 becomes 1, and the unknown
    // type "jpg" becomes "png". A whole scale is printed without decimals, as in @2x.
    struct Case {
        SnapshotSettings settings;
        std::string folder;
        std::string type;
    } cases[] = {
        {SnapshotSettings(1), "textures/w@1x", "png"},
        {SnapshotSettings(1.5, true), "textures/w@1.5x~hd", "png"},
        {SnapshotSettings(2, true, false, false, "jpg+mask"), "textures/w@2x~hd", "jpg+mask"},
        {SnapshotSettings(0, false, false, false, "jpg"), "textures/w@1x", "png"},
        {SnapshotSettings(std::numeric_limits<double>::quiet_NaN()), "textures/w@1x", "png"},
        {SnapshotSettings(-3), "textures/w@1x", "png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.settings.folderOf("w"), c.folder);
        EXPECT_EQ(c.settings.type, c.type);
    }
    EXPECT_TRUE(Developer::SS_DEFAULT.mixing);
    EXPECT_TRUE(Developer::SS_SQUARE_HD.square && Developer::SS_SQUARE_HD.hd);
    EXPECT_DOUBLE_EQ(Developer::SS_DEFAULT_HD.scale, 2);

    const bool wasEnabled = Developer::enabled;
    Developer::enabled = false;
    // The failure line is reached only when the call does not throw, so a missing exception is
    // reported too.
    try {
        Developer::treeSnapshot();
        ADD_FAILURE();
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "Для запуска treeSnapshot включите режим разработчика: ODeveloper.enabled = true;");
    }
    try {
        Developer::windowsSnapshot();
        ADD_FAILURE();
    } catch (const engine::OError& e) {
        EXPECT_STREQ(e.what(), "Для запуска windowsSnapshot включите режим разработчика: ODeveloper.enabled = true;");
    }
    Developer::enabled = true;
    // Two requests in a row: the later one replaces the settings of the first, so the folder reads
    // 1.5 with HD and not 3.
    Developer::windowsSnapshot(SnapshotSettings(3));
    Developer::windowsSnapshot(SnapshotSettings(1.5, true));
    EXPECT_TRUE(Developer::saveTexturesToDisc);
    EXPECT_EQ(Developer::snapshotSettings.folderOf("w"), "textures/w@1.5x~hd");
    // This test has no fixture to tidy up after it, so the static state is put back by hand.
    Developer::saveTexturesToDisc = false;
    Developer::snapshotSettings = Developer::SS_DEFAULT;
    Developer::enabled = wasEnabled;
}

TEST(AtlasFileWriterTest, MixingTurnsOnlyFullyTransparentBlackGrey) {
    // One pixel for each kind: transparent black, half transparent colour and opaque black. Mixing
    // may touch only the first.
    Bitmap atlas(3, 1, 0);
    atlas.setPixel(1, 0, 0x80102030);
    atlas.setPixel(2, 0, 0xFF000000);
    for (bool mixing : {false, true}) {
        auto png = engine::textures::AtlasFileWriter::encodePng(atlas, mixing);
        ASSERT_TRUE(png);
        // The last argument makes SDL_image close the memory stream. The stream only points into
        // png, which therefore has to live through the decoding.
        SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(png->data(), int(png->size())), 1);
        ASSERT_TRUE(raw);
        // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, so pixel n starts
        // at byte 4 * n.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_TRUE(s);
        const auto* p = static_cast<const std::uint8_t*>(s->pixels);
        const std::uint8_t grey = mixing ? 127 : 0;
        EXPECT_EQ(std::vector<std::uint8_t>(p, p + 4), (std::vector<std::uint8_t>{grey, grey, grey, 0}));
        // Byte 7 is the alpha of the second pixel. Its colour is not compared.
        EXPECT_EQ(p[7], 0x80);
        EXPECT_EQ(std::vector<std::uint8_t>(p + 8, p + 12), (std::vector<std::uint8_t>{0, 0, 0, 255}));
        SDL_FreeSurface(s);
    }
}

}  // namespace

namespace {

TEST(AtlasFileWriterTest, OnlyPlainNamesBecomeCacheFolders) {
    using engine::textures::AtlasFileWriter;
    for (const char* good : {"game.windows.OWMap", "2x~hd", "1.5x", "f", "0"})
        EXPECT_TRUE(AtlasFileWriter::isFolderPart(good)) << good;
    // The last name is built with an explicit length of 3, because a plain literal would end at
    // the zero byte and become the valid name "a". Single dots are accepted above, two in a row
    // are not.
    for (const std::string& bad : std::vector<std::string>{"", "a/b", "a\\b", "..", "x..y", std::string("a\0b", 3)})
        EXPECT_FALSE(AtlasFileWriter::isFolderPart(bad)) << bad;
    pugi::xml_document xml;
    // The window name is checked by write as well, which answers false for a path that leads
    // upwards.
    EXPECT_FALSE(AtlasFileWriter::write("../escape", "0", Bitmap(2, 2, 0xFF000000), xml, Developer::SS_DEFAULT));
}

}  // namespace

namespace {

TEST(WindowsSnapshot, APictureOverTheAtlasSideStopsTheRunUnlessTheSetIsHighDefinition) {
    // 1100 design units wide: 2200 pixels at scale 2, over 2048 and under 4096.
    const struct {
        bool hd;
        bool stops;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hd ? "hd" : "plain");
        // Declared before the harness so that they outlive it, as in the fixture above.
        resman_test::TempDir cache;
        engine::textures::LibraryWindowTextures textures;
        Harness h(640, 960);
        CacheFileSystem::install(h.app.path(), h.storage.path(), cache.path());
        h.app.writePng("graphics/wide.png", 1100, 40, 0xFF1B6FA8);
        engine::description::resourse::WindowTextures::install(&textures);
        ASSERT_TRUE(h.start(R"(<application w="640" h="960" imgFolder="graphics">
              <screen name="big.OWWide" async="0"><res type="image" id="wide" url="wide.png"/></screen>
            </application>)")) << h.log.all();
        Developer::snapshotSettings = SnapshotSettings(2, c.hd, false, true);
        Developer::saveTexturesToDisc = true;
        engine::core::OApplication::rescale(640, 960);
        h.log.lines.clear();
        Developer::checkSnapshots();
        for (int i = 0; i < 2000 && !Developer::isSnapshotDone(); ++i) {
            h.step();
            for (const auto& w : Developer::snapshotWindows())
                if (w) w->onInternalEnterFrame();
        }
        // The run also counts as done when it was stopped by an error, so both cases pass here and
        // are told apart below.
        ASSERT_TRUE(Developer::isSnapshotDone()) << h.log.all();
        const auto xml = cache.path() / (std::string("textures/big.OWWide@2x") + (c.hd ? "~hd" : "")) / "0.xml";
        if (c.stops) {
            const std::string message =
                "Изображение image_wide.png не влезло в максимальный размер текстур. Возможно следует его уменьшить "
                "либо создавать атласы в режиме HD.";
            EXPECT_EQ(Developer::snapshotError(), message);
            EXPECT_TRUE(h.log.contains(message)) << h.log.all();
            // A stopped run must not announce success, and it must leave no XML that could be
            // taken for a finished atlas.
            EXPECT_FALSE(h.log.contains("Texture Snapshots Ready"));
            EXPECT_FALSE(std::filesystem::exists(xml));
        } else {
            EXPECT_EQ(Developer::snapshotError(), "");
            // Written at its full size, never shrunk.
            EXPECT_NE(readFile(xml).find(R"(width="2200" height="80")"), std::string::npos) << readFile(xml);
        }
        Developer::saveTexturesToDisc = false;
        Developer::snapshotSettings = Developer::SS_DEFAULT;
        WindowData::init({});
    }
}

}  // namespace
