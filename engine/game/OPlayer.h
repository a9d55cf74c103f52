#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/game/OGameParams.h"
#include "engine/game/OScoresTable.h"
#include "platform/amf/Value.h"

namespace engine::game {

// One player record: its fields and free named extra members. A view:
// copies share the same record.
class OPlayer {
public:
    using Value = platform::amf::Value;
    static inline const std::string ALIAS = "OPlayerClass";

    OPlayer(const std::string& name, const std::string& uniqueCode, const std::string& password, int modes = 1,
            int tableSize = 10, int randomRange = 10, const std::string& language = "en");
    static std::optional<OPlayer> from(const Value& value);
    static bool isRecord(const Value& value);

    std::string iName() const;
    std::string iUniqueCode() const;
    std::string iPassword() const;
    std::int32_t iMode() const;
    std::int32_t iRNDFactor() const;
    std::string iLang() const;
    void setIUniqueCode(const std::string& v);
    void setIPassword(const std::string& v);
    void setIMode(std::int32_t v);
    // The record of a mode, or none.
    std::optional<OGameParams> gameParams(int mode) const;
    // The personal score table (made when the record lacks one).
    OScoresTable iScoreTable() const;
    void setIScoreTable(const OScoresTable& table);

    // Extra members (the game's "custom_" values); null when missing.
    Value getExtra(const std::string& name) const;
    void setExtra(const std::string& name, Value value);
    void deleteExtra(const std::string& name);

    const Value& value() const { return mValue; }

    static void registerAlias();

private:
    struct Wrap {};
    OPlayer(Wrap, Value v) : mValue(std::move(v)) {}
    std::string textAt(const char* name) const;
    Value mValue;
};

}  // namespace engine::game
