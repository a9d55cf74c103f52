/*
 * Runs single resource builders from small XML snippets and checks what they draw and where they
 * place it: raster sizes, pixels, effect offsets, limits, failures and placement. A snippet
 * becomes a node and then a builder, whose build starts at once and may need harness steps to
 * finish. Its pictures then wait in dataImage until prepare files them with a window, and create
 * makes the display object. The texture size limit, the registered shaders, the raster pool and
 * the window textures are shared by the whole process, so tests that change them have to mind what
 * they leave behind.
 */
#include "fixtures/ResourceHarness.h"

#include <cmath>

#include "engine/core/OConfiguration.h"
#include "engine/description/TreeCache.h"
#include "engine/description/format/NodeDisplay.h"
#include "engine/description/resourse/ResourseDisplay.h"
#include "engine/description/resourse/ResoursePreloader.h"
#include "engine/display/OImage.h"
#include "engine/shader/OShader.h"
#include "engine/shader/OShaderGlow.h"
#include "engine/description/VectorArtCapture.h"
#include "platform/vector/Document.h"
#include "platform/vector/RasterPool.h"

using namespace resman_test;
using engine::description::format::NodeAbstract;
using engine::description::format::NodeDisplay;
using engine::description::resourse::ResourseAbstract;
using engine::description::resourse::ResourseDisplay;

namespace {

const char* kApplication = R"(<application w="640" h="960" imgFolder="graphics"/>)";

// A builder of one <res> element, built at once; with `cached` its node is
// the one read back from the tree cache.
std::shared_ptr<ResourseAbstract> builderOf(const std::string& xml, bool cached = false) {
    pugi::xml_document doc;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    pugi::xml_node res = doc.document_element();
    const std::string type = res.attribute("type").value();
    std::shared_ptr<NodeAbstract> node = OResourseManager::instance().getNodeClass(type)();
    // The XML document is local and gone when this function returns, while the build can go on in
    // later steps. So everything the builder needs has to be in the node after this call.
    node->init(res);
    if (cached) node = engine::description::TreeCache::decodeNode(engine::description::TreeCache::encodeNode(*node));
    auto builder = OResourseManager::getSupportType(type).resourse(node, false, false);
    builder->build();
    return builder;
}

// Steps until the builder is built.
void buildOn(Harness& h, const std::shared_ptr<ResourseAbstract>& b) {
    // Twenty steps at most: a builder that never finishes leads to a failed check in the test
    // instead of an endless loop.
    for (int i = 0; i < 20 && !b->isBuildDone(); ++i) h.step();
}

const platform::display::Bitmap* firstPicture(const ResourseAbstract& b) {
    // Null when nothing was drawn and also once the picture has been moved out of the builder. The
    // pointer leads into the builder's own data, so it must not be kept past a prepare or dispose.
    return b.dataImage && !b.dataImage->empty() ? &b.dataImage->front() : nullptr;
}

// Sets the largest texture side for one test.
class MaxTextureSide {
public:
    // The old limit is read before the new one is set, and the destructor puts it back, also when
    // a fatal assertion leaves the test early.
    explicit MaxTextureSide(double side) : mPrevious(engine::core::OConfiguration::MAX_TEXTURE_SIZE()) {
        engine::core::OConfiguration::setMaxTextureSize(side);
    }
    ~MaxTextureSide() { engine::core::OConfiguration::setMaxTextureSize(mPrevious); }

private:
    double mPrevious;
};

class BuilderRaster : public ::testing::Test {
protected:
    // Scale 2: a stage twice the design.
    Harness h{1280, 1920};
    // Fixed here because the expected sizes of oversized art are worked out from 2048.
    MaxTextureSide side{2048};

    void SetUp() override {
        h.app.write("graphics/art.svg", readFixture("builders/graphics/art.svg"));
        h.app.writePng("graphics/pic.png", 50, 20, 0xFF336699);
        ASSERT_TRUE(h.start(kApplication));
        // The pixel sizes in these tests are worked out for scale 2, so with another scale the
        // test stops here rather than failing on many numbers.
        ASSERT_DOUBLE_EQ(engine::core::OApplication::scale(), 2);
    }
};

}  // namespace

