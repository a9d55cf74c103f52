/*
 * Converts the signed-in player's profile to and from JSON and bounds what it receives on the way
 * in. fromJson cleans lives, times and both data texts before storing them, so later readers get
 * bounded values. The members are public, however, so livesWithin checks the lives again against
 * the cap its caller passes.
 */
#include "engine/social/OSocialMe.h"

#include <algorithm>

#include "engine/social/PublicData.h"

namespace engine::social {

// With a cap of 5, 8 lives give 5 and 3 stay 3, while a negative count gives -1 so callers can
// tell unset from zero.
double OSocialMe::livesWithin(double cap) const {
    if (heart < 0) return -1;
    // A negative cap is raised to 0 because std::clamp requires its upper bound not to be below
    // the lower one.
    return std::clamp(heart, 0.0, std::max(cap, 0.0));
}

Text OSocialMe::boundPrivateData(const Text& text) {
    // Null and empty texts return early; otherwise an empty text would be split into one empty
    // part and come back as a number.
    if (!text || text->empty()) return text;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto sep = text->find('_', start);
        // Empty parts are kept, so "3__7" splits into "3", "" and "7" and every later field keeps
        // its position. The last part runs to the end of the text.
        parts.push_back(text->substr(start, sep == std::string::npos ? sep : sep - start));
        if (sep == std::string::npos) break;
        start = sep + 1;
    }
    // The loop above always adds at least one part, so parts[0] exists; the second field may not.
    parts[0] = std::to_string(PublicData::boundPack(PublicData::fieldNumber(parts[0])));
    if (parts.size() > 1) parts[1] = std::to_string(PublicData::boundLevelCode(PublicData::fieldNumber(parts[1])));
    std::string out = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) out += "_" + parts[i];
    return out;
}

OSocialMe OSocialMe::fromJson(const nlohmann::json& object) {
    OSocialMe me;
    me.readFields(object);
    fields::read(object, "exp", me.exp);
    fields::read(object, "heart", me.heart);
    if (me.heart < 0) me.heart = -1;
    // scores stays null unless an array arrives, and an empty array gives an empty list. Entries
    // that are not objects are skipped.
    if (auto it = object.find("scores"); it != object.end() && it->is_array()) {
        me.scores.emplace();
        for (const auto& s : *it)
            if (s.is_object()) me.scores->push_back(OSocialScore::fromJson(s));
    }
    fields::read(object, "message_blocked", me.message_blocked);
    fields::read(object, "heart_regen_starts_at", me.heart_regen_starts_at);
    if (me.heart_regen_starts_at < 0) me.heart_regen_starts_at = -1;
    Text privateData;
    fields::read(object, "private_data", privateData);
    me.private_data = boundPrivateData(privateData);
    Text publicData;
    fields::read(object, "public_data", publicData);
    // Only the text rebuilt by PublicData is stored; if it reads nothing, public_data stays null.
    if (auto place = PublicData::read(publicData)) me.public_data = place->text();
    fields::read(object, "message_count", me.message_count);
    fields::read(object, "server_time", me.server_time);
    return me;
}

nlohmann::json OSocialMe::toJson() const {
    nlohmann::json object = nlohmann::json::object();
    writeFields(object);
    object["exp"] = exp;
    object["heart"] = heart;
    if (scores) {
        object["scores"] = nlohmann::json::array();
        for (const auto& s : *scores) object["scores"].push_back(s.toJson());
    } else {
        object["scores"] = nullptr;
    }
    object["message_blocked"] = message_blocked;
    object["heart_regen_starts_at"] = heart_regen_starts_at;
    object["private_data"] = fields::write(private_data);
    object["public_data"] = fields::write(public_data);
    object["message_count"] = message_count;
    object["server_time"] = server_time;
    return object;
}

std::string OSocialMe::toString() const {
    fields::Line line;
    lineFields(line);
    line.add("exp", exp).add("heart", heart);
    // The list is built by hand and appended to the line's text, giving scores=null, scores=[] or
    // the entries joined by commas.
    std::string list = "null";
    if (scores) {
        list = "[";
        for (std::size_t i = 0; i < scores->size(); ++i) list += (i ? "," : "") + (*scores)[i].toString();
        list += "]";
    }
    line.text += " scores=" + list;
    line.add("message_blocked", message_blocked).add("heart_regen_starts_at", heart_regen_starts_at)
        .add("private_data", private_data).add("public_data", public_data).add("message_count", message_count)
        .add("server_time", server_time);
    return line.close("OSocialMe");
}

}  // namespace engine::social
