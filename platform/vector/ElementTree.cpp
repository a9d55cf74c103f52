/*
 * Parses an SVG into a pugixml tree, rewrites that tree in place, and derives from it a flat list
 * of drawn elements that refer to each other by index. The constructor runs every pass in a fixed
 * order: the root gets a usable viewBox, ids become unique, filters are read, drop shadows are
 * expanded, elements are indexed, and references between the root's children are collected. The
 * later passes rely on the ids and the viewBox that the earlier ones settled. Afterwards the
 * lookups and the two serializers only read this state, and serializeCropped uses the collected
 * references to write out just the parts one element needs.
 */
#include "platform/vector/ElementTree.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/vector/Length.h"
#include "platform/vector/Numbers.h"
#include "platform/vector/Transform.h"
#include "platform/vector/VectorError.h"

namespace platform::vector {

namespace {

std::string_view localName(pugi::xml_node n) {
    std::string_view name = n.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// "svg:" for "svg:g", "" for "g".
std::string prefixOf(pugi::xml_node n) {
    std::string_view name = n.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon + 1));
}

// Goes by the prefix alone: "g" and "svg:g" pass, "x:g" does not. No xmlns declaration is looked
// up.
bool inSvgNamespace(pugi::xml_node n) {
    std::string_view name = n.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos || name.substr(0, colon) == "svg";
}

// Only these have their children indexed by build. Other drawn elements, such as switch, text or a
// nested svg, stay leaves there and are handled whole.
bool isContainer(std::string_view name) { return name == "g" || name == "a"; }

bool isDrawn(std::string_view name) {
    static const std::set<std::string_view> drawn = {"g",       "a",        "switch", "svg",  "path",
                                                     "rect",    "circle",   "ellipse", "line", "polyline",
                                                     "polygon", "text",     "use",    "image"};
    return drawn.contains(name);
}

// Compares whole words, so "frame big" has the class "frame" but "frames" does not.
bool hasClass(pugi::xml_node n, std::string_view cls) {
    std::string_view list = n.attribute("class").value();
    std::size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && isXmlSpace(list[i])) ++i;
        std::size_t start = i;
        while (i < list.size() && !isXmlSpace(list[i])) ++i;
        if (list.substr(start, i - start) == cls) return true;
    }
    return false;
}

std::string_view trim(std::string_view s) {
    const char* ws = " \t\n\r\f";
    const auto first = s.find_first_not_of(ws);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

// The value of one property in a style attribute ("fill: red; filter: url(#f)").
std::string_view styleProperty(std::string_view style, std::string_view property) {
    std::string_view found;
    while (!style.empty()) {
        const auto semi = style.find(';');
        // Without a semicolon, semi is npos and substr takes the whole rest, so the last
        // declaration needs no terminator.
        std::string_view decl = style.substr(0, semi);
        style = semi == std::string_view::npos ? std::string_view() : style.substr(semi + 1);
        const auto colon = decl.find(':');
        if (colon == std::string_view::npos) continue;
        // The search goes on after a match, so the last declaration wins: "filter: url(#a);
        // filter: url(#b)" gives "url(#b)".
        if (trim(decl.substr(0, colon)) == property) found = trim(decl.substr(colon + 1));
    }
    return found;
}

// The ids in "url(#a) url('#b')".
std::vector<std::string> filterRefs(std::string_view value) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = value.find("url(", at)) != std::string_view::npos) {
        at += 4;
        const auto close = value.find(')', at);
        if (close == std::string_view::npos) break;
        std::string_view ref = trim(value.substr(at, close - at));
        if (ref.size() >= 2 && (ref.front() == '\'' || ref.front() == '"') && ref.back() == ref.front()) {
            ref = ref.substr(1, ref.size() - 2);
        }
        // A bare "#" and references that do not start with "#", such as those to other files, are
        // left out.
        if (ref.size() > 1 && ref.front() == '#') out.emplace_back(ref.substr(1));
        at = close + 1;
    }
    return out;
}

// A style declaration wins over the presentation attribute.
std::vector<std::string> filtersOf(pugi::xml_node n) {
    const std::string_view style = styleProperty(n.attribute("style").value(), "filter");
    // Any non-empty style value hides the attribute, so style="filter: none" gives an empty list
    // even when the filter attribute names one.
    return filterRefs(style.empty() ? std::string_view(n.attribute("filter").value()) : style);
}

