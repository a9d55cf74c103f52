#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"
#include "platform/vector/Symbol.h"

namespace platform::vector {

// A drawing of one element cut out of its document: everything it needs is
// in here, so it may run on any thread, each run with a painter of its own.
struct DrawJob {
    std::string svg;  // empty when nothing is painted into the target
    std::string css;
    std::string id;
    display::Rectangle viewport;
    display::Matrix matrix;
    int width = 0;
    int height = 0;

    // A new transparent bitmap of width x height with the element drawn.
    // Throws VectorError when the painter fails.
    display::Bitmap run() const;
};

// A vector-art document: an SVG file whose direct children of <svg> with an
// id are its symbols, named by that id. A symbol's frames are its child
// <g class="frame"> groups; one frame shows at a time, and frame groups
// nested deeper always show their first frame. Everything is drawn in the
// root's user units (its viewBox).
class Document : public std::enable_shared_from_this<Document> {
public:
    // Reads the document from memory; nothing outside these bytes is ever
    // loaded. Throws VectorError for bytes that are not a usable SVG document.
    static std::shared_ptr<Document> load(std::string_view bytes);
    static std::shared_ptr<Document> load(const void* bytes, std::size_t size);

    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The symbol of that name, or nothing.
    std::optional<Symbol> symbol(std::string_view name);
    std::vector<std::string> symbolNames() const;
    // The whole document as one symbol; its children are the drawn direct
    // children of <svg>.
    Symbol root();
    // The root user space.
    display::Rectangle viewBox() const;

private:
    friend class Symbol;
    struct Impl;
    explicit Document(std::unique_ptr<Impl> impl);

    // What Symbol handles ask, by element index.
    const std::string& nameOf(int element) const;
    int frameCountOf(int element) const;
    int currentFrameOf(int element) const;
    bool setFrame(int element, int frame);
    int childCountOf(int element) const;
    int childOf(int element, int index) const;
    display::Matrix transformOf(int element) const;
    display::Rectangle boundsOf(int element, bool withFilters);
    void drawOf(int element, display::Bitmap& target, const display::Matrix& matrix);
    DrawJob jobOf(int element, int width, int height, const display::Matrix& matrix);

    // What the painter is shown of the element drawn through `matrix` into
    // width x height pixels; false when nothing is painted there.
    struct DrawPlan {
        display::Rectangle crop;
        std::string css;
        display::Matrix matrix;
    };
    bool planOf(int element, int width, int height, const display::Matrix& matrix, DrawPlan& plan);

    std::unique_ptr<Impl> mImpl;
};

}  // namespace platform::vector
