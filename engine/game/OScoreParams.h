#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/amf/Value.h"

namespace engine::game {

// One entry of a score table. A view: copies share the same record.
class OScoreParams {
public:
    using Value = platform::amf::Value;
    static inline const std::string ALIAS = "OScoreParamsClass";

    // Stores the values and the creation time.
    explicit OScoreParams(const std::string& name = "", std::int32_t score = 0, std::int32_t level = 0);
    static std::optional<OScoreParams> from(const Value& value);
    static bool isRecord(const Value& value);

    std::string iName() const;
    std::int32_t iScore() const;
    std::int32_t iLevel() const;
    // Milliseconds since 1970.
    double iTime() const;
    void setIName(const std::string& v);
    void setIScore(std::int32_t v);
    void setILevel(std::int32_t v);
    void setITime(double v);

    const Value& value() const { return mValue; }

    static void registerAlias();

private:
    struct Wrap {};
    OScoreParams(Wrap, Value v) : mValue(std::move(v)) {}
    Value mValue;
};

}  // namespace engine::game
