#pragma once
#include <string>

namespace game::shop {

// A timed unlimited-undo boost of one type.
class OTimedUndo {
public:
    static inline const std::string TYPE_TIMEDUNDO1 = "2h_undo";
    static inline const std::string TYPE_TIMEDUNDO2 = "24h_undo";

    explicit OTimedUndo(std::string type) : mType(std::move(type)) {}
    const std::string& type() const { return mType; }

private:
    std::string mType;
};

}  // namespace game::shop
