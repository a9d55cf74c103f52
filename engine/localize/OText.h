#pragma once
#include <string>

namespace engine::localize {

// One localised string.
class OText {
public:
    OText() = default;
    // Every backslash followed by "n" in `str` becomes a line feed.
    OText(std::string id, const std::string& str);

    const std::string& id() const { return mId; }
    const std::string& str() const { return mStr; }

    // Engine-internal.
    void setId(std::string id) { mId = std::move(id); }
    void setStr(std::string str) { mStr = std::move(str); }

private:
    std::string mId;
    std::string mStr;
};

}  // namespace engine::localize
