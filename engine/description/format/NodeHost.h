#pragma once
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace engine::description::format {

class NodeAbstract;
class NodeScreen;

// Makes an empty node of one class; the type registry holds one per type.
using NodeFactory = std::shared_ptr<NodeAbstract> (*)();

// What description nodes ask of the resource manager and the type registry
// while they read the description. The manager installs itself; without it
// there are no defaults, no screens, no registered types and no classes.
class NodeHost {
public:
    // A vector-art document that a display node names.
    struct CaptureRecord {
        std::string source;
        std::string root;
        bool absolutePath = false;
    };

    virtual ~NodeHost() = default;

    // The application's default <res> of a type, or an empty node. May throw
    // when the defaults are ambiguous.
    virtual pugi::xml_node getAppDefaultXML(const std::string& type);
    // A screen's default <res> of a type, or an empty node; may throw likewise.
    virtual pugi::xml_node getScreenDefaultXML(const std::string& screenName, const std::string& type);
    // A screen read before, by name, or null.
    virtual std::shared_ptr<NodeScreen> getScreenNode(const std::string& name);
    // The node class of a registered type; throws OError for any other name.
    virtual NodeFactory getNodeClass(const std::string& type);
    virtual bool isValidType(const std::string& type);
    // Whether a class of the program has this qualified name.
    virtual bool hasClass(const std::string& qualifiedName);
    virtual void addURLToVectorCapture(const CaptureRecord& record);

    // The installed host, or one that knows nothing.
    static NodeHost& current();
    // Null uninstalls.
    static void install(NodeHost* host);
};

}  // namespace engine::description::format
