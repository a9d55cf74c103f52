#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "engine/description/resourse/ResourseAbstract.h"

namespace engine::description::resourse {

// A file read as an XML document; creates the document (the same one every
// time). A document nested deeper than kMaxDepth or with more than kMaxNodes
// nodes fails the load.
class ResourseXML : public ResourseAbstract {
    O_CLASS(engine::description::resourse, ResourseXML)

public:
    using ResourseAbstract::ResourseAbstract;

    void build() override;
    bool isBuildDone() override { return dataXML != nullptr || mError; }
    std::any create() override;

    static constexpr std::size_t kMaxDepth = 256;
    static constexpr std::size_t kMaxNodes = 1u << 20;

    // Why the document is beyond those limits; none when it is within them.
    static std::optional<std::string> checkLimits(const pugi::xml_node& document);

protected:
    void onLoadXMLComplete() override;
};

}  // namespace engine::description::resourse