// to_chars writes the shortest text that reads back as the same double, and always with a point
// whatever the locale, as SVG requires.
std::string formatNumber(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Every element below `root` in document order, with its depth (children of
// the root are at depth 1). Iterative, so deep nesting cannot exhaust the stack.
template <class Visit>
void forEachElement(pugi::xml_node root, Visit visit) {
    pugi::xml_node cur = root.first_child();
    int depth = 1;
    while (cur && cur != root) {
        if (cur.type() == pugi::node_element) visit(cur, depth);
        if (cur.first_child()) {
            cur = cur.first_child();
            ++depth;
            continue;
        }
        // At the end of a sibling list, climb until an ancestor has a next sibling. Reaching the
        // root ends the walk, so siblings of the root are never visited.
        while (cur != root && !cur.next_sibling()) {
            cur = cur.parent();
            --depth;
        }
        if (cur == root) break;
        cur = cur.next_sibling();
    }
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    // pugixml hands over the output in chunks, so each call has to append.
    void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

ElementTree::ElementTree(std::string_view bytes) {
    // parse_ws_pcdata keeps text nodes made only of white space, which pugixml drops by default;
    // the space between two tspan elements is visible in the drawing.
    const pugi::xml_parse_result parsed =
        mXml.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) {
        throw VectorError(std::string("Damaged SVG document: ") + parsed.description() + " at byte " +
                          std::to_string(parsed.offset));
    }
    pugi::xml_node root = mXml.document_element();
    if (!root || localName(root) != "svg") throw VectorError("Not an SVG document: the root element is not <svg>");

    // Nesting is checked before anything is changed or indexed; a child of the root counts as
    // depth 1.
    forEachElement(root, [](pugi::xml_node, int depth) {
        if (depth > kMaxDepth) throw VectorError("SVG document nested too deeply");
    });
    normalizeRoot(root);
    assignIds(root);
    readFilters(root);
    expandDropShadows(root);
    build(root);
    findReferences(root);
    mWrapperId = freshId("kvw");
}

// Leaves mViewBox and the root's viewBox attribute in agreement, with a positive width and height.
// A viewBox counts only if it holds four numbers and both sizes are above zero.
void ElementTree::normalizeRoot(pugi::xml_node root) {
    const auto box = parseNumberList(root.attribute("viewBox").value());
    if (box && box->size() == 4 && (*box)[2] > 0 && (*box)[3] > 0) {
        mViewBox = {(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
    } else {
        // A side that is missing, unreadable, a percentage or not positive becomes 100. With
        // width="50%" and a height that parses to 40, the viewBox becomes "0 0 100 40". The sides
        // must be read before the loop below removes these attributes.
        auto side = [&](const char* attr) {
            const auto l = parseLength(root.attribute(attr).value());
            return l && !l->percent && l->value > 0 ? l->value : 100.0;
        };
        mViewBox = {0, 0, side("width"), side("height")};
        root.remove_attribute("viewBox");
        root.append_attribute("viewBox") =
            ("0 0 " + formatNumber(mViewBox.width) + " " + formatNumber(mViewBox.height)).c_str();
    }
    // Without a size of its own the root fills the viewport it is given, so
    // a viewport equal to the viewBox draws in root user units.
    for (const char* attr : {"width", "height", "x", "y"}) root.remove_attribute(attr);
}

// One counter serves all prefixes. An id already in mUsedIds is skipped, and the one returned is
// recorded there, so it cannot be handed out twice.
std::string ElementTree::freshId(const char* prefix) {
    for (;;) {
        std::string id = prefix + std::to_string(mNextId++);
        if (mUsedIds.emplace(id, 1).second) return id;
    }
}

void ElementTree::assignIds(pugi::xml_node root) {
    // All ids in the document are recorded before the first rename, so a fresh id cannot collide
    // with one that appears further down.
    forEachElement(root, [&](pugi::xml_node n, int) {
        if (*n.attribute("id").value()) ++mUsedIds[n.attribute("id").value()];
    });
    // Direct children of the root own their ids; any later holder of a taken
    // id is renamed, so every id names one element for us and the painter alike.
    std::set<std::string, std::less<>> taken;
    auto claim = [&](pugi::xml_node n) {
        pugi::xml_attribute id = n.attribute("id");
        if (!*id.value()) return;
        if (!taken.insert(id.value()).second) {
            id.set_value(freshId("kv").c_str());
            // Remembered so that build leaves the element's name empty: the generated id is for
            // references only and must not show up as a name.
            mRenamed.insert(n);
        }
    };
    // This pass comes first so that a symbol keeps its id even when a nested element earlier in
    // the file has the same one. With a path "a" inside the first group and a second group "a",
    // the path is renamed.
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) claim(c);
    }
    forEachElement(root, [&](pugi::xml_node n, int depth) {
        if (depth > 1) claim(n);
    });
}

// Filters without an id cannot be referenced and are skipped. This runs before expandDropShadows,
// so FilterReach is given feDropShadow as the document wrote it.
void ElementTree::readFilters(pugi::xml_node root) {
    forEachElement(root, [&](pugi::xml_node n, int) {
        if (localName(n) == "filter" && *n.attribute("id").value()) {
            mFilters.emplace(n.attribute("id").value(), FilterReach(n, mViewBox.width, mViewBox.height));
        }
    });
}

// librsvg does not know feDropShadow; it stands for a blur of its input, moved,
// tinted with the flood colour and laid under the input.
void ElementTree::expandDropShadows(pugi::xml_node root) {
    // Collected first because the loop below inserts and removes children, which should not happen
    // under a running walk.
    std::vector<pugi::xml_node> filters;
    forEachElement(root, [&](pugi::xml_node n, int) {
        if (localName(n) == "filter") filters.push_back(n);
    });
    for (pugi::xml_node filter : filters) {
        pugi::xml_node previous;
        for (pugi::xml_node n = filter.first_child(); n;) {
            // Taken now, since n may be removed before the loop moves on.
            pugi::xml_node next = n.next_sibling();
            // Text, title, desc and the like are not filter steps, so they must not become the
            // previous step either.
            if (n.type() != pugi::node_element || !localName(n).starts_with("fe")) {
                n = next;
                continue;
            }
            if (localName(n) != "feDropShadow") {
                previous = n;
                n = next;
                continue;
            }
            std::string in = n.attribute("in").value();
            if (in.empty()) {
                // Without an "in", a step reads the result of the one before it, or the source
                // graphic if it is the first. Since the new steps are inserted in between, that
                // implicit input has to be named explicitly, and the previous step gets a result
                // name if it has none.
                if (!previous) {
                    in = "SourceGraphic";
                } else {
                    if (!*previous.attribute("result").value()) {
                        previous.remove_attribute("result");
                        previous.append_attribute("result") = freshId("kvr").c_str();
                    }
                    in = previous.attribute("result").value();
                }
            }
            const std::string prefix = prefixOf(n);
            // Inserts each step just before n, so the steps end up in the order they are added.
            // The subregion and colour space attributes are copied to every step so that each
            // works in the same area and colours as the original.
            auto add = [&](const char* name) {
                pugi::xml_node p = filter.insert_child_before((prefix + name).c_str(), n);
                for (const char* attr : {"x", "y", "width", "height", "color-interpolation-filters"}) {
                    if (pugi::xml_attribute a = n.attribute(attr)) p.append_attribute(attr) = a.value();
                }
                return p;
            };
            auto text = [&](const char* attr, const char* fallback) {
                const char* v = n.attribute(attr).value();
                return *v ? v : fallback;
            };
            const std::string blurred = freshId("kvr"), moved = freshId("kvr"), flood = freshId("kvr"),
                              shadow = freshId("kvr");

            pugi::xml_node blur = add("feGaussianBlur");
            blur.append_attribute("in") = in.c_str();
            blur.append_attribute("stdDeviation") = text("stdDeviation", "2");
            blur.append_attribute("result") = blurred.c_str();

            pugi::xml_node offset = add("feOffset");
            offset.append_attribute("in") = blurred.c_str();
            offset.append_attribute("dx") = text("dx", "2");
            offset.append_attribute("dy") = text("dy", "2");
            offset.append_attribute("result") = moved.c_str();

            pugi::xml_node colour = add("feFlood");
            // The style attribute is copied too, because the flood colour and opacity may be set
            // there.
            for (const char* attr : {"flood-color", "flood-opacity", "style"}) {
                if (pugi::xml_attribute a = n.attribute(attr)) colour.append_attribute(attr) = a.value();
            }
            colour.append_attribute("result") = flood.c_str();

            pugi::xml_node tint = add("feComposite");
            tint.append_attribute("in") = flood.c_str();
            tint.append_attribute("in2") = moved.c_str();
            // "in" keeps the flood only where the moved blur is opaque, multiplying the alphas: a
            // flood opacity of 0.5 over a blur alpha of 0.4 gives 0.2.
            tint.append_attribute("operator") = "in";
            tint.append_attribute("result") = shadow.c_str();

            pugi::xml_node merge = add("feMerge");
            // The merge takes over the original result name, so later steps that refer to it still
            // find the finished picture.
            if (pugi::xml_attribute r = n.attribute("result")) merge.append_attribute("result") = r.value();
            // Merge nodes are painted in order, so the shadow must come before the input to lie
            // under it.
            merge.append_child((prefix + "feMergeNode").c_str()).append_attribute("in") = shadow.c_str();
            merge.append_child((prefix + "feMergeNode").c_str()).append_attribute("in") = in.c_str();

            filter.remove_child(n);
            // A following feDropShadow without an "in" now builds on this merge, so several
            // shadows in a row add up.
            previous = merge;
            n = next;
        }
    }
}

// Fills mElements in document order, with the root as element 0, so a parent's index is always
// lower than its children's. The walk uses its own stack instead of recursion.
void ElementTree::build(pugi::xml_node root) {
    Element top;
    top.xml = root;
    top.name = root.attribute("id").value();
    top.filters = filtersOf(root);
    mElements.push_back(std::move(top));

    struct Pending {
        pugi::xml_node xml;
        int parent;
    };
    std::vector<Pending> stack;
    auto pushChildren = [&](pugi::xml_node n, int index) {
        const std::size_t mark = stack.size();
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element) stack.push_back({c, index});
        }
        // The stack is popped from the back, so each batch of siblings is reversed: children A, B
        // are stored as B, A, and A is handled with all its descendants before B.
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(mark), stack.end());
    };
    pushChildren(root, 0);

    while (!stack.empty()) {
        Pending p = stack.back();
        stack.pop_back();
        const std::string_view name = localName(p.xml);
        // Skipping an element here skips its whole subtree, so shapes inside defs or a filter
        // never become elements.
        if (!inSvgNamespace(p.xml) || !isDrawn(name)) continue;

        const int index = static_cast<int>(mElements.size());
        Element e;
        e.xml = p.xml;
        e.parent = p.parent;
        if (!mRenamed.contains(p.xml)) e.name = p.xml.attribute("id").value();
        // The name was read above, so an element without an id stays nameless although it now gets
        // an id by which it can be addressed.
        if (!*p.xml.attribute("id").value()) {
            p.xml.remove_attribute("id");
            p.xml.append_attribute("id") = freshId("kv").c_str();
        }
        e.id = p.xml.attribute("id").value();
        // A transform that cannot be parsed counts as the identity.
        e.transform = parseTransform(p.xml.attribute("transform").value()).value_or(display::Matrix{});
        const Element& parent = mElements[static_cast<std::size_t>(p.parent)];
        e.ctm = parent.ctm * e.transform;
        // The index of the root's child that this element lies under, or its own if it is that
        // child. serializeCropped uses it to pick the subtree to write.
        e.top = p.parent == 0 ? index : parent.top;
        e.filters = filtersOf(p.xml);
        // A direct child of the root is a symbol of its own and never a frame, whatever its class.
        const bool frame = name == "g" && p.parent != 0 && hasClass(p.xml, "frame");

        mElements.push_back(std::move(e));
        // Looked up again because push_back may have moved the elements, which leaves the earlier
        // parent reference dangling.
        Element& parentRef = mElements[static_cast<std::size_t>(p.parent)];
        parentRef.children.push_back(index);
        if (frame) parentRef.frames.push_back(index);
        if (p.parent == 0 && !mElements.back().name.empty()) mSymbols.push_back(index);
        if (isContainer(name)) pushChildren(p.xml, index);
    }
}