TEST_F(BuilderRaster, RasterSizesFollowTheScaleTheLimitsAndTheBounds) {
    // Sizes worked through: the panel is 300 x 100 units, so 600 x 200 pixels. With mw 100 it is
    // 200 wide and 66.67 high, cut to 66. The wide symbol would be 3000 x 400; held to 2048 wide,
    // its height is 400 x 2048 / 3000, or 273. The blurred one is 40 pixels plus 12 on each side,
    // which makes 64.
    struct Case {
        const char* res;
        int w, h;               // the raster in device pixels
        int nodeW, nodeH;       // the node's size afterwards
        std::uint32_t topLeft;  // straight ARGB of pixel (1, 1)
    } cases[] = {
        {R"(<res type="image" id="a" url="art.svg" mc="panel"/>)", 600, 200, 0, 0, 0xFF3366CC},
        // mw shrinks the raster, keeping its proportions; the node is not changed.
        {R"(<res type="image" id="a" url="art.svg" mc="panel" mw="100"/>)", 200, 66, 0, 0, 0xFF3366CC},
        {R"(<res type="image" id="a" url="art.svg" mc="panel" mh="25"/>)", 150, 50, 0, 0, 0xFF3366CC},
        // Past the largest texture side: the largest size that fits, and the
        // node keeps the design size so that the object shows at full size.
        {R"(<res type="image" id="a" url="art.svg" mc="wide"/>)", 2048, 273, 1500, 200, 0xFFCC6633},
        // A placed symbol is drawn from its painted box.
        {R"(<res type="image" id="a" url="art.svg" mc="moved"/>)", 120, 40, 0, 0, 0xFF22AA44},
        // A picture is drawn at the scale, smoothed.
        {R"(<res type="image" id="a" url="pic.png"/>)", 100, 40, 0, 0, 0xFF336699},
        // The blur's reach (3 x 2 units a side) is part of the raster...
        {R"(<res type="image" id="a" url="art.svg" mc="blurred"/>)", 64, 64, 0, 0, 0},
        // ...but not of a full-screen one.
        {R"(<res type="image" id="a" url="art.svg" mc="blurred" fullScr="1"/>)", 40, 40, 0, 0, 0},
        // The named frame; the bounds are those of the first.
        {R"(<res type="image" id="a" url="art.svg" mc="walk" frame="3"/>)", 80, 80, 0, 0, 0xFF0000FF},
        // Nothing painted: one design unit a side.
        {R"(<res type="image" id="a" url="art.svg" mc="empty"/>)", 2, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto b = builderOf(c.res);
        // Must come before the node is read: the size of an oversized picture is written into the
        // node during the build.
        buildOn(h, b);
        ASSERT_TRUE(b->isBuildDone()) << c.res;
        const auto* bitmap = firstPicture(*b);
        ASSERT_TRUE(bitmap) << c.res << "\n" << h.log.all();
        EXPECT_EQ(bitmap->width(), c.w) << c.res;
        EXPECT_EQ(bitmap->height(), c.h) << c.res;
        auto node = std::dynamic_pointer_cast<NodeDisplay>(b->node());
        EXPECT_EQ(node->w, c.nodeW) << c.res;
        EXPECT_EQ(node->h, c.nodeH) << c.res;
        // A zero in the table means that the pixel is not compared, not that it has to be
        // transparent.
        if (c.topLeft) {
            EXPECT_EQ(bitmap->getPixel(1, 1), c.topLeft) << c.res;
        }
        // An image holds a single picture even when its symbol has many frames, as the walk does.
        EXPECT_EQ(b->dataImage->size(), 1u) << c.res;
    }
}

TEST_F(BuilderRaster, OversizedArtIsCappedWithoutOverflow) {
    // 3e9 units (the painter stops at a few million) overflow int products on the way.
    h.app.write("graphics/huge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
        <g id="square"><rect width="3000000000" height="3000000000" fill="#ff0000"/></g>
        <g id="strip"><rect width="3000000000" height="10" fill="#ff0000"/></g></svg>)");
    auto square = builderOf(R"(<res type="image" id="s" url="huge.svg" mc="square"/>)");
    auto strip = builderOf(R"(<res type="image" id="t" url="huge.svg" mc="strip"/>)");
    h.step();
    ASSERT_TRUE(firstPicture(*square)) << h.log.all();
    EXPECT_EQ(firstPicture(*square)->width(), 2048);
    EXPECT_EQ(firstPicture(*square)->height(), 2048);
    auto node = std::dynamic_pointer_cast<NodeDisplay>(square->node());
    // As with the wide symbol above, the node keeps the design size, still in the millions, while
    // the raster is held to 2048 on each side.
    EXPECT_GT(node->w, 1000000);
    EXPECT_EQ(node->w, node->h);
    // Cut to less than a pixel high: a resource without a size fails.
    EXPECT_TRUE(strip->isBuildDone());
    EXPECT_FALSE(strip->dataImage.has_value());
    EXPECT_TRUE(h.log.contains("не имеет размера")) << h.log.all();
    EXPECT_FALSE(strip->create().has_value());
}

TEST_F(BuilderRaster, ABatchDrawsOnWorkersAndHandsTheDrawingsBackWhenItCloses) {
    using engine::description::VectorArtCapture;
    using engine::description::resourse::FileLoader;
    // With the document registered under its full path, the builders below find it at once and can
    // draw inside builderOf. Without it they would first have to wait for a step.
    VectorArtCapture::addVectorDocument("graphics/art.svg",
                                        platform::vector::Document::load(readFixture("builders/graphics/art.svg")));
    engine::shader::OShader::registerType("testGlow",
                                          std::make_shared<engine::shader::OShaderGlow>(0xFFFF00, 1, 4, 4, 2));
    auto& pool = platform::vector::RasterPool::shared();
    // The pool is shared with other tests, so its size is remembered here and set back at the end.
    const unsigned workers = pool.workers();
    pool.resize(3);
    const char* glowing = R"(<res type="image" id="g" url="art.svg" mc="panel" shader="testGlow"/>)";
    const char* movie = R"(<res type="movie" id="walk" url="art.svg" mc="walk"/>)";
    // The same resources drawn on this thread, one after another.
    auto plainImage = builderOf(glowing), plainMovie = builderOf(movie);
    // No step is taken before this check: outside a batch the drawing is finished when builderOf
    // returns. These two serve as the reference for the pictures drawn by the workers.
    ASSERT_TRUE(firstPicture(*plainImage) && firstPicture(*plainMovie));

    std::shared_ptr<ResourseAbstract> image, walk, gone, nested;
    {
        // While a batch is open, build only queues the drawing. Closing the outermost batch, at
        // the end of this block, hands the pictures to their builders.
        FileLoader::RasterBatch batch;
        image = builderOf(glowing);
        walk = builderOf(movie);
        gone = builderOf(R"(<res type="image" id="x" url="art.svg" mc="icon"/>)");
        {
            FileLoader::RasterBatch inner;
            // The inner batch closes right after this line, yet nested must still be without a
            // picture until the outer one closes.
            nested = builderOf(R"(<res type="image" id="n" url="art.svg" mc="icon"/>)");
        }
        // Nothing is handed back before the outermost batch closes.
        EXPECT_TRUE(image->isRasterPending());
        EXPECT_FALSE(image->dataImage.has_value());
        EXPECT_FALSE(image->isBuildDone());
        EXPECT_FALSE(nested->dataImage.has_value());
        // This builder is disposed of and let go while its drawing may still be under way. Closing
        // the batch has to cope with a drawing whose builder is gone.
        gone->dispose();
        gone.reset();
    }
    EXPECT_FALSE(image->isRasterPending());
    ASSERT_TRUE(image->isBuildDone() && firstPicture(*image));
    EXPECT_LT(image->offsetX, 0) << "the effect ran";
    EXPECT_EQ(image->offsetX, plainImage->offsetX);
    // Compares size first and then each pixel, so drawing on a worker must give exactly the result
    // of drawing on this thread, effect included.
    const auto same = [](const platform::display::Bitmap& a, const platform::display::Bitmap& b) {
        if (a.width() != b.width() || a.height() != b.height()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.getPixel(x, y) != b.getPixel(x, y)) return false;
        return true;
    };
    EXPECT_TRUE(same(*firstPicture(*image), *firstPicture(*plainImage)));
    ASSERT_EQ(walk->dataImage->size(), plainMovie->dataImage->size());
    for (std::size_t f = 0; f < walk->dataImage->size(); ++f)
        EXPECT_TRUE(same((*walk->dataImage)[f], (*plainMovie->dataImage)[f])) << "frame " << f + 1;
    // The drawing queued in the inner batch has arrived too, although its own batch closed long
    // before.
    EXPECT_TRUE(firstPicture(*nested));
    pool.resize(workers);
}

TEST_F(BuilderRaster, AMovieRasterisesEveryFrameAtTheSizeOfTheFirst) {
    auto movie = builderOf(R"(<res type="movie" id="walk" url="art.svg" mc="walk"/>)");
    buildOn(h, movie);
    ASSERT_TRUE(movie->dataImage);
    ASSERT_EQ(movie->dataImage->size(), 12u);
    // The first four frames are told apart by their colour: red, green, blue and yellow. Pixel
    // (40, 40) is the middle of an 80 x 80 frame.
    const std::uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    for (std::size_t f = 0; f < 4; ++f) {
        EXPECT_EQ((*movie->dataImage)[f].width(), 80);
        EXPECT_EQ((*movie->dataImage)[f].getPixel(40, 40), colours[f]) << "frame " << f + 1;
    }
    // A frame of a list is one picture: the frame its node names, also when
    // the node comes from the tree cache.
    for (const bool cached : {false, true}) {
        // The first frame names no number and so must show the walk's first frame, red. The other
        // two name 2 and 3, which are green and blue.
        auto list = builderOf(R"(<res type="movie" id="list"><frame url="art.svg" mc="walk"/>
            <frame url="art.svg" mc="walk" frame="2"/><frame url="art.svg" mc="walk" frame="3"/></res>)",
                              cached);
        buildOn(h, list);
        // A movie made of a frame list is a preloader with one child for each frame, so the
        // pictures are in the children and not in the list's own dataImage.
        auto frames = std::dynamic_pointer_cast<engine::description::resourse::ResoursePreloader>(list);
        ASSERT_TRUE(frames && frames->resourses().size() == 3u) << cached;
        for (std::size_t f = 0; f < 3; ++f) {
            const auto& frame = frames->resourses()[f]->dataImage;
            ASSERT_TRUE(frame) << cached;
            ASSERT_EQ(frame->size(), 1u) << cached;
            EXPECT_EQ(frame->front().getPixel(40, 40), colours[f]) << "cached " << cached << ", frame " << f + 1;
        }
    }

    // The document is back at its first frame for the next resource.
    auto still = builderOf(R"(<res type="image" id="still" url="art.svg" mc="walk"/>)");
    buildOn(h, still);
    EXPECT_EQ(firstPicture(*still)->getPixel(40, 40), 0xFFFF0000u);
}

