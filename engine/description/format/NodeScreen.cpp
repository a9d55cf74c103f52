#include "engine/description/format/NodeScreen.h"

#include <algorithm>

#include "engine/errors/OError.h"
#include "engine/utils/Log.h"

namespace engine::description::format {

namespace {

// Entries of a comma list with every blank removed.
std::vector<std::string> commaList(std::string_view text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ',')
            out.emplace_back();
        else if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            out.back() += c;
    }
    return out;
}

}  // namespace

std::shared_ptr<NodeAbstract> NodeScreen::create() { return std::make_shared<NodeScreen>(); }

const NodeFields& NodeScreen::screenFields() {
    static const NodeFields table = [] {
        NodeFields t = displayFields();
        t.push_back(NodeField::of("abstract", &NodeScreen::abstract));
        t.push_back(NodeField::of("nocache", &NodeScreen::nocache));
        t.push_back(NodeField::of("async", &NodeScreen::async));
        t.push_back(NodeField::of("sortTypes", &NodeScreen::sortTypes));
        t.push_back(NodeField::of("dimensions", &NodeScreen::dimensions));
        t.push_back(NodeField::opaque("variables"));
        t.push_back(NodeField::of("isModified", &NodeScreen::isModified));
        return t;
    }();
    return table;
}

const NodeFields& NodeScreen::fields() const { return screenFields(); }

bool NodeScreen::isValidSortType(std::string_view text) {
    return text == SORT_TYPE_WIDTH || text == SORT_TYPE_HEIGHT || text == SORT_TYPE_SIDE;
}

void NodeScreen::inherit(pugi::xml_node xml) {
    const std::string parentName = xml.attribute("extends").value();
    const std::shared_ptr<NodeScreen> parent = NodeHost::current().getScreenNode(parentName);
    const pugi::xml_node parentXml = parent ? parent->initialXML() : pugi::xml_node();
    if (!parentXml) {
        const std::string message = "Объявляйте аргумент 'extends' ниже его родителя.";
        utils::Log::e(message);
        throw errors::OError(message);
    }
    std::set<std::string> ownIds;
    for (pugi::xml_node res : xml.children("res")) {
        const std::string id = res.attribute("id").value();
        if (isValidString(id)) ownIds.insert(id);
    }
    for (pugi::xml_node res : parentXml.children("res")) {
        const std::string id = res.attribute("id").value();
        if (!isValidString(id) || !ownIds.contains(id)) xml.append_copy(res);
    }
    for (pugi::xml_attribute a : parentXml.attributes())
        if (!xml.attribute(a.name())) xml.append_attribute(a.name()).set_value(a.value());
    setAttribute(xml, "abstract", "0");
}

void NodeScreen::init(pugi::xml_node xml) {
    if (isValidString(xml.attribute("extends"))) inherit(xml);

    NodeDisplay::init(xml);
    type = "screen";
    if (isValidString(xml.attribute("name"))) name = xml.attribute("name").value();
    nocache = isValidString(xml.attribute("cache")) ? !parseBoolean(xml.attribute("cache")) : true;
    async = isValidString(xml.attribute("async")) ? parseBoolean(xml.attribute("async")) : true;

    sortTypes.reset();
    if (pugi::xml_attribute a = xml.attribute("sortTypes")) {
        std::vector<std::string> kept;
        for (auto& entry : commaList(a.value()))
            if (isValidSortType(entry)) kept.push_back(std::move(entry));
        if (!kept.empty()) sortTypes = std::move(kept);
    }
    abstract = parseBoolean(xml.attribute("abstract"));

    dimensions = {"1x"};
    if (pugi::xml_attribute a = xml.attribute("dimensions")) {
        for (auto& entry : commaList(a.value()))
            if (entry.size() >= 2 && std::find(dimensions.begin(), dimensions.end(), entry) == dimensions.end())
                dimensions.push_back(std::move(entry));
    }

    w = parseInteger(xml.attribute("w").value());
    h = parseInteger(xml.attribute("h").value());

    try {
        readResources(xml);
    } catch (...) {
        keepInitialXML(xml, true);
        throw;
    }
    // Inheriting screens copy the element with what its resources read into it.
    keepInitialXML(xml, true);
}

void NodeScreen::readResources(pugi::xml_node xml) {
    NodeHost& host = NodeHost::current();
    static const char* const handed[] = {"isolated", "absolutePath", "root"};
    for (pugi::xml_node child : xml.children("res")) {
        const std::string childType = child.attribute("type").value();
        if (!isValidString(childType) || !host.isValidType(childType)) continue;
        const NodeFactory factory = host.getNodeClass(childType);
        setAttribute(child, "screenName", name);
        for (const char* attributeName : handed) {
            const pugi::xml_attribute own = xml.attribute(attributeName);
            if (own && !isValidString(child.attribute(attributeName))) setAttribute(child, attributeName, own.value());
        }
        std::shared_ptr<NodeAbstract> node = factory();
        node->init(child);
        if (host.isValidType(node->type)) variables.push_back(std::move(node));
    }
}

void NodeScreen::addResNode(pugi::xml_node xml, std::string_view id) {
    NodeHost& host = NodeHost::current();
    const std::string childType = xml.attribute("type").value();
    if (!isValidString(childType) || !host.isValidType(childType)) return;
    const NodeFactory factory = host.getNodeClass(childType);
    setAttribute(xml, "screenName", name);
    std::shared_ptr<NodeAbstract> node = factory();
    node->init(xml);
    if (!host.isValidType(node->type)) return;
    if (!id.empty()) {
        auto it = std::find_if(variables.begin(), variables.end(), [&](const auto& n) { return n->name == id; });
        if (it != variables.end())
            variables.erase(it);
        else
            utils::Log::e("При добавлении ресурса с id = " + std::string(id) + ", он не был найден.");
    }
    variables.push_back(node);
    added.insert(std::move(node));
    isModified = true;
}

std::shared_ptr<NodeAbstract> NodeScreen::getResNode(std::string_view resId) const {
    for (const auto& node : variables)
        if (node->name == resId) return node;
    return nullptr;
}

void NodeScreen::restore() {
    NodeDisplay::restore();
    for (auto& node : variables) node->restore();
    std::erase_if(variables, [this](const auto& n) { return added.contains(n); });
    added.clear();
    isModified = false;
}

void NodeScreen::updated() {
    NodeDisplay::updated();
    for (auto& node : variables) node->updated();
}

int NodeScreen::isNeedUpdate() const {
    int level = 0;
    for (const auto& node : variables) level = std::max(level, node->isNeedUpdate());
    return level;
}

}  // namespace engine::description::format
