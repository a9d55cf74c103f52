#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/description/resourse/ResourseAbstract.h"

namespace engine::description::resourse {

// A file read as JSON. The bytes are held only until the first creation,
// which parses them into a std::shared_ptr<nlohmann::json>.
class ResourseJSON : public ResourseAbstract {
    O_CLASS(engine::description::resourse, ResourseJSON)

public:
    using ResourseAbstract::ResourseAbstract;

    void build() override;
    bool isBuildDone() override { return dataBytes != nullptr || mCreated || mError; }
    // Null when the file failed; an empty object when the text does not parse.
    std::any create() override;

    static constexpr std::size_t kMaxBytes = 32u << 20;
    static constexpr int kMaxDepth = 256;

    // The parsed text; none, and the reason, when it is not JSON, is longer
    // than kMaxBytes or nests deeper than kMaxDepth.
    // A member of the root object that nests too deep is read as null and its
    // key added to `refused`; the rest of the document stays.
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& error);
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& error,
                                               std::vector<std::string>* refused);

private:
    bool mCreated = false;
};

}  // namespace engine::description::resourse
