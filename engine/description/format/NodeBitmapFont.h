#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/description/format/NodeDisplay.h"

namespace engine::description::format {

// A bitmap font generated from a character set at start of a window.
class NodeBitmapFont : public NodeDisplay {
    O_CLASS(engine::description::format, NodeBitmapFont)

public:
    std::string fontName;
    std::string customId;
    std::int32_t size = 16;
    std::int32_t marginX = 0;
    bool bold = false;
    bool italic = false;
    // The text of every <characters> child, in order.
    std::string characters;
    // Text ids whose texts supply further characters; none without <localized>.
    std::optional<std::vector<std::string>> charactersLocalizer;
    std::string charCase = "normal";
    std::uint32_t charColor = 16777215;
    // Languages whose texts are used; none for all.
    std::optional<std::vector<std::string>> language;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    const NodeFields& fields() const override;
};

}  // namespace engine::description::format
