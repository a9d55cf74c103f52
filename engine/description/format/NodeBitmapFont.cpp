/*
 * Reads a font's settings and character sources from its element and refuses a font that has
 * neither characters nor text ids. Optional attributes replace the member defaults only when they
 * hold something usable, so the defaults in the class stand for whatever is left out. List values
 * pass through one splitting helper, and an empty list is treated as no list.
 */
#include "engine/description/format/NodeBitmapFont.h"

#include <algorithm>
#include <cmath>

#include "engine/errors/OError.h"

namespace engine::description::format {

namespace {

// Blanks removed, split at commas; empty entries dropped.
std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
        if (c == ',') {
            if (!current.empty()) out.push_back(std::move(current));
            // A moved-from string has an unspecified value, so this clear is what lets the next
            // entry start empty.
            current.clear();
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') {
            // Blanks go even from inside an entry: "a b, ,c" gives "ab" and "c".
            current += c;
        }
    }
    if (!current.empty()) out.push_back(std::move(current));
    return out;
}

}  // namespace

std::shared_ptr<NodeAbstract> NodeBitmapFont::create() { return std::make_shared<NodeBitmapFont>(); }

const NodeFields& NodeBitmapFont::fields() const {
    static const NodeFields table = [] {
        NodeFields t = displayFields();
        t.push_back(NodeField::of("fontName", &NodeBitmapFont::fontName));
        t.push_back(NodeField::of("customId", &NodeBitmapFont::customId));
        t.push_back(NodeField::of("size", &NodeBitmapFont::size));
        t.push_back(NodeField::of("marginX", &NodeBitmapFont::marginX));
        t.push_back(NodeField::of("bold", &NodeBitmapFont::bold));
        t.push_back(NodeField::of("italic", &NodeBitmapFont::italic));
        t.push_back(NodeField::of("characters", &NodeBitmapFont::characters));
        t.push_back(NodeField::of("charactersLocalizer", &NodeBitmapFont::charactersLocalizer));
        t.push_back(NodeField::of("charCase", &NodeBitmapFont::charCase));
        t.push_back(NodeField::of("charColor", &NodeBitmapFont::charColor));
        t.push_back(NodeField::of("language", &NodeBitmapFont::language));
        return t;
    }();
    return table;
}

void NodeBitmapFont::init(pugi::xml_node xml) {
    NodeDisplay::init(xml);
    fontName = xml.attribute("fontFamily").value();
    if (isValidString(xml.attribute("customId"))) customId = xml.attribute("customId").value();
    if (isValidString(xml.attribute("size"))) {
        // Clamping comes before the cast because converting an out-of-range real to an integer is
        // undefined. 12.9 becomes 12 and 1e12 becomes 2147483647; text that gives no finite number
        // keeps the default 16.
        if (auto v = parseReal(xml.attribute("size").value()); v && std::isfinite(*v))
            size = static_cast<std::int32_t>(std::clamp(std::trunc(*v), -2147483648.0, 2147483647.0));
    }
    if (isValidString(xml.attribute("marginX"))) marginX = parseInteger(xml.attribute("marginX").value());
    bold = parseBoolean(xml.attribute("bold"));
    italic = parseBoolean(xml.attribute("italic"));

    for (pugi::xml_node child : xml.children("characters")) characters += child.text().get();
    if (pugi::xml_node localized = xml.child("localized")) {
        auto ids = splitList(localized.text().get());
        if (!ids.empty()) charactersLocalizer = std::move(ids);
    }
    // The match is exact and case-sensitive; other text leaves "normal" in place.
    if (const std::string_view c = xml.attribute("case").value(); c == "normal" || c == "upper" || c == "lower")
        charCase = c;
    if (isValidString(xml.attribute("color"))) charColor = parseColor(xml.attribute("color").value());
    if (isValidString(xml.attribute("language"))) {
        auto ids = splitList(xml.attribute("language").value());
        if (!ids.empty()) language = std::move(ids);
    }

    // This has to follow the reading of both sources. A <localized> element holding only commas
    // and blanks leaves the list unset, so it does not satisfy the check by itself.
    if (characters.empty() && !charactersLocalizer)
        throw errors::OError(
            "[NodeBitmapFont] Не подан набор символов. Используйте ноду <characters> или <localized> для их "
            "определения.");
}

}  // namespace engine::description::format
