/*
 * Wraps a librsvg handle for measuring and drawing a whole document or a single element. The
 * constructor parses the bytes, sets the resolution and applies the optional stylesheet;
 * geometry() and render() then work on that handle. Library calls go through rsvg(), which loads
 * the entry points on first use. Failures surface as VectorError, with the library's own message
 * where there is one.
 */
#include "platform/vector/RsvgDocument.h"

#include <librsvg/rsvg.h>

#include "platform/runtime/LateLibrary.h"
#include "platform/vector/VectorError.h"

namespace platform::vector {

namespace {

// The painter's entry points, opened with librsvg (and the text and image
// libraries it pulls in) the first time a document is measured or drawn.
#define KESTRUNE_RSVG_ENTRIES(X, P)                                                              \
    X(P, rsvg_handle_new_from_stream_sync) X(P, rsvg_handle_set_dpi) X(P, rsvg_handle_set_stylesheet) \
    X(P, rsvg_handle_get_geometry_for_layer) X(P, rsvg_handle_render_layer)                           \
    X(P, g_memory_input_stream_new_from_data) X(P, g_object_unref) X(P, g_error_free)

// The entry list that declares these fields also drives the load in rsvg(), so a new library call
// has to be added there first.
struct Rsvg {
    KESTRUNE_RSVG_ENTRIES(KESTRUNE_LATE_FIELD, )
};

const Rsvg& rsvg() {
    // The static keeps a null result too: after a failed load, later calls throw without trying
    // again.
    static const Rsvg* const loaded = KESTRUNE_LATE_LOAD(Rsvg, KESTRUNE_RSVG_ENTRIES, , "librsvg-2.so.2");
    if (!loaded) throw VectorError("The vector painter is not available (librsvg)");
    return *loaded;
}

// Takes the message out of a GError and frees it.
std::string takeMessage(GError* error, const char* fallback) {
    if (!error) return fallback;
    // Copied before the free, since the text belongs to the GError.
    std::string message = error->message ? error->message : fallback;
    rsvg().g_error_free(error);
    return message;
}

RsvgRectangle toRsvg(const display::Rectangle& r) { return {r.x, r.y, r.width, r.height}; }

std::string fragment(const std::string& id) { return "#" + id; }

}  // namespace

RsvgDocument::RsvgDocument(std::string_view svg, std::string_view stylesheet) {
    // No base file: the document cannot reach anything outside these bytes.
    GInputStream* stream =
        rsvg().g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr);
    GError* error = nullptr;
    mHandle = rsvg().rsvg_handle_new_from_stream_sync(stream, nullptr, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    // The stream has been read by now, so this reference is dropped before the check and goes on
    // both paths.
    rsvg().g_object_unref(stream);
    if (!mHandle) throw VectorError("SVG document refused: " + takeMessage(error, "unknown error"));
    // Matches the 96 per inch that parseLength uses, so absolute units come out the same in both.
    rsvg().rsvg_handle_set_dpi(mHandle, 96.0);
    if (!stylesheet.empty() &&
        !rsvg().rsvg_handle_set_stylesheet(mHandle, reinterpret_cast<const guint8*>(stylesheet.data()), stylesheet.size(),
                                    &error)) {
        // A throwing constructor does not run the destructor, so the handle has to be released
        // here.
        rsvg().g_object_unref(mHandle);
        mHandle = nullptr;
        throw VectorError("Frame stylesheet refused: " + takeMessage(error, "unknown error"));
    }
}

RsvgDocument::~RsvgDocument() {
    if (mHandle) rsvg().g_object_unref(mHandle);
}

RsvgDocument::Geometry RsvgDocument::geometry(const std::string& id, const display::Rectangle& viewport) const {
    const RsvgRectangle vp = toRsvg(viewport);
    RsvgRectangle ink{}, logical{};
    GError* error = nullptr;
    // Callers pass the bare id. ref is a named variable because its c_str() must live through the
    // call; an empty id sends null, which means the whole document.
    const std::string ref = fragment(id);
    if (!rsvg().rsvg_handle_get_geometry_for_layer(mHandle, id.empty() ? nullptr : ref.c_str(), &vp, &ink, &logical,
                                            &error)) {
        throw VectorError("Cannot measure " + (id.empty() ? std::string("the document") : ref) + ": " +
                          takeMessage(error, "unknown error"));
    }
    return {{ink.x, ink.y, ink.width, ink.height}, {logical.x, logical.y, logical.width, logical.height}};
}

void RsvgDocument::render(cairo_t* cr, const std::string& id, const display::Rectangle& viewport) const {
    const RsvgRectangle vp = toRsvg(viewport);
    GError* error = nullptr;
    const std::string ref = fragment(id);
    if (!rsvg().rsvg_handle_render_layer(mHandle, cr, id.empty() ? nullptr : ref.c_str(), &vp, &error)) {
        throw VectorError("Cannot draw " + (id.empty() ? std::string("the document") : ref) + ": " +
                          takeMessage(error, "unknown error"));
    }
}

}  // namespace platform::vector
