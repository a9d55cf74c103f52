#pragma once
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace game::windows::gift {

// The text of a gift or an ask: kind, item and number joined by "_".
struct Data {
    std::string kind;
    std::string item;
    std::string numText;  // as sent, unconverted
    int num = 0;          // 0 when not a number
    bool isSend() const { return kind == "send"; }
};

// None when the text has no "_".
inline std::optional<Data> parse(const std::string& text) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        auto at = text.find('_', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    if (parts.size() < 2) return std::nullopt;
    Data d{parts[0], parts[1], parts.size() > 2 ? parts[2] : std::string(), 0};
    if (!d.numText.empty()) {
        char* end = nullptr;
        const long v = std::strtol(d.numText.c_str(), &end, 10);
        if (end && *end == '\0' && v > -1000000000L && v < 1000000000L) d.num = static_cast<int>(v);
    }
    return d;
}

// The statistics type code of an item; 0 for none of the five.
inline int typeCode(const std::string& item) {
    if (item == "lives") return 1;
    if (item == "coins") return 2;
    if (item == "undoes") return 3;
    if (item == "solution3") return 4;
    if (item == "star") return 5;
    return 0;
}

// The most one gift may credit of an item: the lives cap for lives, and the
// largest amount the game itself gives or asks for the others.
inline int creditCap(const std::string& item) {
    switch (typeCode(item)) {
        case 1: return 5;
        case 2: return 100;
        case 3: return 2;
        case 4: return 1;
        case 5: return 1;
        default: return 0;
    }
}

// What one gift of `num` may credit: nothing for a number below 1, never more than the cap.
inline int creditable(const std::string& item, int num) { return num < 1 ? 0 : std::min(num, creditCap(item)); }

// The social network's object id of an item; "" for an item without one.
inline std::string objectId(const std::string& item) {
    if (item == "star") return "584217903364120";
    if (item == "coins") return "584217903364121";
    if (item == "lives") return "584217903364122";
    if (item == "undoes") return "584217903364123";
    if (item == "solution3") return "584217903364124";
    return {};
}

// Hours, ":" and two-digit minutes; leftover seconds are dropped.
inline std::string clockText(int seconds) {
    if (seconds < 0) seconds = 0;
    const int hours = seconds / 3600;
    const int minutes = (seconds - hours * 3600) / 60;
    return std::to_string(hours) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

inline double nowMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace game::windows::gift