// Finds only named direct children of the root, and returns -1 for any other name.
int ElementTree::findSymbol(std::string_view name) const {
    for (int s : mSymbols) {
        if (mElements[static_cast<std::size_t>(s)].name == name) return s;
    }
    return -1;
}

const FilterReach* ElementTree::filter(const std::string& id) const {
    const auto it = mFilters.find(id);
    return it == mFilters.end() ? nullptr : &it->second;
}

// Records for each child of the root which other children it refers to. The owners of all ids are
// gathered first, because a reference may point forward in the document.
void ElementTree::findReferences(pugi::xml_node root) {
    std::map<std::string, std::size_t, std::less<>> owner;
    std::map<pugi::xml_node, int> drawn;
    for (std::size_t e = 1; e < mElements.size(); ++e) {
        if (mElements[e].parent == 0) drawn[mElements[e].xml] = static_cast<int>(e);
    }
    auto eachInSubtree = [](pugi::xml_node top, auto visit) {
        visit(top);
        forEachElement(top, [&](pugi::xml_node n, int) { visit(n); });
    };
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const auto it = drawn.find(c);
        // An element of -1 marks a child that is not drawn, such as defs or style.
        mTopLevel.push_back({c, it == drawn.end() ? -1 : it->second, {}});
        eachInSubtree(c, [&](pugi::xml_node n) {
            if (*n.attribute("id").value()) owner.emplace(n.attribute("id").value(), mTopLevel.size() - 1);
        });
    }
    for (std::size_t i = 0; i < mTopLevel.size(); ++i) {
        std::set<std::size_t> refs;
        auto refer = [&](std::string_view id) {
            const auto it = owner.find(id);
            // Ids without an owner and references within the same child are dropped; the set
            // removes repeats.
            if (it != owner.end() && it->second != i) refs.insert(it->second);
        };
        eachInSubtree(mTopLevel[i].xml, [&](pugi::xml_node n) {
            for (pugi::xml_attribute a : n.attributes()) {
                std::string_view name = a.name(), value = a.value();
                if ((name == "href" || name.ends_with(":href")) && value.starts_with("#")) refer(value.substr(1));
                // Every attribute is searched for url(#...), so fills, clip paths, masks, markers
                // and style declarations are covered as well as filters.
                for (const std::string& id : filterRefs(value)) refer(id);
            }
        });
        mTopLevel[i].refs.assign(refs.begin(), refs.end());
    }
}

