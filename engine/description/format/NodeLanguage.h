#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/description/format/NodeAbstract.h"

namespace engine::description::format {

// The list of languages and the names of their text files.
class NodeLanguage : public NodeAbstract {
    O_CLASS(engine::description::format, NodeLanguage)

public:
    std::string fileName;
    std::string fileNameCommon;
    // Id of the default language.
    std::string def;
    // One map of attributes per <lang> child, in order ("id", "name", ...).
    std::vector<std::map<std::string, std::string>> lang;

    static std::shared_ptr<NodeAbstract> create();

    void init(pugi::xml_node xml) override;
    const NodeFields& fields() const override;
};

}  // namespace engine::description::format
