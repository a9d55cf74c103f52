/*
 * Checks how VectorArtCapture collects, loads and hands out vector documents, and how resource
 * builders use them or fetch their own, from disk or over HTTP. Start-up runs a capture over the
 * description, while CaptureRun starts one by hand from a list of records. The capture, the
 * embedded table and the resource manager are shared by the whole process, so a harness is started
 * first and CaptureRun disposes the earlier capture. Sources are told apart by the colour of a
 * one-square document, read back with storedColour() or from a builder's bitmap. Files arrive on a
 * later step(), and remote replies need real time as well.
 */
#include "fixtures/ResourceHarness.h"
#include "fixtures/builders/LoopbackHost.h"

#include <chrono>
#include <thread>

#include "engine/description/AssetsPackWriter.h"
#include "engine/description/VectorArtCapture.h"
#include "engine/description/resourse/ResourseAbstract.h"
#include "platform/vector/Document.h"

using namespace resman_test;
using engine::description::VectorArtCapture;
using engine::description::format::NodeAbstract;
using engine::description::resourse::FileLoader;
using engine::description::resourse::ResourseAbstract;

namespace {

// A document whose symbol "which" is a square of one colour.
std::string square(const std::string& colour) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><g id="which"><rect width="10" height="10" fill=")" +
           colour + R"("/></g></svg>)";
}

// The colour of the stored document's square, or 0 when none is stored.
std::uint32_t storedColour(const std::string& url) {
    auto document = VectorArtCapture::getVectorDocument(url);
    // Zero cannot be confused with a stored square, because the squares are opaque and carry 0xFF
    // in the alpha byte.
    if (!document) return 0;
    // At scale 1 the 10 x 10 view box gives ten pixels a side, so (5, 5) is well inside the
    // square. The symbol is used unchecked, so the document must contain "which".
    return document->symbol("which")->rasterize(1).bitmap.getPixel(5, 5);
}

// Takes the registered route: the type attribute selects the node class, the node reads the
// element, and the same type selects the builder. build() has been called on return, but a
// resource that needs a file is not done until a later step.
std::shared_ptr<ResourseAbstract> builderOf(const std::string& xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    pugi::xml_node res = doc.document_element();
    const std::string type = res.attribute("type").value();
    std::shared_ptr<NodeAbstract> node = OResourseManager::instance().getNodeClass(type)();
    node->init(res);
    auto builder = OResourseManager::getSupportType(type).resourse(node, false, false);
    builder->build();
    return builder;
}

void embed(const std::string& path, const std::string& text) {
    OResourseManager::Embedded e;
    e.bytes = std::make_shared<const platform::amf::ByteArray>(text.begin(), text.end());
    OResourseManager::editEmbedData(path, e);
}

// Starts a capture of the records by hand; the callback notes whether the
// capture counted as complete while it ran.
struct CaptureRun {
    explicit CaptureRun(const std::vector<VectorArtCapture::Record>& records) {
        VectorArtCapture& capture = VectorArtCapture::instance();
        // The instance is shared and still holds the documents of start-up or of an earlier run;
        // without this they would mix with the new records.
        capture.dispose();
        for (const auto& r : records) capture.addUrl(r);
        // The callback captures this, so the object has to stay in place and alive until the
        // capture completes, which for a remote document is well after the constructor returns.
        capture.start([this] {
            ++calls;
            completeInCallback = VectorArtCapture::instance().isComplete();
        });
    }
    int calls = 0;
    // Starts as true so that the later check for false passes only if the callback really ran and
    // saw an incomplete capture.
    bool completeInCallback = true;
};

}  // namespace

