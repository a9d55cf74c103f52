/*
 * Turns loaded bytes into a JSON value within limits on length and nesting. create passes the text
 * to parse, where findTooDeep scans it before the nlohmann parser sees it, so that over-deep
 * members of the root object can be replaced by null and the rest still read. The bytes are
 * dropped once taken, and a text that fails to parse gives an empty object and a log entry.
 */
#include "engine/description/resourse/ResourseJSON.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/description/format/NodeJSON.h"
#include "engine/utils/Log.h"

namespace engine::description::resourse {

void ResourseJSON::build() {
    auto node = std::dynamic_pointer_cast<format::NodeJSON>(mNode);
    if (!node) {
        mError = true;
        return;
    }
    loadBytes(node->url.empty() ? format::NodeAbstract::UNDEFINED : node->url, node->priority);
}

namespace {

// The half-open range of a member's value, without its key. The key is kept as written, with its
// escapes not decoded.
struct Span {
    std::size_t begin = 0, end = 0;
    std::string key;
};

// One linear pass over the text that finds where it nests deeper than
// `maxDepth`. A member of the root object that does is returned as a span to
// cut; false when the nesting is too deep elsewhere.
bool findTooDeep(std::string_view text, int maxDepth, std::vector<Span>& cut) {
    int depth = 0;
    bool inString = false, escaped = false, rootObject = false, seenRoot = false;
    std::size_t stringStart = 0, memberStart = 0;
    std::string key;
    bool cutting = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Brackets inside a string must not count, and a quote after a backslash does not end it.
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') {
                inString = false;
                // A string value of the root lands here too, but the next member's key replaces it
                // before that member's container opens.
                if (depth == 1 && rootObject && !cutting) key.assign(text.substr(stringStart, i - stringStart));
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                stringStart = i + 1;
                break;
            case '{':
            case '[':
                if (!seenRoot) {
                    seenRoot = true;
                    rootObject = c == '{';
                }
                if (depth == 1 && rootObject) memberStart = i;
                // With maxDepth 2, {"a":[[1]],"b":3} reaches the limit at the inner bracket; the
                // cut runs from the outer one, so the text becomes {"a":null,"b":3}. A root array
                // has no member to cut and is refused whole.
                if (depth >= maxDepth && !cutting) {
                    if (!rootObject || depth < 1) return false;
                    cutting = true;
                }
                ++depth;
                break;
            case '}':
            case ']':
                // A stray closing bracket cannot take the depth below 0; whether brackets match is
                // left to the parser.
                if (depth > 0) --depth;
                if (cutting && depth == 1) {
                    cut.push_back({memberStart, i + 1, key});
                    cutting = false;
                }
                break;
            default:
                break;
        }
    }
    // A text that ends inside a member being cut is refused as well, since that span has no end.
    return !cutting;
}

}  // namespace

std::optional<nlohmann::json> ResourseJSON::parse(std::string_view text, std::string& error) {
    return parse(text, error, nullptr);
}

std::optional<nlohmann::json> ResourseJSON::parse(std::string_view text, std::string& error,
                                                  std::vector<std::string>* refused) {
    if (text.size() > kMaxBytes) {
        error = "the text is longer than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::vector<Span> cut;
    if (!findTooDeep(text, kMaxDepth, cut)) {
        error = "nesting deeper than " + std::to_string(kMaxDepth);
        return std::nullopt;
    }
    std::string kept;
    if (!cut.empty()) {
        // Each over-deep member is read as null; the rest of the file stays.
        kept.reserve(text.size());
        // The spans come in text order and do not overlap, so one forward pass copies what lies
        // between them.
        std::size_t at = 0;
        for (const Span& s : cut) {
            kept.append(text.substr(at, s.begin - at));
            kept.append("null");
            at = s.end;
            if (refused) refused->push_back(s.key);
        }
        kept.append(text.substr(at));
        // The view now points into kept, which has to live until the parse is over.
        text = kept;
    }
    // The last argument turns exceptions off; a malformed text gives a discarded value instead.
    auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        error = "the text is not JSON";
        if (refused) refused->clear();
        return std::nullopt;
    }
    return value;
}

std::any ResourseJSON::create() {
    if (!dataBytes && !mCreated) {
        utils::Log::e("JSON с id: " + id() + " не был создан.");
        return {};
    }
    // Lets a later call past the test above without bytes; it then gets an empty object, not an
    // empty std::any.
    mCreated = true;
    const std::string text = dataBytes ? std::string(dataBytes->begin(), dataBytes->end()) : std::string();
    dataBytes.reset();
    auto value = std::make_shared<nlohmann::json>(nlohmann::json::object());
    std::string error;
    std::vector<std::string> refused;
    if (auto parsed = parse(text, error, &refused)) {
        *value = std::move(*parsed);
        for (const auto& key : refused)
            utils::Log::e("JSON с id: " + id() + ": the entry \"" + key + "\" nests deeper than " +
                          std::to_string(kMaxDepth) + " and was refused");
    } else
        utils::Log::e("JSON с id: " + id() + " не был создан. " + error);
    return value;
}

}  // namespace engine::description::resourse
