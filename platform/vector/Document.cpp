#include "platform/vector/Document.h"

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <utility>

#include "platform/vector/ElementTree.h"
#include "platform/vector/RsvgDocument.h"
#include "platform/vector/VectorError.h"

namespace platform::vector {

namespace {

constexpr std::size_t kCachedPainters = 4;
// Loose boxes are tightened from a drawing at most this many pixels a side
// and this many pixels a unit.
constexpr double kMeasureSide = 1024;
constexpr double kMeasureScale = 4;
constexpr const char* kNoFilters = " * { filter: none !important; }";

// An id written as a CSS identifier.
std::string cssIdent(std::string_view id) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const auto c = static_cast<unsigned char>(id[i]);
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
        const bool digit = c >= '0' && c <= '9';
        const bool leading = i == 0 || (i == 1 && id[0] == '-');
        if (letter || (c == '-' && !(i == 0 && id.size() == 1)) || (digit && !leading)) {
            out += static_cast<char>(c);
        } else {
            out += '\\';
            if (c >= 16) out += hex[c >> 4];
            out += hex[c & 15];
            out += ' ';
        }
    }
    return out;
}

// Shortest text that reads back as the same number.
std::string exact(double v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

bool finite(const display::Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool invertible(const display::Matrix& m) {
    const double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && det != 0;
}

display::Rectangle moved(const display::Rectangle& r, double dx, double dy) {
    return {r.x + dx, r.y + dy, r.width, r.height};
}

}  // namespace

struct Document::Impl {
    explicit Impl(std::string_view bytes) : tree(bytes) {
        const display::Rectangle& box = tree.viewBox();
        viewport = {0, 0, box.width, box.height};
        frames.assign(tree.elements().size(), 0);
        baseCss = stylesheet(0) + kNoFilters;
    }

    const ElementTree::Element& at(int e) const { return tree.elements()[static_cast<std::size_t>(e)]; }

    // Hides every frame group but the one each element shows. For the root
    // the frames chosen anywhere count, otherwise those inside the element's
    // symbol: nothing else is drawn with it.
    std::string stylesheet(int element) const {
        const int top = element == 0 ? 0 : at(element).top;
        std::string scope = ":not(:root):not(#" + cssIdent(tree.wrapperId()) + ")";
        std::string chosen;
        for (int e : chosenFrames) {
            if (top != 0 && at(e).top != top) continue;
            const std::string self = "#" + cssIdent(at(e).id);
            const std::string& frame = at(at(e).frames[static_cast<std::size_t>(frames[static_cast<std::size_t>(e)])]).id;
            scope += ":not(" + self + ")";
            chosen += ", " + self + " > g.frame:not(#" + cssIdent(frame) + ")";
        }
        return scope + " > g.frame ~ g.frame" + chosen + " { display: none !important; }";
    }

    // librsvg keeps every stylesheet it has been given, so each frame
    // choice is painted by a handle of its own. Measuring handles leave
    // filters out: the ink box never holds them, and running them is slow.
    const RsvgDocument& measurer(int element) {
        const std::string css = stylesheet(element) + kNoFilters;
        if (css == baseCss) {
            // Made when first measured: a document whose pictures come from a
            // cache is never painted, and librsvg's tree is many times its text.
            if (!base) base = std::make_unique<RsvgDocument>(tree.serialize(), baseCss);
            return *base;
        }
        // A frame choice concerns one symbol: its own small document measures it.
        const int top = element == 0 ? 0 : at(element).top;
        auto& slot = measurers[css + "|" + std::to_string(top)];
        if (!slot) slot = std::make_unique<RsvgDocument>(tree.serializeCropped(element, tree.viewBox()), css);
        return *slot;
    }

    const RsvgDocument& drawer(int element, const display::Rectangle& crop) {
        const std::string css = stylesheet(element);
        const int top = element == 0 ? 0 : at(element).top;
        const std::string key = css + "|" + std::to_string(top) + "|" + exact(crop.x) + " " + exact(crop.y) + " " +
                                exact(crop.width) + " " + exact(crop.height);
        return cached(drawers, key,
                      [&] { return std::make_unique<RsvgDocument>(tree.serializeCropped(element, crop), css); });
    }

    using Cache = std::list<std::pair<std::string, std::unique_ptr<RsvgDocument>>>;

    template <class Make>
    static const RsvgDocument& cached(Cache& cache, const std::string& key, Make make) {
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (it->first == key) {
                cache.splice(cache.begin(), cache, it);
                return *cache.front().second;
            }
        }
        cache.emplace_front(key, make());
        if (cache.size() > kCachedPainters) cache.pop_back();
        return *cache.front().second;
    }

    // Geometry in root user units, kept by measurer: librsvg walks the whole
    // document for every element it measures.
    RsvgDocument::Geometry geometry(const RsvgDocument& p, int element) {
        const auto key = std::make_pair(&p, element);
        if (auto it = geometries.find(key); it != geometries.end()) return it->second;
        RsvgDocument::Geometry g = p.geometry(at(element).id, viewport);
        const display::Rectangle& box = tree.viewBox();
        g.ink = moved(g.ink, box.x, box.y);
        g.logical = moved(g.logical, box.x, box.y);
        geometries.emplace(key, g);
        return g;
    }

    // Whether librsvg's box for the element, seen through `toSpace`, is looser
    // than what it paints: it boxes turned shapes by far more than their
    // corners and gives pictures no ink at all.
    bool needsPainting(int element, const display::Matrix& toSpace) const {
        if (toSpace.b != 0 || toSpace.c != 0) return true;
        std::vector<int> pending{element};
        while (!pending.empty()) {
            const ElementTree::Element& el = at(pending.back());
            pending.pop_back();
            if (el.ctm.b != 0 || el.ctm.c != 0) return true;
            const std::string_view tag = el.xml.name();
            if (tag == "image" || tag == "use") return true;
            pending.insert(pending.end(), el.children.begin(), el.children.end());
        }
        return false;
    }

    // What the element paints without its filters, in the units `toSpace`
    // maps root user units to. Where librsvg's box is loose the element is
    // drawn inside it and boxed by the alpha it paints.
    display::Rectangle painted(const RsvgDocument& p, int element, const RsvgDocument::Geometry& g,
                               const display::Matrix& toSpace) {
        const bool inked = !g.ink.isEmpty();
        display::Rectangle outer = inked ? g.ink.united(g.logical) : g.logical;
        if (outer.isEmpty() || !finite(toSpace)) return {};
        const display::Rectangle loose = toSpace.transformBounds(inked ? g.ink : outer);
        if (!needsPainting(element, toSpace)) return loose;
        // librsvg boxes a picture without the picture's own transform.
        std::vector<int> pending{element};
        while (!pending.empty()) {
            const ElementTree::Element& el = at(pending.back());
            pending.pop_back();
            pending.insert(pending.end(), el.children.begin(), el.children.end());
            const display::Matrix& t = el.transform;
            const bool moved = t.a != 1 || t.b != 0 || t.c != 0 || t.d != 1 || t.tx != 0 || t.ty != 0;
            if (!moved || std::string_view(el.xml.name()) != "image" || el.parent < 0) continue;
            const display::Matrix& parent = at(el.parent).ctm;
            if (!invertible(parent)) continue;
            const display::Rectangle reported = geometry(p, &el - tree.elements().data()).logical;
            if (!reported.isEmpty()) outer = outer.united((parent * t * parent.inverted()).transformBounds(reported));
        }
        const display::Rectangle limit = toSpace.transformBounds(outer);
        if (!(limit.width > 0 && limit.height > 0 && std::isfinite(limit.width) && std::isfinite(limit.height)))
            return loose;

        const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&p)) + "|" + std::to_string(element) +
                                "|" + exact(toSpace.a) + " " + exact(toSpace.b) + " " + exact(toSpace.c) + " " +
                                exact(toSpace.d) + " " + exact(toSpace.tx) + " " + exact(toSpace.ty);
        if (auto it = paintedBoxes.find(key); it != paintedBoxes.end()) return it->second;

        // A pixel of margin on each side; the box is kept to whole pixels.
        const double s = std::min(kMeasureScale, kMeasureSide / std::max(limit.width, limit.height));
        const int w = static_cast<int>(std::ceil(limit.width * s)) + 2;
        const int h = static_cast<int>(std::ceil(limit.height * s)) + 2;
        const double ox = limit.x - 1 / s, oy = limit.y - 1 / s;
        display::Rectangle box = loose;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            cairo_t* cr = cairo_create(surface);
            const display::Rectangle& root = tree.viewBox();
            const display::Matrix m = display::Matrix{s, 0, 0, s, -ox * s, -oy * s} * toSpace *
                                      display::Matrix::translation(root.x, root.y);
            const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
            cairo_set_matrix(cr, &cm);
            bool drawn = true;
            try {
                p.render(cr, at(element).id, viewport);
            } catch (const VectorError&) {
                drawn = false;
            }
            cairo_destroy(cr);
            cairo_surface_flush(surface);
            if (drawn) {
                const unsigned char* data = cairo_image_surface_get_data(surface);
                const int stride = cairo_image_surface_get_stride(surface);
                int x0 = w, y0 = h, x1 = -1, y1 = -1;
                for (int y = 0; y < h; ++y) {
                    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
                    for (int x = 0; x < w; ++x) {
                        if (!row[x]) continue;
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
                }
                if (x1 >= 0) {
                    box = display::Rectangle{ox + x0 / s, oy + y0 / s, (x1 + 1 - x0) / s, (y1 + 1 - y0) / s}
                              .intersection(limit);
                } else if (!inked) {
                    // A picture that could not be drawn paints nothing.
                    box = {};
                }
            }
        }
        cairo_surface_destroy(surface);
        paintedBoxes.emplace(key, box);
        return box;
    }

    // The painted box widened by the element's filters, in the units of `toSpace`.
    display::Rectangle filtered(const RsvgDocument& p, int element, const RsvgDocument::Geometry& g,
                                const display::Matrix& toSpace) {
        const ElementTree::Element& e = at(element);
        const display::Rectangle inSpace = painted(p, element, g, toSpace);
        if (!invertible(e.ctm)) return inSpace;
        const display::Matrix toLocal = e.ctm.inverted();
        display::Rectangle local = painted(p, element, g, toLocal);
        // Turned shapes' outlines are boxed as loosely as their ink.
        const display::Rectangle geometryBox =
            needsPainting(element, toLocal) ? local : toLocal.transformBounds(g.logical);
        for (const std::string& id : e.filters) {
            const FilterReach* reach = tree.filter(id);
            if (!reach) continue;
            local = local.united(reach->margins(local, geometryBox).around(local));
        }
        return (toSpace * e.ctm).transformBounds(local).united(inSpace);
    }

    struct Extent {
        display::Rectangle box;  // what the element paints
        double blur = 0;         // how far its filters spread what they are given, added up
    };

    // What the element paints, in the units `toSpace` maps root user units to.
    Extent extent(int element, bool withFilters, const display::Matrix& toSpace) {
        const RsvgDocument& painter = measurer(element);
        const RsvgDocument::Geometry own = geometry(painter, element);
        const display::Rectangle ink = painted(painter, element, own, toSpace);
        if (ink.isEmpty()) return {};
        Extent out{ink};
        if (!withFilters) return out;
        // The element and everything shown inside it; frames that are not
        // shown are passed over.
        std::vector<int> pending{element};
        while (!pending.empty()) {
            const int e = pending.back();
            pending.pop_back();
            const ElementTree::Element& el = at(e);
            if (!el.filters.empty()) {
                const RsvgDocument::Geometry g = e == element ? own : geometry(painter, e);
                const display::Rectangle drawn = e == element ? ink : painted(painter, e, g, toSpace);
                if (!drawn.isEmpty()) {
                    const display::Rectangle f = filtered(painter, e, g, toSpace);
                    out.box = out.box.united(f);
                    out.blur += std::max({0.0, drawn.x - f.x, drawn.y - f.y, f.right() - drawn.right(),
                                          f.bottom() - drawn.bottom()});
                }
            }
            const int shown = el.frames.empty() ? -1 : el.frames[static_cast<std::size_t>(frames[static_cast<std::size_t>(e)])];
            for (int c : el.children) {
                const bool frame = std::find(el.frames.begin(), el.frames.end(), c) != el.frames.end();
                if (!frame || c == shown) pending.push_back(c);
            }
        }
        return out;
    }

    ElementTree tree;
    display::Rectangle viewport;
    std::vector<int> frames;    // the frame each element shows, from 0
    std::set<int> chosenFrames;  // the elements that show a frame other than their first
    std::unique_ptr<RsvgDocument> base;  // measures while every element shows its first frame
    std::string baseCss;
    // One per frame choice, for the document's life: measured boxes are kept by painter.
    std::map<std::string, std::unique_ptr<RsvgDocument>> measurers;
    Cache drawers;
    std::map<std::string, display::Rectangle> paintedBoxes;  // by painter, element and space
    std::map<std::pair<const RsvgDocument*, int>, RsvgDocument::Geometry> geometries;  // by measurer and element
};

