#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/description/format/INode.h"
#include "engine/description/format/NodeField.h"
#include "engine/description/format/NodeHost.h"
#include "engine/utils/ClassName.h"
#include "platform/amf/Value.h"

namespace engine::description::format {

// The parsed attributes of one element of the resource description. Nodes are
// plain data: made by their container, kept as long as the description tree.
class NodeAbstract : public INode {
    O_CLASS(engine::description::format, NodeAbstract)

public:
    using Value = platform::amf::Value;

    static inline const std::string UNDEFINED = "undefined";
    static inline const std::string PRIORITY_EMBED = "embed";
    static inline const std::string PRIORITY_EXTERNAL = "external";
    static inline const std::string URL_APPLICATION = "app:/";
    static inline const std::string URL_APPLICATION_STORAGE = "app-storage:/";
    // Elements nested deeper in the description are refused.
    static constexpr int MAX_DEPTH = 64;

    std::string name = UNDEFINED;
    std::string type = UNDEFINED;
    bool skip = false;
    std::string screenName;
    std::string priority = PRIORITY_EMBED;
    bool isolated = false;
    bool absolutePath = false;

    NodeAbstract() = default;
    NodeAbstract(const NodeAbstract&) = delete;
    NodeAbstract& operator=(const NodeAbstract&) = delete;
    ~NodeAbstract() override = default;

    static std::shared_ptr<NodeAbstract> create();

    // Stores the root and derives the root path from it.
    void setRoot(const std::string& value);
    const std::string& root() const { return mRoot; }
    // The folder of files next to the description (tree cache, atlas cache).
    const std::string& rootPath() const { return mRootPath; }

    // Merges the defaults into the element, reads the common attributes, then
    // translate() of the most derived class.
    void init(pugi::xml_node xml) override;
    // Attributes that an enclosing element may supply.
    void translate(pugi::xml_node xml) override;
    // Gives every edited field back its value from before its first edit.
    void restore() override;

    // One run-time change of a field by name; false (and logged) when refused.
    bool edit(const std::string& paramName, const Value& paramValue, int vectorIndex = -1);
    // 0 nothing changed, 1 reload the data, 2 rebuild the textures as well.
    virtual int isNeedUpdate() const { return mNeedUpdate; }
    virtual void checkNeedUpdate(const std::string& paramName, const Value& value);
    virtual void updated();
    // Records the field's value on its first change, then stores the new one.
    virtual void setParam(const std::string& paramName, const Value& paramValue, int vectorIndex = -1);

    // The public fields by name.
    virtual const NodeFields& fields() const;
    const NodeField* findField(const std::string& fieldName) const;
    // A field's value, undefined when the node has no such field.
    Value getField(const std::string& fieldName) const;

    // The element as read, defaults merged, without its children but for a
    // screen; empty before init.
    pugi::xml_node initialXML() const;

protected:
    static const NodeFields& abstractFields();

    // Keeps a copy of the element as it stands now: its attributes, and with
    // `withChildren` its whole subtree (screens, which others inherit from).
    void keepInitialXML(pugi::xml_node xml, bool withChildren = false);
    void raiseNeedUpdate(int level);

    // Value rules of the description.
    static bool isBlank(std::string_view text);
    static bool isValidString(pugi::xml_attribute attribute);
    static bool isValidString(std::string_view text) { return !isBlank(text); }
    static bool isValidPriority(std::string_view text);
    static bool parseBoolean(std::string_view text);
    static bool parseBoolean(pugi::xml_attribute attribute) { return parseBoolean(attribute.value()); }
    static std::uint32_t parseColor(std::string_view text);
    // The leading integer; 0 when the text does not start with one.
    static std::int32_t parseInteger(std::string_view text);
    // The leading decimal number; none when the text does not start with one.
    static std::optional<double> parseReal(std::string_view text);
    // The whole text as a number; blank gives 0, anything else that is not a
    // number gives none.
    static std::optional<double> parseNumber(std::string_view text);

    // Adds each attribute of the default that the element lacks.
    static void mergeDefault(pugi::xml_node xml, pugi::xml_node defaults);
    // Sets an attribute, adding it when missing.
    static void setAttribute(pugi::xml_node xml, const char* attributeName, std::string_view value);

    // The node class of a type (default: this node's own); throws for an
    // unregistered type.
    NodeFactory getNodeClass(const std::string& forType = {}) const;

    int mNeedUpdate = 0;
    // Field name -> the value it had before its first edit.
    std::map<std::string, Value> mEdited;

private:
    std::string mRoot;
    std::string mRootPath;
    // The copy lies in a document shared by the nodes read together: one
    // document per node would take a page of its own for a few attributes.
    std::shared_ptr<pugi::xml_document> mInitialStore;
    pugi::xml_node mInitialXML;
};

}  // namespace engine::description::format