TEST_F(BuilderRaster, AnEffectMovesThePictureAndTheObjectBack) {
    engine::shader::OShader::registerType("testGlow",
                                          std::make_shared<engine::shader::OShaderGlow>(0xFFFF00, 1, 4, 4, 2));
    auto plain = builderOf(R"(<res type="image" id="p" url="art.svg" mc="panel" x="10" y="20"/>)");
    auto glowing = builderOf(R"(<res type="image" id="g" url="art.svg" mc="panel" x="10" y="20" shader="testGlow"/>)");
    h.step();
    ASSERT_TRUE(firstPicture(*glowing));
    EXPECT_LT(glowing->offsetX, 0);
    EXPECT_LT(glowing->offsetY, 0);
    // The effect adds the same margin on both sides, and the offset is that margin as a negative
    // number. An offset of -8, for example, would make 600 - 2 x -8 = 616 pixels.
    EXPECT_EQ(firstPicture(*glowing)->width(), 600 - 2 * glowing->offsetX);
    EXPECT_EQ(firstPicture(*glowing)->height(), 200 - 2 * glowing->offsetY);
    EXPECT_EQ(plain->offsetX, 0);
    // A shape takes the effect the same way, drawn at the pixels it is shown at.
    auto shape = builderOf(R"(<res type="rect" id="r" w="10" h="10" color="ff0000" shader="testGlow"/>)");
    // The shape has no file to wait for: prepare draws it without a step of the harness. Its 10
    // units are 20 pixels before the effect adds its margin.
    shape->prepare();
    ASSERT_TRUE(firstPicture(*shape));
    EXPECT_LT(shape->offsetX, 0);
    EXPECT_EQ(firstPicture(*shape)->width(), 20 - 2 * shape->offsetX);
    // The middle of the square: past the margin of the effect, then 10 of its 20 pixels in each
    // direction.
    EXPECT_EQ(firstPicture(*shape)->getPixel(-shape->offsetX + 10, -shape->offsetY + 10), 0xFFFF0000u);

    auto image = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(glowing->create());
    auto* o = dynamic_cast<engine::display::OImage*>(image.get());
    ASSERT_TRUE(o);
    // The panel's own pixels stay where the plain one shows them.
    EXPECT_DOUBLE_EQ(o->x(), 20 + glowing->offsetX);
    EXPECT_DOUBLE_EQ(o->y(), 40 + glowing->offsetY);
    EXPECT_DOUBLE_EQ(o->prX(), 10);
    EXPECT_EQ(firstPicture(*glowing)->getPixel(-glowing->offsetX + 1, -glowing->offsetY + 1), 0xFF3366CCu);
}