Document::Document(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}

Document::~Document() = default;

std::shared_ptr<Document> Document::load(std::string_view bytes) {
    return std::shared_ptr<Document>(new Document(std::make_unique<Impl>(bytes)));
}

std::shared_ptr<Document> Document::load(const void* bytes, std::size_t size) {
    if (!bytes && size) throw VectorError("No SVG data");
    return load(std::string_view(static_cast<const char*>(bytes), size));
}

std::optional<Symbol> Document::symbol(std::string_view name) {
    const int e = mImpl->tree.findSymbol(name);
    if (e < 0) return std::nullopt;
    return Symbol(shared_from_this(), e);
}

std::vector<std::string> Document::symbolNames() const {
    std::vector<std::string> names;
    for (int e : mImpl->tree.symbols()) names.push_back(mImpl->at(e).name);
    return names;
}

Symbol Document::root() { return Symbol(shared_from_this(), 0); }

display::Rectangle Document::viewBox() const { return mImpl->tree.viewBox(); }

const std::string& Document::nameOf(int element) const { return mImpl->at(element).name; }

int Document::frameCountOf(int element) const {
    return std::max<int>(1, static_cast<int>(mImpl->at(element).frames.size()));
}

int Document::currentFrameOf(int element) const { return mImpl->frames[static_cast<std::size_t>(element)] + 1; }

