#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/description/format/NodeDisplay.h"

namespace engine::description::format {

// A list of like resources, typed "<item type>/vector".
class NodeVector : public NodeDisplay {
    O_CLASS(engine::description::format, NodeVector)

public:
    std::vector<std::shared_ptr<NodeAbstract>> items;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    int isNeedUpdate() const override;
    void updated() override;
    void restore() override;
    // With an index, changes only that item (the last one past the end);
    // without, the list's own field and then every item's.
    void setParam(const std::string& paramName, const Value& paramValue, int vectorIndex = -1) override;
    const NodeFields& fields() const override;

    const std::string& getChildType() const { return childType; }

protected:
    // The type before the first "/".
    std::string childType;

private:
    static void changeItem(NodeAbstract& item, const std::string& paramName, const Value& paramValue);
};

}  // namespace engine::description::format
