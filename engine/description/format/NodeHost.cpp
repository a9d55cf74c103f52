#include "engine/description/format/NodeHost.h"

#include "engine/errors/OError.h"

namespace engine::description::format {

namespace {
NodeHost*& installed() {
    static NodeHost* host = nullptr;
    return host;
}
}  // namespace

pugi::xml_node NodeHost::getAppDefaultXML(const std::string&) { return {}; }
pugi::xml_node NodeHost::getScreenDefaultXML(const std::string&, const std::string&) { return {}; }
std::shared_ptr<NodeScreen> NodeHost::getScreenNode(const std::string&) { return nullptr; }

NodeFactory NodeHost::getNodeClass(const std::string& type) {
    throw errors::OError("Не удается найти зарегистрированный тип ресурса: " + type);
}

bool NodeHost::isValidType(const std::string&) { return false; }
bool NodeHost::hasClass(const std::string&) { return false; }
void NodeHost::addURLToVectorCapture(const CaptureRecord&) {}

NodeHost& NodeHost::current() {
    static NodeHost none;
    NodeHost* host = installed();
    return host ? *host : none;
}

void NodeHost::install(NodeHost* host) { installed() = host; }

}  // namespace engine::description::format
