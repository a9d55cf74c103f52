#pragma once
#include <string>
#include <string_view>

#include "platform/display/Rectangle.h"

typedef struct _RsvgHandle RsvgHandle;
typedef struct _cairo cairo_t;

namespace platform::vector {

// One librsvg handle over a document, loaded from memory with a user
// stylesheet. librsvg keeps the rules of every stylesheet it is given, so a
// handle serves one stylesheet for its whole life.
class RsvgDocument {
public:
    struct Geometry {
        display::Rectangle ink;      // what is painted, strokes included, filters not
        display::Rectangle logical;  // the shapes' outlines
    };

    // Throws VectorError when librsvg refuses the document.
    RsvgDocument(std::string_view svg, std::string_view stylesheet);
    ~RsvgDocument();
    RsvgDocument(const RsvgDocument&) = delete;
    RsvgDocument& operator=(const RsvgDocument&) = delete;

    // `id` empty means the whole document. Both throw VectorError.
    Geometry geometry(const std::string& id, const display::Rectangle& viewport) const;
    void render(cairo_t* cr, const std::string& id, const display::Rectangle& viewport) const;

private:
    RsvgHandle* mHandle = nullptr;
};

}  // namespace platform::vector