// Writes a document whose viewBox is the crop, holding only the root's children needed for the
// element. The element's whole top-level subtree is included, not the element alone.
std::string ElementTree::serializeCropped(int element, const display::Rectangle& crop) const {
    std::vector<bool> keep(mTopLevel.size(), false);
    std::vector<std::size_t> pending;
    for (std::size_t i = 0; i < mTopLevel.size(); ++i) {
        const int e = mTopLevel[i].element;
        // Undrawn children are always kept, since style rules, for instance, take effect without
        // being referenced. Element 0 is the root and keeps everything.
        if (e < 0 || element == 0 || e == mElements[static_cast<std::size_t>(element)].top) pending.push_back(i);
    }
    while (!pending.empty()) {
        const std::size_t i = pending.back();
        pending.pop_back();
        // Follows references transitively: if A uses B and B is filled from C, all three are kept.
        // This check also ends the loop when children refer to each other in a cycle.
        if (keep[i]) continue;
        keep[i] = true;
        for (std::size_t r : mTopLevel[i].refs) pending.push_back(r);
    }

    const pugi::xml_node root = mXml.document_element();
    pugi::xml_document out;
    pugi::xml_node r = out.append_child(root.name());
    for (pugi::xml_attribute a : root.attributes()) {
        if (std::string_view(a.name()) != "viewBox") r.append_attribute(a.name()) = a.value();
    }
    r.append_attribute("viewBox") = (formatNumber(crop.x) + " " + formatNumber(crop.y) + " " + formatNumber(crop.width) +
                                     " " + formatNumber(crop.height))
                                        .c_str();
    // The inner svg has the original viewBox both as its place and as its viewBox, so it neither
    // moves nor scales anything. It keeps percentages tied to the original size: 50% of a 200 wide
    // document stays 100 even when the crop is 20 wide.
    pugi::xml_node inner = r.append_child((prefixOf(root) + "svg").c_str());
    inner.append_attribute("id") = mWrapperId.c_str();
    inner.append_attribute("x") = formatNumber(mViewBox.x).c_str();
    inner.append_attribute("y") = formatNumber(mViewBox.y).c_str();
    inner.append_attribute("width") = formatNumber(mViewBox.width).c_str();
    inner.append_attribute("height") = formatNumber(mViewBox.height).c_str();
    inner.append_attribute("viewBox") = root.attribute("viewBox").value();
    // A nested svg clips to its own area by default, which would cut off anything drawn outside
    // the original viewBox.
    inner.append_attribute("overflow") = "visible";
    // Copied in document order, not in the order they were found, because that order decides what
    // is painted on top.
    for (std::size_t i = 0; i < mTopLevel.size(); ++i) {
        if (keep[i]) inner.append_copy(mTopLevel[i].xml);
    }
    StringWriter writer;
    out.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    // A member is not moved implicitly on return, so without std::move the whole text would be
    // copied.
    return std::move(writer.out);
}

// Writes the tree as the constructor left it, with the generated ids, the normalized root and the
// expanded drop shadows, not the bytes that were loaded.
std::string ElementTree::serialize() const {
    StringWriter writer;
    mXml.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.out);
}

}  // namespace platform::vector
