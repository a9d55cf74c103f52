#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/description/format/NodeImage.h"
#include "engine/description/format/NodeText.h"

namespace engine::description::format {

// A button: its normal and pressed states, a label and content of its own.
class NodeButton : public NodeImage {
    O_CLASS(engine::description::format, NodeButton)

public:
    std::shared_ptr<NodeImage> up;
    std::shared_ptr<NodeImage> down;
    std::shared_ptr<NodeText> text;
    std::int32_t hitMargin = 0;
    std::vector<std::shared_ptr<NodeDisplay>> items;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    const NodeFields& fields() const override;

private:
    // Gives a state or label element what the button hands down.
    void handDown(pugi::xml_node button, pugi::xml_node child, const char* childType) const;
    std::shared_ptr<NodeImage> readState(pugi::xml_node button, pugi::xml_node child) const;
};

}  // namespace engine::description::format