TEST_F(BuilderRaster, AFiledPictureIsMovedToItsWindowAndStillMakesTheImage) {
    using engine::description::resourse::WindowTextures;
    auto b = builderOf(R"(<res type="image" id="p" url="art.svg" mc="panel" screenName="tests.OWFiled"/>)");
    buildOn(h, b);
    ASSERT_TRUE(firstPicture(*b));
    // The address of the pixels is kept, not a copy, so the checks below can tell a moved picture
    // from a copied one.
    const std::uint8_t* pixels = firstPicture(*b)->data();
    const std::string key = std::dynamic_pointer_cast<ResourseDisplay>(b)->key();
    b->prepare();
    const WindowTextures::Frames* filed = WindowTextures::current().getData("tests.OWFiled", key);
    ASSERT_TRUE(filed && filed->size() == 1u);
    EXPECT_EQ(filed->front().data(), pixels) << "the pixels are held once, by the window";
    // Filing leaves the builder without a picture, but it still counts as built. Code that needs
    // the pixels after prepare has to ask the window's textures for them by key.
    EXPECT_FALSE(firstPicture(*b));
    EXPECT_TRUE(b->isBuildDone());
    // Preparing twice must neither file an empty picture over the first nor move the pixels again.
    b->prepare();
    EXPECT_EQ(WindowTextures::current().getData("tests.OWFiled", key)->front().data(), pixels);

    // With no picture of its own left, the builder makes the image from the filed one, at its full
    // 600 x 200 pixels.
    auto made = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(b->create());
    ASSERT_TRUE(dynamic_cast<engine::display::OImage*>(made.get()));
    EXPECT_DOUBLE_EQ(made->width(), 600);
    EXPECT_DOUBLE_EQ(made->height(), 200);
    b->dispose();
    // The window's textures are held outside this test's harness, so the picture filed here has to
    // be removed by name.
    WindowTextures::current().disposeWindowTextures("tests.OWFiled");
}

