#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"
#include "platform/vector/Raster.h"

namespace platform::vector {

class Document;
struct DrawJob;

// One drawn element of a document: a symbol or anything inside it. Handles
// are cheap to copy and keep their document alive; the frame shown is the
// document's, shared by every handle to the same element. Sizes and
// positions are in the units of the element's parent, so that the element's
// own transform is part of what it draws. Measuring and drawing throw
// VectorError when the painter fails.
class Symbol {
public:
    // The id the document gave the element; empty when it has none.
    const std::string& name() const;

    // Frames count from 1; an element without frame groups has one.
    int frameCount() const;
    int currentFrame() const;
    // False, with nothing changed, for a frame outside 1 .. frameCount().
    bool gotoFrame(int frame);

    // The drawn child elements in document order (frame groups included).
    int numChildren() const;
    std::optional<Symbol> childAt(int index) const;

    // The element's own transform within its parent.
    display::Matrix transform() const;
    // What the element paints at its current frame, with the reach of every
    // filter on it or inside it. Empty when nothing is painted.
    display::Rectangle bounds() const;
    // The same without the filters' reach.
    display::Rectangle inkBounds() const;

    // Paints the element over `target`; `matrix` maps the parent's units to
    // the target's pixels.
    void draw(display::Bitmap& target, const display::Matrix& matrix) const;
    // The same drawing, at the current frame, into a new width x height
    // bitmap, as a job that may run on another thread.
    DrawJob drawJob(int width, int height, const display::Matrix& matrix) const;
    // A new bitmap holding the element at `scale` pixels per unit, covering
    // bounds() widened to whole units. Throws VectorError for an element
    // that paints nothing, for a scale that is not positive, and for a
    // bitmap beyond the size limits.
    Raster rasterize(double scale) const;

private:
    friend class Document;
    Symbol(std::shared_ptr<Document> document, int element) : mDocument(std::move(document)), mElement(element) {}

    std::shared_ptr<Document> mDocument;
    int mElement;
};

}  // namespace platform::vector
