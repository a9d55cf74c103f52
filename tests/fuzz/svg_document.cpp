// Vector-art documents: the tree, every symbol's frames and bounds. Loading
// and measuring report faults as VectorError.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

#include "platform/vector/Document.h"

// Loads the input bytes as one document, reads its view box, then walks up to eight symbols,
// measuring their first four frames and fetching up to eight children. Results are discarded: the
// run looks for crashes, and a std::exception ends it as an ordinary refusal.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto doc = platform::vector::Document::load(std::string_view(reinterpret_cast<const char*>(data), size));
        if (!doc) return 0;
        (void)doc->viewBox();
        int symbols = 0;
        for (const auto& name : doc->symbolNames()) {
            if (++symbols > 8) break;
            auto symbol = doc->symbol(name);
            if (!symbol) continue;
            const int frames = symbol->frameCount();
            for (int f = 0; f < frames && f < 4; ++f) {
                symbol->gotoFrame(f);
                // The inner try keeps a fault in measuring one frame from ending the walk over the
                // frames after it.
                try {
                    (void)symbol->bounds();
                    (void)symbol->inkBounds();
                } catch (const std::exception&) {
                }
            }
            for (int i = 0; i < symbol->numChildren() && i < 8; ++i) (void)symbol->childAt(i);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
