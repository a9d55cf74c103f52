#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"
#include "platform/vector/FilterReach.h"

namespace platform::vector {

// The structure of an SVG document as the painter will see it: the drawn
// elements with their transforms, frame groups and filters. Building it
// rewrites the document a little so that the painter can address every
// element and draw it in root user units: the root gets a viewBox and no
// size, every drawn element gets a unique id, duplicate ids are renamed and
// drop shadows become the primitives they stand for.
class ElementTree {
public:
    static constexpr int kMaxDepth = 200;

    struct Element {
        pugi::xml_node xml;
        std::string id;    // unique after the rewrite; empty for the root
        std::string name;  // the id the document gave it, if any
        int parent = -1;
        int top = 0;  // the direct child of the root that holds it (0 for the root)
        std::vector<int> children;
        std::vector<int> frames;  // the children that are frame groups
        display::Matrix transform;
        display::Matrix ctm;  // from its own units to root user units
        std::vector<std::string> filters;
    };

    // Throws VectorError for text that is not an SVG document.
    explicit ElementTree(std::string_view bytes);

    ElementTree(const ElementTree&) = delete;
    ElementTree& operator=(const ElementTree&) = delete;

    // Element 0 is the root <svg>.
    const std::vector<Element>& elements() const { return mElements; }
    // Drawn direct children of the root that have an id, in document order.
    const std::vector<int>& symbols() const { return mSymbols; }
    int findSymbol(std::string_view name) const;
    // Nothing for an id that names no filter.
    const FilterReach* filter(const std::string& id) const;
    // The root user space: what the painter's viewport shows.
    const display::Rectangle& viewBox() const { return mViewBox; }
    // The rewritten document for the painter.
    std::string serialize() const;
    // The document cut down for drawing `element`: the symbol that holds it,
    // the symbols that one refers to and everything that is not drawn, shown
    // through `crop` (root user units). Root user units and percentages stay
    // as they were: the content sits in an inner <svg> of the old viewBox.
    // The painter makes its layers as large as the root's viewBox, so a
    // small crop makes filters cheap.
    std::string serializeCropped(int element, const display::Rectangle& crop) const;
    // The id of that inner <svg>.
    const std::string& wrapperId() const { return mWrapperId; }

private:
    void normalizeRoot(pugi::xml_node root);
    void assignIds(pugi::xml_node root);
    void readFilters(pugi::xml_node root);
    void expandDropShadows(pugi::xml_node root);
    void build(pugi::xml_node root);
    void findReferences(pugi::xml_node root);
    std::string freshId(const char* prefix);

    pugi::xml_document mXml;
    std::vector<Element> mElements;
    std::vector<int> mSymbols;
    std::map<std::string, FilterReach, std::less<>> mFilters;
    display::Rectangle mViewBox;
    std::map<std::string, int, std::less<>> mUsedIds;
    std::set<pugi::xml_node> mRenamed;
    // Per child of the root: the element it became (-1 when not drawn) and
    // the other children its subtree refers to by id.
    struct TopLevel {
        pugi::xml_node xml;
        int element = -1;
        std::vector<std::size_t> refs;
    };
    std::vector<TopLevel> mTopLevel;
    std::string mWrapperId;
    int mNextId = 0;
};

}  // namespace platform::vector