bool Document::setFrame(int element, int frame) {
    if (frame < 1 || frame > frameCountOf(element)) return false;
    mImpl->frames[static_cast<std::size_t>(element)] = frame - 1;
    if (frame > 1) {
        mImpl->chosenFrames.insert(element);
    } else {
        mImpl->chosenFrames.erase(element);
    }
    return true;
}

int Document::childCountOf(int element) const { return static_cast<int>(mImpl->at(element).children.size()); }

int Document::childOf(int element, int index) const {
    const auto& children = mImpl->at(element).children;
    if (index < 0 || index >= static_cast<int>(children.size())) return -1;
    return children[static_cast<std::size_t>(index)];
}

display::Matrix Document::transformOf(int element) const { return mImpl->at(element).transform; }

display::Rectangle Document::boundsOf(int element, bool withFilters) {
    if (element == 0) return mImpl->extent(element, withFilters, {}).box;
    const display::Matrix& parentCtm = mImpl->at(mImpl->at(element).parent).ctm;
    return mImpl->extent(element, withFilters, invertible(parentCtm) ? parentCtm.inverted() : display::Matrix{}).box;
}

namespace {

// Renders through `painter` over what `target` holds (a fresh target is
// transparent), straight into the target's own pixels.
void renderInto(const RsvgDocument& painter, const std::string& id, const display::Rectangle& viewport,
                const display::Matrix& m, display::Bitmap& target, bool fresh) {
    const int stride = static_cast<int>(target.stride());
    if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, target.width()) != stride)
        throw VectorError("Cannot make a drawing surface");
    if (!fresh) target.toArgb32InPlace();
    cairo_surface_t* surface = cairo_image_surface_create_for_data(target.data(), CAIRO_FORMAT_ARGB32,
                                                                   target.width(), target.height(), stride);
    // The pixels are the target's again whatever happens.
    auto restore = [&] {
        cairo_surface_destroy(surface);
        target.fromArgb32InPlace();
    };
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        restore();
        throw VectorError("Cannot make a drawing surface");
    }
    cairo_t* cr = cairo_create(surface);
    const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
    try {
        painter.render(cr, id, viewport);
    } catch (...) {
        cairo_destroy(cr);
        restore();
        throw;
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    restore();
}

}  // namespace

