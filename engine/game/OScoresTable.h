#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/game/OScoreParams.h"
#include "platform/amf/Value.h"

namespace engine::game {

// Score lists, one per mode, highest score first. A view: copies share the table.
class OScoresTable {
public:
    using Value = platform::amf::Value;
    static inline const std::string ALIAS = "OScoresTableClass";

    explicit OScoresTable(int modes = 1, int size = 10);
    static std::optional<OScoresTable> from(const Value& value);
    static bool isRecord(const Value& value);

    std::int32_t iMaxElements() const;

    // True for an empty list, else score >= the top score.
    bool IsRecord(int mode, std::int32_t score) const;
    // The top score, 0 for an empty list.
    std::int32_t GetRecord(int mode) const;
    bool AddScore(const std::string& name, std::int32_t score, int mode, std::int32_t level, bool aReplase = false);
    std::optional<OScoreParams> GetScore(int mode, int index) const;
    void Clear(int mode);
    // Highest score first.
    void SortOn(int mode);
    // Index of the first entry with the name, or -1.
    int FindByName(int mode, const std::string& name) const;
    // Entries of the mode's list.
    int size(int mode) const;

    const Value& value() const { return mValue; }

    static void registerAlias();

private:
    struct Wrap {};
    OScoresTable(Wrap, Value v) : mValue(std::move(v)) {}
    // The mode's list; created when `create` and missing.
    Value list(int mode, bool create) const;

    Value mValue;
};

}  // namespace engine::game
