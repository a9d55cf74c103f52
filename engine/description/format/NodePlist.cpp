#include "engine/description/format/NodePlist.h"

#include "engine/utils/Log.h"

namespace engine::description::format {

std::shared_ptr<NodeAbstract> NodePlist::create() { return std::make_shared<NodePlist>(); }

const NodeFields& NodePlist::fields() const {
    static const NodeFields table = [] {
        NodeFields t = abstractFields();
        t.push_back(NodeField::opaque("plistInfo"));
        return t;
    }();
    return table;
}

void NodePlist::init(pugi::xml_node xml) {
    NodeAbstract::init(xml);
    NodeHost& host = NodeHost::current();
    for (pugi::xml_node child : xml.children("plist")) {
        const std::string cl = child.attribute("class").value();
        if (!host.hasClass(cl)) {
            utils::Log::e("[PLIST] Не удалось найти класс: " + cl);
            continue;
        }
        plistInfo.push_back({child.attribute("url").value(), cl});
    }
}

}  // namespace engine::description::format
