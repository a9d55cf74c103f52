/*
 * Turns pugixml nodes into a tree of Values by recursive descent, and keeps a map of data
 * providers keyed by parsed class name. The static read finds the value element, then hands it to
 * a Reader that lives for that one call and carries the value count and the first failure reason.
 * Scalars go through small parsers that return nullopt for text they can't accept; the Reader
 * turns that into a message. One bad element anywhere makes the whole read fail, so callers never
 * get a partial tree.
 */
#include "engine/xml/OPlist.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "engine/utils/Utils.h"

namespace engine::xml {

using platform::amf::Value;

// Both this and get pass the name through parseClassName, so the two must keep using the same
// conversion or lookups will miss.
void OPlist::add(const std::string& providerClass, std::shared_ptr<IData> provider) {
    mProviders[utils::Utils::parseClassName(providerClass)] = std::move(provider);
}

std::shared_ptr<OPlist::IData> OPlist::get(const std::string& providerClass) const {
    auto it = mProviders.find(utils::Utils::parseClassName(providerClass));
    return it == mProviders.end() ? nullptr : it->second;
}

void OPlist::dispose() { mProviders.clear(); }

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The result is a view into the caller's characters and must not outlive them.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The copy into a string supplies the terminating zero strtoll needs. All of the trimmed text must
// be consumed: " 42 " gives 42, while "42px" and blank text give nullopt.
std::optional<Value> parseInteger(std::string_view text) {
    const std::string s(trimmed(text));
    if (s.empty()) return std::nullopt;
    // strtoll sets errno only on failure, so an old ERANGE has to be cleared first.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno == ERANGE || end != s.c_str() + s.size()) return std::nullopt;
    return Value(v);
}

std::optional<Value> parseReal(std::string_view text) {
    const std::string s(trimmed(text));
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return std::nullopt;
    return Value(v);
}

// "YYYY-MM-DDTHH:MM:SSZ", in UTC.
std::optional<Value> parseDate(std::string_view text) {
    const std::string s(trimmed(text));
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    char z = 0;
    int used = 0;
    // %n isn't counted in sscanf's result, hence 7 conversions for 8 targets. It records the
    // characters consumed: "2024-03-05T06:07:08Z" gives 20, the full length, while trailing text
    // makes the lengths differ.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &sec, &z, &used) != 7 ||
        z != 'Z' || used != static_cast<int>(s.size()))
        return std::nullopt;
    // The lower bounds matter because %2d also accepts a sign, so "-1" can be scanned as a number.
    // Second 60 is let through for leap seconds.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60 || y < 1 || h < 0 || mi < 0 || sec < 0)
        return std::nullopt;
    std::tm tm{};
    // tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    // timegm reads the fields as UTC; mktime would shift them by the local time zone.
    const std::time_t t = timegm(&tm);
    // Seconds become milliseconds: 1970-01-02T00:00:00Z is 86400 s and is stored as 86400000.
    return Value::date(static_cast<double>(t) * 1000.0);
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Each digit adds 6 bits, and a byte is taken as soon as 8 are waiting. For "TWFu", T (19) and W
// (22) make 1238 with 12 bits; shifting right by 4 gives 77, the first byte, and 4 bits stay for
// the next one.
std::optional<Value> parseData(std::string_view text) {
    platform::amf::ByteArray out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        // After the first '=' just whitespace and more '=' may follow; a further digit fails the
        // parse.
        if (c == '=') {
            padding = true;
            continue;
        }
        const int v = base64Digit(c);
        if (v < 0 || padding) return std::nullopt;
        // Old bits are never cleared from acc. They shift out of the unsigned top harmlessly, and
        // the 0xFF mask below hides those already used.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // Bits left over from an incomplete byte are dropped: "TQ==" yields the single byte 77 and
    // discards 4 bits.
    return Value::byteArray(std::move(out));
}

class Reader {
public:
    explicit Reader(std::string* error) : mError(error) {}