TEST(BuilderCapture, TheDescriptionsDocumentsAreLoadedOnceAtStartUp) {
    Harness h;
    h.app.write("graphics/art.svg", square("#ff0000"));
    ASSERT_TRUE(h.start(R"(<application w="640" h="960" imgFolder="graphics">
        <screen name="tests.OWFirst" root="app:/">
            <res type="image" id="a" url="art.svg" mc="which"/>
            <res type="button" id="b"><up url="art.svg" mc="which"/></res>
            <res type="image" id="c" url="photo.png"/>
        </screen>
        <screen name="tests.OWSecond" root="app:/other/">
            <res type="image" id="d" url="art.svg" mc="which"/>
        </screen>
    </application>)"));
    VectorArtCapture& capture = VectorArtCapture::instance();
    EXPECT_TRUE(capture.isComplete());
    EXPECT_FALSE(capture.isLoading());
    const auto& urls = capture.urls();
    // Three nodes on two screens name art.svg, and with the image folder in front they all become
    // graphics/art.svg, which is listed once.
    EXPECT_EQ(std::count(urls.begin(), urls.end(), "graphics/art.svg"), 1);
    EXPECT_EQ(urls.front(), "graphics/art.svg");
    // With the root of the first node that named it.
    EXPECT_EQ(storedColour("graphics/art.svg"), 0xFFFF0000u);
    // The engine's own documents come from the embedded table, used once.
    EXPECT_TRUE(VectorArtCapture::getVectorDocument("graphics/moregames.svg"));
    EXPECT_EQ(OResourseManager::getEmbedData("graphics/moregames.svg"), nullptr);

    // Resources draw the stored document: the file is not read again.
    h.app.write("graphics/art.svg", square("#0000ff"));
    auto image = builderOf(R"(<res type="image" id="a" url="art.svg" mc="which" screenName="tests.OWFirst"/>)");
    ASSERT_TRUE(image->isBuildDone()) << "a stored document is drawn within the call";
    EXPECT_EQ(image->dataImage->front().getPixel(5, 5), 0xFFFF0000u);

    // Clears what start-up logged, so that the lines found below come from print().
    h.log.clear();
    VectorArtCapture::print();
    EXPECT_TRUE(h.log.contains("Подготовленные векторные документы:"));
    EXPECT_TRUE(h.log.contains("   graphics/art.svg"));
}

TEST(BuilderCapture, DocumentsNamedWithoutTheirExtensionArePreloaded) {
    Harness h;
    h.app.write("graphics/art.svg", square("#ff0000"));
    // The file is a PNG saved without an extension, which the capture can tell from a document
    // only by looking beyond the name.
    h.app.writePng("graphics/photo", 4, 4);
    ASSERT_TRUE(h.start(R"(<application w="640" h="960" imgFolder="graphics">
        <screen name="tests.OWFirst" root="app:/">
            <res type="image" id="a" url="art" mc="which"/>
            <res type="image" id="p" url="photo"/>
        </screen>
    </application>)"));
    EXPECT_EQ(storedColour("graphics/art"), 0xFFFF0000u);
    // A picture named without an extension is no document, and no fault.
    EXPECT_EQ(VectorArtCapture::getVectorDocument("graphics/photo"), nullptr);
    EXPECT_FALSE(h.log.contains("graphics/photo")) << h.log.all();

    // Resources of any priority draw the stored document: the file is not read again.
    h.app.write("graphics/art.svg", square("#0000ff"));
    for (const char* priority : {"embed", "external"}) {
        auto image = builderOf(std::string(R"(<res type="image" id="a" url="art" mc="which" screenName="tests.OWFirst" priority=")") +
                               priority + R"("/>)");
        ASSERT_TRUE(image->isBuildDone()) << priority;
        ASSERT_TRUE(image->dataImage) << priority;
        EXPECT_EQ(image->dataImage->front().getPixel(5, 5), 0xFFFF0000u) << priority;
    }
    auto photo = builderOf(R"(<res type="image" id="p" url="photo" screenName="tests.OWFirst"/>)");
    // The picture is not in the store, so it is loaded as a file and needs a few steps, unlike the
    // documents above that were done within the call.
    for (int i = 0; i < 5 && !photo->isBuildDone(); ++i) h.step();
    ASSERT_TRUE(photo->dataImage);
    EXPECT_EQ(photo->dataImage->front().width(), 4);
}

TEST(BuilderCapture, EachDocumentComesFromTheFirstPlaceThatHasIt) {
    Harness h;
    TempDir packed;
    // The colour tells the source: red is embedded, green is in the pack, blue is a file in the
    // application folder and yellow is a file under the other root. all.svg exists in the first
    // three, packed.svg in the last two of those.
    packed.write("graphics/all.svg", square("#00ff00"));
    packed.write("graphics/packed.svg", square("#00ff00"));
    std::string error;
    // The pack has to be in the application folder before start(), which opens the set.
    ASSERT_TRUE(
        engine::description::AssetsPackWriter::writeFolder(packed.path(), h.app.path() / "assets0.dat", 1, error))
        << error;
    for (const char* name : {"graphics/all.svg", "graphics/packed.svg", "graphics/loose.svg", "graphics/plain.svg"})
        h.app.write(name, square("#0000ff"));
    h.app.write("other/graphics/loose.svg", square("#ffff00"));
    h.app.write("graphics/text.svg", "not a document");
    ASSERT_TRUE(h.start(R"(<application w="640" h="960"/>)"));
    embed("graphics/all.svg", square("#ff0000"));

    // Drops the progress counted during start-up, so the value checked at the end comes from this
    // run.
    engine::core::OLoaderInfo::reset();
    CaptureRun run({{"graphics/all.svg", "app:/"},
                    {"graphics/packed.svg", "app:/"},
                    {"graphics/loose.svg", "app:/"},
                    {"graphics/loose.svg", "app:/other/"},
                    {"graphics/plain", "app:/"},
                    {"graphics/missing.svg", "app:/"},
                    {"graphics/text.svg", "app:/"}});
    VectorArtCapture& capture = VectorArtCapture::instance();
    // All the sources are local, so the capture has finished by the time the constructor returns
    // and no step is needed.
    EXPECT_EQ(run.calls, 1);
    EXPECT_FALSE(run.completeInCallback) << "the callback runs before the capture counts as complete";
    EXPECT_TRUE(capture.isComplete());
    // Seven records give six entries, because loose.svg is given twice and the second root is
    // ignored.
    EXPECT_EQ(capture.urls().size(), 6u);

    EXPECT_EQ(storedColour("graphics/all.svg"), 0xFFFF0000u) << "embedded before packs and files";
    EXPECT_EQ(OResourseManager::getEmbedData("graphics/all.svg"), nullptr) << "the embedded copy is used once";
    EXPECT_EQ(storedColour("graphics/packed.svg"), 0xFF00FF00u) << "packs before files";
    EXPECT_EQ(storedColour("graphics/loose.svg"), 0xFF0000FFu) << "from the root that named it first";
    // A source without an extension names its .svg file.
    EXPECT_EQ(storedColour("graphics/plain"), 0xFF0000FFu);
    EXPECT_FALSE(VectorArtCapture::getVectorDocument("graphics/missing.svg"));
    EXPECT_TRUE(h.log.contains("Векторный документ не загружен: graphics/missing.svg")) << h.log.all();
    EXPECT_FALSE(VectorArtCapture::getVectorDocument("graphics/text.svg"));
    EXPECT_TRUE(h.log.contains("Поддерживаются только векторные документы: graphics/text.svg")) << h.log.all();
    EXPECT_FALSE(VectorArtCapture::getVectorDocument("graphics/never.svg"));
    // Every document, loaded or not, ticked the start-up progress.
    EXPECT_NEAR(engine::core::OLoaderInfo::percentLoaded(), engine::core::OLoaderInfo::ENGINE_WEIGHT, 1e-9);

    // An empty list completes at once.
    CaptureRun empty({});
    // The constructor disposed the earlier capture, so both checks are about the empty list: the
    // callback still runs exactly once.
    EXPECT_EQ(empty.calls, 1);
    EXPECT_TRUE(capture.isComplete());
}

TEST(BuilderCapture, AResourceLoadsADocumentTheCaptureDoesNotHoldForItselfOnly) {
    Harness h;
    h.app.write("graphics/own.svg", square("#ff0000"));
    h.app.write("graphics/bare.svg", square("#00ff00"));
    ASSERT_TRUE(h.start(R"(<application w="640" h="960" imgFolder="graphics"/>)"));
    auto first = builderOf(R"(<res type="image" id="a" url="own.svg" mc="which"/>)");
    // Neither document was in the description, so the capture holds neither; this one is also
    // named without its extension and is found as bare.svg.
    auto bare = builderOf(R"(<res type="image" id="b" url="bare" mc="which"/>)");
    EXPECT_FALSE(first->isBuildDone()) << "a file arrives one tick later";
    h.step();
    ASSERT_TRUE(first->dataImage);
    EXPECT_EQ(first->dataImage->front().getPixel(1, 1), 0xFFFF0000u);
    // The builder's load does not stay in the shared store, which is why the second resource below
    // sees the new blue file instead of the old red one.
    EXPECT_FALSE(VectorArtCapture::getVectorDocument("graphics/own.svg")) << "released once drawn";
    ASSERT_TRUE(bare->dataImage) << h.log.all();
    EXPECT_EQ(bare->dataImage->front().getPixel(1, 1), 0xFF00FF00u);
    // The next resource loads it again, from the file as it is now.
    h.app.write("graphics/own.svg", square("#0000ff"));
    auto second = builderOf(R"(<res type="image" id="a" url="own.svg" mc="which"/>)");
    h.step();
    ASSERT_TRUE(second->dataImage);
    EXPECT_EQ(second->dataImage->front().getPixel(1, 1), 0xFF0000FFu);
}

namespace {

// Steps the clock, waiting a little for the server each time, until `done`.
template <class Done>
bool waitFor(Harness& h, Done done) {
    // The sleep gives the server real time to answer, and the step lets the harness pick the
    // answer up. The limit of 2000 rounds, at least two seconds, ends a wait that would not
    // finish.
    for (int i = 0; i < 2000 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        h.step();
    }
    // Asks once more, so that a condition met by the very last step still counts.
    return done();
}

}  // namespace

TEST(BuilderRemote, OnlySecureOrLoopbackAddressesAreFetchedWithinTheSizeCap) {
    EXPECT_TRUE(FileLoader::isFetchable("https://pictures.example/a.png"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(FileLoader::isFetchable("HTTPS://pictures.example/a.png"));
    EXPECT_TRUE(FileLoader::isFetchable("http://127.0.0.1:8080/a.png"));
    EXPECT_TRUE(FileLoader::isFetchable("http://localhost/a.png"));
    EXPECT_FALSE(FileLoader::isFetchable("http://pictures.example/a.png"));
    EXPECT_FALSE(FileLoader::isFetchable("http://127.0.0.1.example/a.png"));
    EXPECT_FALSE(FileLoader::isFetchable("http://user@127.0.0.1/a.png"));
    EXPECT_FALSE(FileLoader::isFetchable("ftp://127.0.0.1/a.png"));

    Harness h;
    builders_test::LoopbackHost host;
    {
        TempDir png;
        png.writePng("p.png", 30, 10, 0xFF123456);
        std::ifstream in(png.path() / "p.png", std::ios::binary);
        // The stream iterators copy the file byte for byte, so the host keeps its own copy and the
        // temporary folder can go at the end of the block.
        host.set("/pic.png", {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
    host.set("/art.svg", square("#ff00ff"));
    // One byte over the limit, the smallest body that has to be refused.
    host.set("/huge.png", std::string(FileLoader::REMOTE_LIMIT + 1, 'x'));
    host.set("/gone.png", "", 404);
    ASSERT_TRUE(h.start(R"(<application w="640" h="960" imgFolder="graphics"/>)"));
    h.log.clear();
    auto picture = builderOf(R"(<res type="image" id="p" url=")" + host.url("/pic.png") + R"("/>)");
    auto huge = builderOf(R"(<res type="image" id="h" url=")" + host.url("/huge.png") + R"("/>)");
    auto gone = builderOf(R"(<res type="image" id="g" url=")" + host.url("/gone.png") + R"("/>)");
    auto refused = builderOf(R"(<res type="image" id="r" url="http://pictures.example/a.png"/>)");
    EXPECT_TRUE(refused->isBuildDone()) << "refused at once";
    EXPECT_FALSE(picture->isBuildDone()) << "the transfer never blocks the call";
    // The refused builder is left out of the wait, as it was already done when build() returned.
    ASSERT_TRUE(waitFor(h, [&] { return picture->isBuildDone() && huge->isBuildDone() && gone->isBuildDone(); }));
    ASSERT_TRUE(picture->dataImage) << h.log.all();
    EXPECT_EQ(picture->dataImage->front().width(), 30);
    EXPECT_EQ(picture->dataImage->front().getPixel(2, 2), 0xFF123456u);
    // A transfer that is too large, answered with 404 or refused still finishes its builder; the
    // missing bitmap is the sign of failure.
    EXPECT_FALSE(huge->dataImage.has_value());
    EXPECT_FALSE(gone->dataImage.has_value());
    EXPECT_FALSE(refused->dataImage.has_value());
    EXPECT_TRUE(h.log.contains("Не удалось загрузить изображение: http://pictures.example/a.png")) << h.log.all();
    // The three are pic.png, huge.png and gone.png, each asked for once; the refused address
    // caused no request.
    EXPECT_EQ(host.requests(), 3) << "nothing else was asked";

    // A remote document holds the capture until it has arrived.
    CaptureRun run({{host.url("/art.svg"), ""}, {"graphics/none.svg", ""}});
    // The missing local file cannot hold the capture up, so it is the remote document that keeps
    // it incomplete here.
    EXPECT_FALSE(VectorArtCapture::instance().isComplete());
    ASSERT_TRUE(waitFor(h, [] { return VectorArtCapture::instance().isComplete(); }));
    EXPECT_EQ(run.calls, 1);
    EXPECT_EQ(storedColour(host.url("/art.svg")), 0xFFFF00FFu);

    // A builder disposed while its transfer runs hears nothing more.
    auto dropped = builderOf(R"(<res type="image" id="d" url=")" + host.url("/pic.png") + R"("/>)");
    dropped->dispose();
    // About 50 ms of real time with a step after each one lets the reply come in, so a result
    // delivered after dispose() would show up as a bitmap.
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        h.step();
    }
    EXPECT_FALSE(dropped->dataImage.has_value());
}