bool Document::planOf(int element, int width, int height, const display::Matrix& matrix, DrawPlan& plan) {
    if (!finite(matrix)) throw VectorError("Cannot draw with a matrix that is not finite");
    if (width <= 0 || height <= 0) return false;
    Impl& d = *mImpl;
    display::Matrix parentToRoot;
    if (element != 0) parentToRoot = d.at(d.at(element).parent).ctm;
    if (!invertible(parentToRoot)) return false;
    const display::Matrix rootToPixels = matrix * parentToRoot.inverted();
    if (!finite(rootToPixels) || !invertible(rootToPixels)) return false;

    // The painter is shown only what the element paints into the target,
    // widened by what its filters spread into it from outside and by two
    // pixels for antialiased edges: its layers are as large as what it is shown.
    const Impl::Extent reach = d.extent(element, true, {});
    if (reach.box.isEmpty()) return false;
    const display::Matrix pixelsToRoot = rootToPixels.inverted();
    const display::Rectangle seen =
        pixelsToRoot.transformBounds({0, 0, static_cast<double>(width), static_cast<double>(height)});
    const display::Rectangle needed = reach.box.intersection(
        {seen.x - reach.blur, seen.y - reach.blur, seen.width + 2 * reach.blur, seen.height + 2 * reach.blur});
    if (needed.isEmpty()) return false;
    const display::Rectangle area = rootToPixels.transformBounds(needed);
    const double left = std::floor(area.x) - 2, top = std::floor(area.y) - 2;
    const display::Rectangle pixels{left, top, std::ceil(area.right()) + 2 - left, std::ceil(area.bottom()) + 2 - top};
    if (!(pixels.width <= display::Bitmap::kMaxSide && pixels.height <= display::Bitmap::kMaxSide &&
          pixels.width * pixels.height <= static_cast<double>(display::Bitmap::kMaxPixels))) {
        throw VectorError("Too much to draw at once");
    }
    const display::Rectangle crop = pixelsToRoot.transformBounds(pixels);
    if (crop.isEmpty()) return false;
    plan.crop = crop;
    plan.css = d.stylesheet(element);
    // The painter draws in viewport units: root units moved by the crop's corner.
    plan.matrix = rootToPixels * display::Matrix::translation(crop.x, crop.y);
    return true;
}

