#pragma once
#include <cstdint>
#include <string>

#include "engine/description/format/NodeImage.h"

namespace engine::description::format {

// A text field; the text shown is given by its text id, held in `source`.
class NodeText : public NodeImage {
    O_CLASS(engine::description::format, NodeText)

public:
    static inline const std::string DEFAULT_FONT_NAME = "_sans";
    static constexpr std::int32_t DEFAULT_FONT_SIZE = 14;

    std::string fontName = DEFAULT_FONT_NAME;
    std::int32_t fontSize = DEFAULT_FONT_SIZE;
    bool bold = false;
    std::uint32_t color = 0;
    bool border = false;
    std::string halign = "default";
    std::string valign = "default";
    std::string stringCase = "normal";
    bool wordWrap = true;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    void translate(pugi::xml_node xml) override;
    const NodeFields& fields() const override;
};

}  // namespace engine::description::format
