/*
 * Repairs XML text before pugixml sees it, by putting a blank where a closing quote inside a tag
 * touches the next name. One index walks the text once: at each '<' the scanner picks the kind of
 * construct that begins, and that branch copies it and leaves the index after its end. load runs
 * this scan first and parses the result.
 */
#include "engine/description/format/XmlLoader.h"

namespace engine::description::format {

namespace {

// Bytes from 0x80 up are accepted, so a name that opens with a multi-byte UTF-8 letter counts too.
bool startsNameChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

// Copies text[i..] up to and including `end`; returns the index after it.
std::size_t copyThrough(std::string_view text, std::size_t i, std::string_view end, std::string& out) {
    const std::size_t found = text.find(end, i);
    // When the end mark is missing, the rest of the text is copied, so the caller's loop still
    // finishes.
    const std::size_t stop = found == std::string_view::npos ? text.size() : found + end.size();
    out.append(text.substr(i, stop - i));
    return stop;
}

}  // namespace

std::string XmlLoader::separateAttributes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '<') {
            out += c;
            ++i;
            continue;
        }
        const std::string_view rest = text.substr(i);
        // Comments and CDATA also begin with "<!", so they must be tested before the general
        // declaration branch.
        if (rest.starts_with("<!--")) {
            i = copyThrough(text, i, "-->", out);
        } else if (rest.starts_with("<![CDATA[")) {
            i = copyThrough(text, i, "]]>", out);
        } else if (rest.starts_with("<!")) {
            // A declaration: copied to its closing '>', past any internal subset.
            int depth = 0;
            char quote = 0;
            for (; i < text.size(); ++i) {
                const char d = text[i];
                out += d;
                if (quote) {
                    if (d == quote) quote = 0;
                } else if (d == '"' || d == '\'') {
                    quote = d;
                } else if (d == '[') {
                    ++depth;
                } else if (d == ']') {
                    --depth;
                } else if (d == '>' && depth <= 0) {
                    ++i;
                    break;
                }
            }
        } else {
            // A tag or a processing instruction: quotes are tracked to its end.
            char quote = 0;
            for (; i < text.size(); ++i) {
                const char d = text[i];
                out += d;
                if (quote) {
                    if (d == quote) {
                        quote = 0;
                        // In a="1"b="2" the quote after 1 closes the value and b starts a name, so
                        // a blank goes between them. Before '>', '/' or an existing blank nothing
                        // is added.
                        if (i + 1 < text.size() && startsNameChar(static_cast<unsigned char>(text[i + 1]))) out += ' ';
                    }
                } else if (d == '"' || d == '\'') {
                    quote = d;
                } else if (d == '>') {
                    ++i;
                    break;
                }
            }
        }
    }
    return out;
}

pugi::xml_parse_result XmlLoader::load(pugi::xml_document& document, std::string_view text, unsigned int options) {
    const std::string prepared = separateAttributes(text);
    // load_buffer parses its own copy of the bytes, so the local string may go when this returns.
    return document.load_buffer(prepared.data(), prepared.size(), options, pugi::encoding_auto);
}

}  // namespace engine::description::format