void Document::drawOf(int element, display::Bitmap& target, const display::Matrix& matrix) {
    DrawPlan plan;
    if (!planOf(element, target.width(), target.height(), matrix, plan)) return;
    const RsvgDocument& painter = mImpl->drawer(element, plan.crop);
    renderInto(painter, mImpl->at(element).id, {0, 0, plan.crop.width, plan.crop.height}, plan.matrix, target, false);
}

DrawJob Document::jobOf(int element, int width, int height, const display::Matrix& matrix) {
    DrawJob job;
    job.width = std::max(0, width);
    job.height = std::max(0, height);
    DrawPlan plan;
    if (!planOf(element, width, height, matrix, plan)) return job;
    job.svg = mImpl->tree.serializeCropped(element, plan.crop);
    job.css = std::move(plan.css);
    job.id = mImpl->at(element).id;
    job.viewport = {0, 0, plan.crop.width, plan.crop.height};
    job.matrix = plan.matrix;
    return job;
}

display::Bitmap DrawJob::run() const {
    display::Bitmap target(width, height, 0);
    if (svg.empty() || target.empty()) return target;
    // A handle of its own: librsvg handles are never shared between threads.
    const RsvgDocument painter(svg, css);
    renderInto(painter, id, viewport, matrix, target, true);
    return target;
}

}  // namespace platform::vector
