/*
 * Times the drawing of vector symbols to bitmaps at scale 2, over an SVG document generated in
 * memory. One benchmark draws every symbol of a document already loaded, one adds the loading, and
 * one steps through the frames of the animated symbols. All three use the same generator with the
 * same seed and symbol count, so they work on the same art and their figures can be set side by
 * side.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/vector/Document.h"

namespace {

using platform::vector::Document;

// A window's worth of art: panels with gradients and outlines, round icons,
// star-like paths, every fifth with a soft glow, a few with three frames.
std::string artDocument(int symbols) {
    // The fixed seed makes the art repeat from run to run. The engine's sequence is set by the C++
    // standard but the distributions' results are not, so another standard library may give other
    // sizes and colours.
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> side(30, 220);
    std::uniform_int_distribution<int> colour(0, 0xFFFFFF);
    auto hex = [&] {
        // Exactly enough for the hash sign, six digits and the terminating zero. The upper limit
        // of colour keeps the number to six digits.
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%06x", colour(rng));
        return std::string(buf);
    };
    // The filter blurs the shape's alpha, keeps the flood colour where the blur lies and puts the
    // shape itself on top. Its region reaches 30% past each side, so that the glow is not cut at
    // the shape's edge: a shape 100 wide gets 160.
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 640 960"><defs>)"
                      R"(<filter id="glow" x="-30%" y="-30%" width="160%" height="160%">)"
                      R"(<feGaussianBlur in="SourceAlpha" stdDeviation="3" result="b"/><feFlood flood-color="#fff4a0"/>)"
                      R"(<feComposite in2="b" operator="in"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>)"
                      R"(</filter>)";
    for (int i = 0; i < 8; ++i) {
        svg += "<linearGradient id=\"grad" + std::to_string(i) + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
               hex() + "\"/><stop offset=\"1\" stop-color=\"" + hex() + "\"/></linearGradient>";
    }
    svg += "</defs>";
    for (int i = 0; i < symbols; ++i) {
        // Two draws in a fixed order, width first. Adding or moving a draw changes all the art
        // after it, and with it the figures.
        const int w = side(rng), h = side(rng);
        const std::string id = "sym" + std::to_string(i);
        // With 200 symbols, 40 carry the glow.
        const std::string filter = i % 5 == 0 ? " filter=\"url(#glow)\"" : "";
        // Lays the symbols out ten to a row, 60 by 45 units apart: symbol 23 stands at 180, 90.
        // Sides run up to 220, so neighbours can overlap on the sheet.
        svg += "<g id=\"" + id + "\" transform=\"translate(" + std::to_string(i % 10 * 60) + " " +
               std::to_string(i / 10 * 45) + ")\"" + filter + ">";
        // Writes one symbol's shape, moved right by shift. Circles and stars draw a new colour on
        // each call, so their frames differ in colour as well as in place.
        auto body = [&](int shift) {
            std::string s;
            switch (i % 3) {
                case 0:
                    s += "<rect x=\"" + std::to_string(shift) + "\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" +
                         std::to_string(h) + "\" rx=\"12\" fill=\"url(#grad" + std::to_string(i % 8) +
                         ")\" stroke=\"#3c260f\" stroke-width=\"3\"/>";
                    break;
                case 1:
                    // A disc with a half-transparent highlight, sized by w alone. For w = 100 and
                    // no shift the disc has its centre at 50, 50 and radius 50, and the highlight
                    // its centre at 50, 33 and radius 16.
                    s += "<circle cx=\"" + std::to_string(w / 2 + shift) + "\" cy=\"" + std::to_string(w / 2) + "\" r=\"" +
                         std::to_string(w / 2) + "\" fill=\"" + hex() + "\"/><circle cx=\"" + std::to_string(w / 2 + shift) +
                         "\" cy=\"" + std::to_string(w / 3) + "\" r=\"" + std::to_string(w / 6) +
                         "\" fill=\"#ffffff\" opacity=\"0.5\"/>";
                    break;
                default:
                    // A ten-point star in tenths of the box, multiplied before dividing so that
                    // whole-number division loses little. For w = 100 and h = 200 it starts at 50,
                    // 0, goes on to 60, 80 and 100, 80, and has its lower notch at 50, 150.
                    s += "<path d=\"M" + std::to_string(w / 2 + shift) + " 0 L" + std::to_string(w * 6 / 10 + shift) + " " +
                         std::to_string(h * 4 / 10) + " L" + std::to_string(w + shift) + " " + std::to_string(h * 4 / 10) +
                         " L" + std::to_string(w * 7 / 10 + shift) + " " + std::to_string(h * 6 / 10) + " L" +
                         std::to_string(w * 8 / 10 + shift) + " " + std::to_string(h) + " L" + std::to_string(w / 2 + shift) +
                         " " + std::to_string(h * 75 / 100) + " L" + std::to_string(w * 2 / 10 + shift) + " " +
                         std::to_string(h) + " L" + std::to_string(w * 3 / 10 + shift) + " " + std::to_string(h * 6 / 10) +
                         " L" + std::to_string(shift) + " " + std::to_string(h * 4 / 10) + " L" +
                         std::to_string(w * 4 / 10 + shift) + " " + std::to_string(h * 4 / 10) + " Z\" fill=\"" + hex() +
                         "\" stroke=\"#000000\" stroke-width=\"2\" stroke-linejoin=\"round\"/>";
                    break;
            }
            return s;
        };
        // Picks symbols 7, 27, 47 and so on, ten out of 200. None of them is a multiple of five,
        // so no animated symbol has the glow. The three frames stand at shifts 0, 4 and 8.
        if (i % 20 == 7) {
            for (int f = 0; f < 3; ++f) svg += "<g class=\"frame\">" + body(f * 4) + "</g>";
        } else {
            svg += body(0);
        }
        svg += "</g>";
    }
    return svg + "</svg>";
}

// The benchmark names spell out this number too, so they have to change with it.
constexpr int kSymbols = 200;

void BM_Rasterise200SymbolsAtScale2(benchmark::State& state) {
    auto doc = Document::load(artDocument(kSymbols));
    const auto names = doc->symbolNames();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        for (const auto& name : names) {
            auto raster = doc->symbol(name)->rasterize(2);
            // Widened before multiplying, so that the product and the sum over all iterations are
            // taken in 64 bits.
            pixels += static_cast<std::int64_t>(raster.bitmap.width()) * raster.bitmap.height();
            benchmark::DoNotOptimize(raster.bitmap.data());
        }
    }
    // The library divides this total by the elapsed time. It counts kSymbols for each pass, not
    // the number of names found.
    state.counters["symbols/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSymbols,
                                                     benchmark::Counter::kIsRate);
    // The sum over the run divided by its passes, so the figure does not grow with the iteration
    // count.
    state.counters["pixels"] = static_cast<double>(pixels) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Rasterise200SymbolsAtScale2)->Unit(benchmark::kMillisecond);

// What a first window build pays: the document read, then every symbol drawn.
void BM_LoadAndRasterise200SymbolsAtScale2(benchmark::State& state) {
    const std::string svg = artDocument(kSymbols);
    for (auto _ : state) {
        auto doc = Document::load(svg);
        for (const auto& name : doc->symbolNames()) {
            auto raster = doc->symbol(name)->rasterize(2);
            benchmark::DoNotOptimize(raster.bitmap.data());
        }
    }
    // Counts the SVG text read, not the pixels drawn, though the time covers both.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(svg.size()));
}
BENCHMARK(BM_LoadAndRasterise200SymbolsAtScale2)->Unit(benchmark::kMillisecond);

// Every frame of the symbols that have three, as a movie resource draws them.
void BM_RasteriseFramesAtScale2(benchmark::State& state) {
    auto doc = Document::load(artDocument(kSymbols));
    std::vector<platform::vector::Symbol> movies;
    for (const auto& name : doc->symbolNames()) {
        auto s = doc->symbol(name);
        // Copies the symbol out before timing, which leaves the lookup by name out of the loop and
        // gives each movie its own object to step.
        if (s->frameCount() > 1) movies.push_back(*s);
    }
    for (auto _ : state) {
        for (auto& movie : movies) {
            // Frames are numbered from 1, so the last one is frameCount() itself.
            for (int f = 1; f <= movie.frameCount(); ++f) {
                movie.gotoFrame(f);
                auto raster = movie.rasterize(2);
                benchmark::DoNotOptimize(raster.bitmap.data());
            }
            // Back to the first frame, so that every pass starts from the same state.
            movie.gotoFrame(1);
        }
    }
}
BENCHMARK(BM_RasteriseFramesAtScale2)->Unit(benchmark::kMillisecond);

}  // namespace