TEST_F(BuilderRaster, SymbolsThatAreNotThereFailTheirResource) {
    // Two ways to fail: the file is there but lacks the symbol, or the file itself is missing.
    // Both have to end the build, or whatever waits for these resources would wait forever. Each
    // leaves its own message in the log.
    auto b = builderOf(R"(<res type="image" id="gone" url="art.svg" mc="missing"/>)");
    auto noFile = builderOf(R"(<res type="image" id="nofile" url="none.svg" mc="x"/>)");
    h.step();
    EXPECT_TRUE(b->isBuildDone());
    EXPECT_FALSE(b->dataImage.has_value());
    EXPECT_TRUE(h.log.contains("Символ missing не найден в документе graphics/art.svg")) << h.log.all();
    // Creating from a failed builder gives an empty value and logs a second message, this time
    // with the id of the resource.
    EXPECT_FALSE(b->create().has_value());
    EXPECT_TRUE(h.log.contains("Изображение с id: gone не было создано."));
    EXPECT_TRUE(noFile->isBuildDone());
    EXPECT_TRUE(h.log.contains("Не удалось загрузить изображение: graphics/none.svg")) << h.log.all();
}

TEST_F(BuilderRaster, PlacementInDesignUnits) {
    // A 600 x 200 raster (300 x 100 units) at scale 2.
    const engine::core::ViewPort& vp = engine::core::OApplication::viewPort();
    // Setting w alone changes only the width: 100 units give 200 pixels, and the height stays at
    // 200. Scale then applies to both sides, so w 100 with scale 0.5 gives 100 x 100. The wide
    // symbol shows at 3000 x 400 although its raster is only 2048 wide. In full screen x, y and w
    // are ignored, and the object covers the stage from its top left corner.
    struct Case {
        const char* res;
        double x, y, w, h;  // device pixels
    } cases[] = {
        {R"(<res type="image" id="a" url="art.svg" mc="panel" x="10" y="20"/>)", 20, 40, 600, 200},
        {R"(<res type="image" id="a" url="art.svg" mc="panel" w="100"/>)", 0, 0, 200, 200},
        {R"(<res type="image" id="a" url="art.svg" mc="panel" scale="0.5"/>)", 0, 0, 300, 100},
        {R"(<res type="image" id="a" url="art.svg" mc="panel" w="100" scale="0.5"/>)", 0, 0, 100, 100},
        {R"(<res type="image" id="a" url="art.svg" mc="panel" mw="100"/>)", 0, 0, 200, 66},
        {R"(<res type="image" id="a" url="art.svg" mc="wide"/>)", 0, 0, 3000, 400},
        {R"(<res type="image" id="a" url="art.svg" mc="panel" x="7" y="9" w="50" fullScr="1"/>)",
         -static_cast<double>(vp.globalX()), -static_cast<double>(vp.globalY()), static_cast<double>(vp.stageWidth()),
         static_cast<double>(vp.stageHeight())},
    };
    for (const Case& c : cases) {
        auto b = builderOf(c.res);
        buildOn(h, b);
        auto made = b->create();
        auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&made);
        ASSERT_TRUE(d && *d) << c.res << "\n" << h.log.all();
        EXPECT_DOUBLE_EQ((*d)->x(), c.x) << c.res;
        EXPECT_DOUBLE_EQ((*d)->y(), c.y) << c.res;
        EXPECT_DOUBLE_EQ((*d)->width(), c.w) << c.res;
        EXPECT_DOUBLE_EQ((*d)->height(), c.h) << c.res;
    }
}

