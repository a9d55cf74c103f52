#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/description/format/NodeDisplay.h"

namespace engine::description::format {

// One window of the description: its attributes and its resources.
class NodeScreen : public NodeDisplay {
    O_CLASS(engine::description::format, NodeScreen)

public:
    static inline const std::string TEXTURES_DIR_NAME = "textures/";
    static inline const std::string DIMENSIONS_PREFIX = "@";
    static inline const std::string DIMENSIONS_POSTFIX = "x";
    static inline const std::string TEXTURES_HD_POSTFIX = "~hd";
    static inline const std::string SORT_TYPE_WIDTH = "width";
    static inline const std::string SORT_TYPE_HEIGHT = "height";
    static inline const std::string SORT_TYPE_SIDE = "side";

    bool abstract = false;
    bool nocache = true;
    bool async = true;
    // None: the packer's own orders.
    std::optional<std::vector<std::string>> sortTypes;
    std::vector<std::string> dimensions{"1x"};
    // The screen's resources in description order.
    std::vector<std::shared_ptr<NodeAbstract>> variables;
    bool isModified = false;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    // Reads one more resource element into the screen, replacing the node of
    // `id` when one is named; undone by restore().
    void addResNode(pugi::xml_node xml, std::string_view id = {});
    // The first resource of that id, or null.
    std::shared_ptr<NodeAbstract> getResNode(std::string_view resId) const;
    void restore() override;
    void updated() override;
    // The highest level among the resources; the screen's own is not counted.
    int isNeedUpdate() const override;
    const NodeFields& fields() const override;

protected:
    static const NodeFields& screenFields();
    static bool isValidSortType(std::string_view text);

    // Nodes added at run time.
    std::set<std::shared_ptr<NodeAbstract>> added;

private:
    void inherit(pugi::xml_node xml);
    void readResources(pugi::xml_node xml);
};

}  // namespace engine::description::format
