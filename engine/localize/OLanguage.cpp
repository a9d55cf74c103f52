/*
 * Reads one language's texts from parsed XML into two maps and answers lookups from them, own file
 * first. The maps are filled once, in the constructor, with copies of the strings, so the XML
 * documents need not outlive it.
 */
#include "engine/localize/OLanguage.h"

namespace engine::localize {

namespace {
std::string trimmed(const char* text) {
    std::string s = text;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}
}  // namespace

OLanguage::OLanguage(std::string id, std::string name, pugi::xml_node xml, pugi::xml_node xmlCommon)
    : mId(std::move(id)), mName(std::move(name)) {
    read(xml, mTexts);
    read(xmlCommon, mTextsCommon);
}

void OLanguage::read(pugi::xml_node xml, Texts& into) {
    if (!xml) return;
    pugi::xml_node root = xml;
    // The text entries are children of the root element, so a document node is first resolved to
    // it, past any declaration or comment.
    if (xml.type() == pugi::node_document)
        root = xml.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    for (pugi::xml_node text : root.children("text")) {
        std::string id = text.attribute("id").value();
        // A repeated id keeps its last entry; a text without an id attribute is filed under the
        // empty string.
        into[id] = std::make_shared<OText>(id, trimmed(text.text().get()));
    }
}

std::shared_ptr<OText> OLanguage::getString(const std::string& id) const {
    if (auto it = mTexts.find(id); it != mTexts.end()) return it->second;
    if (auto it = mTextsCommon.find(id); it != mTextsCommon.end()) return it->second;
    return nullptr;
}

std::vector<std::string> OLanguage::getSupportedId() const {
    std::vector<std::string> ids;
    ids.reserve(mTexts.size() + mTextsCommon.size());
    for (const auto& [id, text] : mTexts) ids.push_back(id);
    for (const auto& [id, text] : mTextsCommon)
        if (!mTexts.count(id)) ids.push_back(id);
    return ids;
}

}  // namespace engine::localize
