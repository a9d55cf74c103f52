/*
 * Times turning the symbols of a generated SVG document into bitmaps through ResourseImage
 * builders. The document and the list of image nodes are made once, and their symbol ids must
 * agree. Before each repetition a newly loaded document replaces the old one in the shared
 * VectorArtCapture, so no repetition profits from the one before. One benchmark takes each builder
 * from start to end in turn; the other builds all of them in a batch, with a chosen number of
 * workers, and prepares them afterwards. Clearing up is left out of the timing.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/OApplication.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/VectorArtCapture.h"
#include "engine/description/format/NodeImage.h"
#include "engine/description/resourse/ResourseImage.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/shader/OShader.h"
#include "engine/shader/OShaderGlow.h"
#include "platform/vector/Document.h"
#if __has_include("platform/vector/RasterPool.h")
#include "platform/vector/RasterPool.h"
#endif

#include <algorithm>
#include <thread>

namespace {

using engine::description::VectorArtCapture;
using engine::description::format::NodeImage;
using engine::description::resourse::ResourseImage;
using engine::description::resourse::WindowTextures;

constexpr int kSymbols = 200;
constexpr int kWindowSymbols = 300;
// Written into every node as its screen name and used again to dispose of the window's textures,
// so both places must use the same text.
const std::string kWindow = "bench.OWSymbols";
const std::string kDocument = "graphics/symbols.svg";

// A window's worth of art: panels, round icons and stars of random sizes,
// every tenth with a blurred shadow of its own.
std::string document(int symbols = kSymbols) {
    // The fixed seed yields the same document on every run with the same standard library, which
    // keeps timings comparable.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(30, 200);
    std::uniform_int_distribution<int> colour(0, 0xFFFFFF);
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 640 960"><defs>)"
                      R"(<filter id="shade" x="-30%" y="-30%" width="160%" height="160%">)"
                      R"(<feGaussianBlur in="SourceAlpha" stdDeviation="3" result="b"/>)"
                      R"(<feMerge><feMergeNode in="b"/><feMergeNode in="SourceGraphic"/></feMerge></filter></defs>)";
    for (int i = 0; i < symbols; ++i) {
        // Both sizes are drawn for every symbol, although the circle uses only w, so each symbol
        // takes its values from the sequence in the same order: width, height, colour.
        const int w = side(rng), h = side(rng);
        // Room for the hash sign, six hex digits and the terminating null. The colour never
        // exceeds 0xFFFFFF, so six digits suffice.
        char fill[8];
        std::snprintf(fill, sizeof fill, "#%06x", colour(rng));
        // The raw string needs the delimiter x because its text contains a closing bracket
        // followed by a quote, which would end a plain raw string early.
        const std::string filter = i % 10 == 0 ? R"x( filter="url(#shade)")x" : "";
        svg += "<g id=\"s" + std::to_string(i) + "\"" + filter + ">";
        // The shapes repeat every 3 symbols and the shadow every 10, so shadows fall on all shapes
        // in turn: symbol 0 is a panel, 10 a circle and 20 a star.
        switch (i % 3) {
            case 0:
                svg += "<rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                       "\" rx=\"10\" fill=\"" + fill + "\" stroke=\"#222222\" stroke-width=\"3\"/>";
                break;
            case 1:
                svg += "<circle cx=\"" + std::to_string(w / 2) + "\" cy=\"" + std::to_string(w / 2) + "\" r=\"" +
                       std::to_string(w / 2) + "\" fill=\"" + fill + "\"/>";
                break;
            default:
                // One self-crossing line makes the star. For a size of 100 x 100 it runs from
                // (50,0) to (100,100), (0,40), (100,40) and (0,100), then closes.
                svg += "<path d=\"M" + std::to_string(w / 2) + " 0 L" + std::to_string(w) + " " + std::to_string(h) +
                       " L0 " + std::to_string(h * 4 / 10) + " L" + std::to_string(w) + " " +
                       std::to_string(h * 4 / 10) + " L0 " + std::to_string(h) + " Z\" fill=\"" + fill + "\"/>";
                break;
        }
        svg += "</g>";
    }
    return svg + "</svg>";
}

// The document as a window's first opening meets it: loaded, nothing measured yet.
void freshDocument(const std::string& svg) {
    // The capture is shared by the whole process, so it is emptied before the new document is
    // added under the same name.
    VectorArtCapture::instance().dispose();
    VectorArtCapture::addVectorDocument(kDocument, platform::vector::Document::load(svg));
}

// The image resources of the window, one per symbol; every fifth with a baked glow.
std::vector<std::shared_ptr<NodeImage>> nodes(int symbols = kSymbols) {
    std::vector<std::shared_ptr<NodeImage>> out;
    for (int i = 0; i < symbols; ++i) {
        pugi::xml_document xml;
        pugi::xml_node res = xml.append_child("res");
        res.append_attribute("type").set_value("image");
        // The id and the mc attribute both carry the name of the symbol's group in document(),
        // such as s7. A list longer than the document would ask for symbols that do not exist.
        res.append_attribute("id").set_value(("s" + std::to_string(i)).c_str());
        res.append_attribute("url").set_value(kDocument.c_str());
        res.append_attribute("absolutePath").set_value("1");
        res.append_attribute("mc").set_value(("s" + std::to_string(i)).c_str());
        res.append_attribute("screenName").set_value(kWindow.c_str());
        // Every tenth symbol also has the shadow filter, so of 200 symbols 40 glow, and 20 of
        // those carry both effects.
        if (i % 5 == 0) res.append_attribute("shader").set_value("benchGlow");
        auto node = std::static_pointer_cast<NodeImage>(NodeImage::create());
        node->init(res);
        out.push_back(std::move(node));
    }
    return out;
}

// The builders of a window build that finds the document preloaded: each
// draws its symbol at scale 2 (with its effect) and files the bitmap.
void BM_BuildAndFile200SymbolImagesAtScale2(benchmark::State& state) {
    engine::core::OApplication::setViewPort(engine::core::ViewPort(0, 0, 640, 960));
    // Twice the viewport on each side gives scale 2, so a symbol covers about four times as many
    // pixels as at scale 1.
    engine::core::OApplication::rescale(1280, 1920);
    // The name must match the shader attribute set in nodes(), and the type is registered before
    // any node is made or built.
    engine::shader::OShader::registerType("benchGlow",
                                          std::make_shared<engine::shader::OShaderGlow>(0xFFFF00, 1, 4, 4, 2));
    const std::string svg = document();
    const auto list = nodes();
    WindowTextures& textures = WindowTextures::current();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Parsing the SVG is untimed, so only the work that follows on a loaded document counts.
        freshDocument(svg);
        state.ResumeTiming();
        std::vector<std::shared_ptr<ResourseImage>> builders;
        builders.reserve(list.size());
        for (const auto& node : list) {
            auto b = std::make_shared<ResourseImage>(node);
            b->build();
            b->prepare();
            // An image may be missing or empty, and front() needs at least one element. Widening
            // the width first makes the product 64-bit.
            if (b->dataImage && !b->dataImage->empty())
                pixels += static_cast<std::int64_t>(b->dataImage->front().width()) * b->dataImage->front().height();
            builders.push_back(std::move(b));
        }
        state.PauseTiming();
        // The builders let go of their images before the window's textures are disposed of, so the
        // next repetition files its bitmaps afresh.
        for (auto& b : builders) b->dispose();
        textures.disposeWindowTextures(kWindow);
        state.ResumeTiming();
    }
    // kIsRate divides the total by the elapsed time, so the total over all iterations is passed
    // in, not the 200 of one pass.
    state.counters["symbols/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSymbols, benchmark::Counter::kIsRate);
    // The average pixel count of one pass. The same document at the same scale should keep it
    // steady, so a change hints at different output and not just different speed.
    state.counters["pixels"] = static_cast<double>(pixels) / static_cast<double>(state.iterations());
    // Leaves the shared capture empty for whatever benchmark runs next.
    VectorArtCapture::instance().dispose();
}
BENCHMARK(BM_BuildAndFile200SymbolImagesAtScale2)->Unit(benchmark::kMillisecond);

// A window of 300 symbols at scale 2 built as a screen builds its children:
// drawn by as many workers as the argument (0: on the loop's thread alone,
// -1: one per core), each with its effect, and filed.
void BM_Build300SymbolWindowAtScale2(benchmark::State& state) {
    engine::core::OApplication::setViewPort(engine::core::ViewPort(0, 0, 640, 960));
    engine::core::OApplication::rescale(1280, 1920);
    engine::shader::OShader::registerType("benchGlow",
                                          std::make_shared<engine::shader::OShaderGlow>(0xFFFF00, 1, 4, 4, 2));
    const std::string svg = document(kWindowSymbols);
    const auto list = nodes(kWindowSymbols);
    WindowTextures& textures = WindowTextures::current();
#if __has_include("platform/vector/RasterPool.h")
    auto& pool = platform::vector::RasterPool::shared();
    // The pool belongs to the whole process, so its size is noted here and restored after the
    // loop; otherwise later benchmarks would run with this one's workers.
    const unsigned before = pool.workers();
    const long wanted = state.range(0);
    // hardware_concurrency() may return 0 when the number of cores is unknown, hence the minimum
    // of 1. An argument of 0 passes through as no workers.
    pool.resize(wanted < 0 ? std::max(1u, std::thread::hardware_concurrency()) : static_cast<unsigned>(wanted));
    // Reports the size the pool really has after the change, not the argument.
    state.counters["workers"] = pool.workers();
#endif
    for (auto _ : state) {
        state.PauseTiming();
        freshDocument(svg);
        state.ResumeTiming();
        std::vector<std::shared_ptr<ResourseImage>> builders;
        builders.reserve(list.size());
        {
#if __has_include("platform/vector/RasterPool.h")
            // Lives only within these inner braces, so the batch has ended before the first
            // prepare() below.
            engine::description::resourse::FileLoader::RasterBatch batch;
#endif
            for (const auto& node : list) {
                auto b = std::make_shared<ResourseImage>(node);
                b->build();
                builders.push_back(std::move(b));
            }
        }
        // Runs only after every build() has been called, unlike the benchmark above, where each
        // symbol is prepared before the next one is built.
        for (auto& b : builders) b->prepare();
        state.PauseTiming();
        for (auto& b : builders) b->dispose();
        textures.disposeWindowTextures(kWindow);
        state.ResumeTiming();
    }
    state.counters["symbols/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kWindowSymbols, benchmark::Counter::kIsRate);
#if __has_include("platform/vector/RasterPool.h")
    pool.resize(before);
#endif
    VectorArtCapture::instance().dispose();
}
// The workers' time does not show in the CPU time of the benchmark's own thread, so wall-clock
// time is used to compare the two pool sizes fairly.
BENCHMARK(BM_Build300SymbolWindowAtScale2)->Arg(0)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