    // Dispatches on the element name; dict and array call back here with depth + 1, so both limits
    // are checked for every nested value. The root has depth 0, which allows levels 0 to 127 and
    // bounds the recursion on the stack.
    std::optional<Value> value(const pugi::xml_node& node, std::size_t depth) {
        if (depth >= OPlist::kMaxDepth) return fail("nesting deeper than " + std::to_string(OPlist::kMaxDepth));
        if (++mCount > OPlist::kMaxValues) return fail("more than " + std::to_string(OPlist::kMaxValues) + " values");
        const std::string_view name = node.name();
        const std::string_view text = node.text().get();
        if (name == "dict") return dict(node, depth);
        if (name == "array") return array(node, depth);
        // String text is kept as it stands, whitespace included, unlike the scalars below, whose
        // parsers trim or skip it.
        if (name == "string") return Value(std::string(text));
        if (name == "true") return Value(true);
        if (name == "false") return Value(false);
        std::optional<Value> scalar;
        if (name == "integer")
            scalar = parseInteger(text);
        else if (name == "real")
            scalar = parseReal(text);
        else if (name == "date")
            scalar = parseDate(text);
        else if (name == "data")
            scalar = parseData(text);
        else
            return fail("unknown element <" + std::string(name) + ">");
        if (!scalar) return fail("bad <" + std::string(name) + "> \"" + std::string(trimmed(text)) + "\"");
        return scalar;
    }

private:
    // Walks the children as key and value pairs, stepping over comments and other nodes that
    // aren't elements.
    std::optional<Value> dict(const pugi::xml_node& node, std::size_t depth) {
        Value out = Value::object();
        for (pugi::xml_node key = node.first_child(); key; key = key.next_sibling()) {
            if (key.type() != pugi::node_element) continue;
            if (std::string_view(key.name()) != "key")
                return fail("<" + std::string(key.name()) + "> where a <key> was expected");
            pugi::xml_node item = key.next_sibling();
            while (item && item.type() != pugi::node_element) item = item.next_sibling();
            if (!item) return fail("<key>" + std::string(key.text().get()) + "</key> without a value");
            auto v = value(item, depth + 1);
            if (!v) return std::nullopt;
            out[std::string(key.text().get())] = std::move(*v);
            // Moves on to the value element, so the loop's next_sibling lands on the following
            // key. Without this the value itself would be checked as a <key>.
            key = item;
        }
        return out;
    }

    std::optional<Value> array(const pugi::xml_node& node, std::size_t depth) {
        std::vector<Value> items;
        for (pugi::xml_node item : node.children()) {
            if (item.type() != pugi::node_element) continue;
            auto v = value(item, depth + 1);
            if (!v) return std::nullopt;
            items.push_back(std::move(*v));
        }
        return Value::array(std::move(items));
    }

    // Keeps the first reason given. Returning nullopt_t lets callers fail and return in one
    // statement.
    std::nullopt_t fail(const std::string& why) {
        if (mError && mError->empty()) *mError = why;
        return std::nullopt;
    }

    std::string* mError;
    // Counts values over the whole tree, containers included; dict keys aren't counted.
    std::size_t mCount = 0;
};

}  // namespace

std::optional<Value> OPlist::read(const pugi::xml_node& xml, std::string* error) {
    if (error) error->clear();
    pugi::xml_node node = xml;
    if (node.type() == pugi::node_document) {
        node = node.first_child();
        while (node && node.type() != pugi::node_element) node = node.next_sibling();
    }
    if (node && std::string_view(node.name()) == "plist") {
        pugi::xml_node inner = node.first_child();
        while (inner && inner.type() != pugi::node_element) inner = inner.next_sibling();
        // An empty <plist> leaves a null node here, which the next check reports.
        node = inner;
    }
    if (!node || node.type() != pugi::node_element) {
        if (error) *error = "no value in the property list";
        return std::nullopt;
    }
    // Collected locally because the caller's error pointer may be null.
    std::string reason;
    Reader reader(&reason);
    auto out = reader.value(node, 0);
    if (!out && error) *error = reason;
    return out;
}

}  // namespace engine::xml
