/*
 * Estimates, without drawing, how far a filtered element paints beyond its own ink. The
 * constructor copies the filter's region and primitives into plain records, so the XML is not
 * needed afterwards. margins() then walks those records in document order: each step takes its
 * inputs from the source, the step before or a named earlier result, and leaves its own margins
 * for later steps. The last value, cut to the filter region, is the answer.
 */
#include "platform/vector/FilterReach.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "platform/vector/Numbers.h"

namespace platform::vector {

namespace {

// As a margin, infinity survives finite growth and offsets and loses each std::min against a
// finite limit, so it ends up as the edge of the region.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The local name of an element ("feFlood" for "svg:feFlood").
std::string_view localName(pugi::xml_node n) {
    std::string_view name = n.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// One or two non-negative numbers ("2" or "2 3").
void readPair(pugi::xml_node n, const char* attr, double fallback, double& x, double& y) {
    // Both outputs get the fallback first, so a missing, unreadable or overlong list leaves a
    // usable pair; "2" gives 2 and 2.
    x = y = fallback;
    const auto values = parseNumberList(n.attribute(attr).value());
    if (!values || values->empty() || values->size() > 2) return;
    x = (*values)[0];
    y = values->size() == 2 ? (*values)[1] : x;
}

double readNumberAttr(pugi::xml_node n, const char* attr, double fallback) {
    const auto values = parseNumberList(n.attribute(attr).value());
    return values && values->size() == 1 ? (*values)[0] : fallback;
}

void readLength(pugi::xml_node n, const char* attr, Length& out) {
    if (const auto l = parseLength(n.attribute(attr).value())) out = *l;
}

}  // namespace

FilterReach::FilterReach(pugi::xml_node filter, double viewportWidth, double viewportHeight)
    : mViewportWidth(viewportWidth), mViewportHeight(viewportHeight) {
    // pugixml gives empty text for a missing attribute, so by default the region is in fractions
    // of the box and the primitives are in user units.
    mUserSpaceRegion = std::strcmp(filter.attribute("filterUnits").value(), "userSpaceOnUse") == 0;
    mBoxPrimitives = std::strcmp(filter.attribute("primitiveUnits").value(), "objectBoundingBox") == 0;
    readLength(filter, "x", mX);
    readLength(filter, "y", mY);
    readLength(filter, "width", mWidth);
    readLength(filter, "height", mHeight);

    for (pugi::xml_node n = filter.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        const std::string_view name = localName(n);
        if (!name.starts_with("fe")) continue;
        Primitive p;
        p.in = n.attribute("in").value();
        p.in2 = n.attribute("in2").value();
        p.result = n.attribute("result").value();
        if (name == "feGaussianBlur") {
            p.kind = Kind::Blur;
            readPair(n, "stdDeviation", 0, p.sx, p.sy);
        } else if (name == "feDropShadow") {
            p.kind = Kind::DropShadow;
            readPair(n, "stdDeviation", 2, p.sx, p.sy);
            p.dx = readNumberAttr(n, "dx", 2);
            p.dy = readNumberAttr(n, "dy", 2);
        } else if (name == "feOffset") {
            p.kind = Kind::Offset;
            p.dx = readNumberAttr(n, "dx", 0);
            p.dy = readNumberAttr(n, "dy", 0);
        } else if (name == "feComposite") {
            p.kind = Kind::Composite;
            p.op = n.attribute("operator").value();
            p.k4 = readNumberAttr(n, "k4", 0);
        } else if (name == "feMerge") {
            p.kind = Kind::Merge;
            for (pugi::xml_node m = n.first_child(); m; m = m.next_sibling()) {
                if (m.type() == pugi::node_element && localName(m) == "feMergeNode") {
                    p.mergeInputs.push_back(m.attribute("in").value());
                }
            }
        } else if (name == "feBlend") {
            p.kind = Kind::Blend;
        }
        // Floods, images, tiles, lighting, colour changes and the rest can
        // paint anywhere in the region.
        p.sx = std::abs(p.sx);
        p.sy = std::abs(p.sy);
        mPrimitives.push_back(std::move(p));
    }
}

display::Rectangle FilterReach::region(const display::Rectangle& box) const {
    if (mUserSpaceRegion) {
        return {mX.resolve(mViewportWidth), mY.resolve(mViewportHeight), mWidth.resolve(mViewportWidth),
                mHeight.resolve(mViewportHeight)};
    }
    // Fractions of the box; "50%" and "0.5" mean the same.
    auto fraction = [](const Length& l) { return l.percent ? l.value / 100.0 : l.value; };
    return {box.x + fraction(mX) * box.width, box.y + fraction(mY) * box.height, fraction(mWidth) * box.width,
            fraction(mHeight) * box.height};
}

Margins FilterReach::margins(const display::Rectangle& ink, const display::Rectangle& geometry) const {
    const Margins source{};
    const Margins unbounded{kUnbounded, kUnbounded, kUnbounded, kUnbounded};
    // With objectBoundingBox primitives the numbers are fractions: a deviation of 0.1 on a
    // geometry box 200 wide reaches 3 * 0.1 * 200 = 60 units.
    const double ux = mBoxPrimitives ? geometry.width : 1.0;
    const double uy = mBoxPrimitives ? geometry.height : 1.0;

    std::map<std::string, Margins, std::less<>> results;
    Margins previous = source;
    // previous is captured by reference, so an empty name means the latest finished step, or the
    // source at the first one. An unknown name, including a result defined further down, falls
    // back to the same.
    auto input = [&](const std::string& name) -> Margins {
        if (name.empty()) return previous;
        if (name == "SourceGraphic" || name == "SourceAlpha") return source;
        if (name == "BackgroundImage" || name == "BackgroundAlpha" || name == "FillPaint" || name == "StrokePaint") {
            return unbounded;
        }
        const auto it = results.find(name);
        return it == results.end() ? previous : it->second;
    };

    for (const Primitive& p : mPrimitives) {
        Margins out;
        switch (p.kind) {
            case Kind::Blur:
                out = input(p.in).grown(3 * p.sx * ux, 3 * p.sy * uy);
                break;
            case Kind::DropShadow: {
                const Margins in = input(p.in);
                // The input stays visible beside its shadow, hence the union. With deviation 2 and
                // dx 4 on the source, the left margin is 6 - 4 = 2 and the right one 6 + 4 = 10.
                out = in.united(in.grown(3 * p.sx * ux, 3 * p.sy * uy).offset(p.dx * ux, p.dy * uy));
                break;
            }
            case Kind::Offset:
                out = input(p.in).offset(p.dx * ux, p.dy * uy);
                break;
            case Kind::Composite: {
                const Margins a = input(p.in);
                const Margins b = input(p.in2);
                if (p.op == "in") {
                    out = a.intersected(b);
                } else if (p.op == "out") {
                    out = a;
                } else if (p.op == "atop") {
                    out = b;
                } else if (p.op == "arithmetic" && p.k4 != 0) {
                    // k4 is added whatever the inputs hold, so the result can be painted where
                    // both are transparent.
                    out = unbounded;
                } else {
                    out = a.united(b);
                }
                break;
            }
            case Kind::Merge: {
                bool any = false;
                for (const std::string& m : p.mergeInputs) {
                    const Margins in = input(m);
                    // The first input is assigned, not united with the zero that out starts from,
                    // which would hide negative margins such as those an offset leaves.
                    out = any ? out.united(in) : in;
                    any = true;
                }
                break;
            }
            case Kind::Blend:
                out = input(p.in).united(input(p.in2));
                break;
            case Kind::Unbounded:
                out = unbounded;
                break;
        }
        // Stored after the step is worked out, so a primitive cannot see its own result; a
        // repeated name replaces the earlier one for the steps that follow.
        if (!p.result.empty()) results[p.result] = out;
        previous = out;
    }

    // Nothing is drawn outside the filter region.
    const display::Rectangle r = region(geometry);
    // The region comes from the geometry box, but the distances run from the ink. For geometry 0
    // to 100 and ink -2 to 102, the default region spans -10 to 110 and the limit is 8: a blur of
    // deviation 2 keeps its 6, one of deviation 5 drops from 15 to 8. A region inside the ink
    // gives negative margins.
    const Margins limit{ink.x - r.x, ink.y - r.y, r.right() - ink.right(), r.bottom() - ink.bottom()};
    return previous.intersected(limit);
}

}  // namespace platform::vector