TEST(BuilderPlacement, EdgeAnchorsFollowTheLetterbox) {
    // A screen wider than the design: scale 1 with 80 pixels on each side.
    Harness h(800, 960);
    h.app.write("graphics/art.svg", readFixture("builders/graphics/art.svg"));
    ASSERT_TRUE(h.start(kApplication));
    const engine::core::ViewPort& vp = engine::core::OApplication::viewPort();
    ASSERT_EQ(vp.globalX(), 80);
    // Only left and right reach for the edge of the screen: x 0 moves out by 80 to -80, and x 600
    // moves out to 680. With center or no anchor, x is counted from the design area.
    struct Case {
        const char* res;
        double x;
    } cases[] = {
        {R"(<res type="image" id="a" url="art.svg" mc="icon" x="0"/>)", 0},
        {R"(<res type="image" id="a" url="art.svg" mc="icon" x="0" globalX="center"/>)", 0},
        {R"(<res type="image" id="a" url="art.svg" mc="icon" x="0" globalX="left"/>)", -80},
        {R"(<res type="image" id="a" url="art.svg" mc="icon" x="600" globalX="right"/>)", 680},
    };
    for (const Case& c : cases) {
        auto b = builderOf(c.res);
        buildOn(h, b);
        auto made = b->create();
        auto* d = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&made);
        ASSERT_TRUE(d && *d) << c.res;
        EXPECT_DOUBLE_EQ((*d)->x(), c.x) << c.res;
    }
}
