#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/amf/Value.h"

namespace engine::game {

// The progress of one game mode. A view: copies share the same record.
class OGameParams {
public:
    using Value = platform::amf::Value;
    static inline const std::string ALIAS = "OGameParamsClass";

    OGameParams();
    static std::optional<OGameParams> from(const Value& value);
    static bool isRecord(const Value& value);

    std::int32_t iLevel() const;
    std::int32_t iScore() const;
    std::int32_t iLevelScore() const;
    std::int32_t iCGamesStart() const;
    std::int32_t iCGamesEnd() const;
    std::optional<std::string> iSavedGame() const;
    void setILevel(std::int32_t v);
    void setIScore(std::int32_t v);
    void setILevelScore(std::int32_t v);
    void setICGamesStart(std::int32_t v);
    void setICGamesEnd(std::int32_t v);
    void setISavedGame(std::optional<std::string> v);
    // The free per-mode object, made empty on first use.
    Value iExtended();

    const Value& value() const { return mValue; }

    static void registerAlias();

private:
    struct Wrap {};
    OGameParams(Wrap, Value v) : mValue(std::move(v)) {}
    std::int32_t intAt(const char* name) const;
    Value mValue;
};

}  // namespace engine::game
