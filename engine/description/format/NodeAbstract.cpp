/*
 * Reads one XML element into a node's fields and lets those fields be changed and put back by name
 * at run time. init merges defaults from the current NodeHost into the element, keeps a copy,
 * reads the common attributes and ends in the virtual translate. Run-time changes go through the
 * table that fields() returns: edit checks the name and kind, setParam stores the value and
 * remembers the first one, and restore writes that back. The static parsers set how attribute text
 * becomes booleans, colours and numbers.
 */
#include "engine/description/format/NodeAbstract.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/core/OFileSystem.h"
#include "engine/errors/OError.h"
#include "engine/utils/Log.h"

namespace engine::description::format {

using utils::Log;

namespace {

// Independent of the locale, and defined for negative chars, as UTF-8 bytes can be; std::isspace
// is neither.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view trim(std::string_view s) {
    s = trimLeft(s);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool hasHexPrefix(std::string_view s) { return s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'); }

// Length of the decimal number at the start of s (digits, fraction, exponent),
// 0 when there is none. No sign.
std::size_t scanDecimal(std::string_view s) {
    // `i` is the length and `digits` counts digits on both sides of the point, so ".5" and "5."
    // give 2 while "." gives 0. "12.5e3px" gives 6.
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // `j` looks ahead and `i` follows only if the exponent has a digit: "1e+" counts as 1
        // character, the number 1.
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    return i;
}

double toDouble(std::string_view digits) {
    double v = 0;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the runtime's limits.
        bool tiny = digits.find_first_of("123456789") == std::string_view::npos;
        // from_chars leaves `v` unchanged when out of range, so the exponent's sign decides:
        // 1e-400 gives 0, 1e400 gives infinity.
        const auto e = digits.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < digits.size() && digits[e + 1] == '-') tiny = true;
        return tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return v;
}

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    std::size_t pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos) {
        text.replace(pos, what.size(), with);
        // Steps past the inserted text, so a replacement that contains `what` is not replaced
        // again. `what` must not be empty, or the search would never end.
        pos += with.size();
    }
    return text;
}

}  // namespace

std::shared_ptr<NodeAbstract> NodeAbstract::create() { return std::make_shared<NodeAbstract>(); }

const NodeFields& NodeAbstract::abstractFields() {
    // Built once and shared by the nodes: it holds member pointers, and get and set are handed the
    // node to work on.
    static const NodeFields table = {
        NodeField::of("name", &NodeAbstract::name),
        NodeField::of("type", &NodeAbstract::type),
        NodeField::of("skip", &NodeAbstract::skip),
        NodeField::of("screenName", &NodeAbstract::screenName),
        NodeField::of("priority", &NodeAbstract::priority),
        NodeField::of("isolated", &NodeAbstract::isolated),
        NodeField::of("absolutePath", &NodeAbstract::absolutePath),
    };
    return table;
}

const NodeFields& NodeAbstract::fields() const { return abstractFields(); }

const NodeField* NodeAbstract::findField(const std::string& fieldName) const {
    // fields() is virtual, so lookups by name also reach the fields a derived class lists.
    for (const auto& f : fields())
        if (f.name == fieldName) return &f;
    return nullptr;
}

NodeAbstract::Value NodeAbstract::getField(const std::string& fieldName) const {
    const NodeField* f = findField(fieldName);
    return f ? f->get(*this) : Value();
}

void NodeAbstract::setRoot(const std::string& value) {
    // absolutePath must be set before this call, as it decides the branch below. With "/opt/game"
    // as the application folder, "app:/data" gives the path "/opt/game/data"; a root without
    // either prefix, or an absolute one, gives the application folder itself.
    mRoot = value;
    using core::OFileSystem;
    const std::string appDir = OFileSystem::getDirectoryPath(OFileSystem::DIR_APPLICATION);
    const bool addressed =
        mRoot.find(URL_APPLICATION) != std::string::npos || mRoot.find(URL_APPLICATION_STORAGE) != std::string::npos;
    if (!absolutePath && isValidString(mRoot) && addressed) {
        const std::string storageDir = OFileSystem::getDirectoryPath(OFileSystem::DIR_STORAGE);
        // "app-storage:/" does not contain "app:/", so this first replacement leaves it whole for
        // the next.
        std::string path = replaceAll(mRoot, URL_APPLICATION, appDir + "/");
        path = replaceAll(path, URL_APPLICATION_STORAGE, storageDir + "/");
        for (char& c : path)
            if (c == '\\') c = '/';
        mRootPath = path;
    } else {
        mRootPath = appDir;
    }
}

void NodeAbstract::init(pugi::xml_node xml) {
    // Counts enclosing elements only, not the document node: 64 of them pass, the 65th throws.
    int depth = 0;
    for (pugi::xml_node up = xml.parent(); up && up.type() == pugi::node_element; up = up.parent())
        if (++depth > MAX_DEPTH)
            throw errors::OError("Слишком глубокая вложенность ресурсов. ID = " +
                                 std::string(xml.attribute("id").value()));
    NodeHost& host = NodeHost::current();
    // Needed before the merge, since it decides whether the application defaults apply.
    // translate() reads it again, as a merged default may have supplied it.
    isolated = parseBoolean(xml.attribute("isolated"));
    const std::string elementType = xml.attribute("type").value();
    if (isValidString(elementType)) {
        // mergeDefault only fills gaps, so the application default wins over the screen default
        // merged after it. It may also supply the screenName used in the next lookup.
        if (!isolated) mergeDefault(xml, host.getAppDefaultXML(elementType));
        mergeDefault(xml, host.getScreenDefaultXML(xml.attribute("screenName").value(), elementType));
    }
    // Has to follow the merges, or the copy would lack the defaults.
    keepInitialXML(xml);

    // A missing or blank id, type or skip leaves the field at its current value.
    if (isValidString(xml.attribute("id"))) name = xml.attribute("id").value();
    if (isValidString(xml.attribute("type"))) type = xml.attribute("type").value();
    if (isValidString(xml.attribute("skip"))) skip = parseBoolean(xml.attribute("skip"));
    const std::string_view p = xml.attribute("priority").value();
    // The match is exact: "External" falls back to embed.
    priority = isValidString(p) && isValidPriority(p) ? std::string(p) : PRIORITY_EMBED;

    absolutePath = parseBoolean(xml.attribute("absolutePath"));
    setRoot(xml.attribute("root").value());

    // Comes last, so an override finds the common fields and root path already set.
    translate(xml);
}

void NodeAbstract::translate(pugi::xml_node xml) {
    // A missing attribute reads as empty text, so unlike in init() it clears the field.
    screenName = xml.attribute("screenName").value();
    isolated = parseBoolean(xml.attribute("isolated"));
}

void NodeAbstract::restore() {
    // The records are taken out first, and the moved-from map is cleared to give it a known state.
    // Values go back through set(), not setParam(), so no new records arise; one failure is logged
    // and the rest still follow. mNeedUpdate is not changed.
    auto edited = std::move(mEdited);
    mEdited.clear();
    for (const auto& [fieldName, previous] : edited) {
        if (const NodeField* f = findField(fieldName)) {
            try {
                f->set(*this, previous);
            } catch (const std::exception& e) {
                Log::e("Не удалось восстановить параметр " + fieldName + ": " + e.what());
            }
        }
    }
}

bool NodeAbstract::edit(const std::string& paramName, const Value& paramValue, int vectorIndex) {
    if (paramName == "id" || paramName == "type" || paramName == "xml" || paramName == "screenName") {
        Log::e("Параметр " + paramName + " запрещено изменять.");
        return false;
    }
    const NodeField* f = findField(paramName);
    // The new value must have the kind of the current one: text for a boolean field is refused
    // before anything changes.
    if (!f || std::string_view(NodeField::kindOf(f->get(*this))) != NodeField::kindOf(paramValue)) {
        Log::e("Параметр " + paramName + " не существует или имеет не правильный тип данных.");
        return false;
    }
    const int level = mNeedUpdate;
    try {
        // Runs before the value is stored, so an override can still compare it with the old one.
        checkNeedUpdate(paramName, paramValue);
        setParam(paramName, paramValue, vectorIndex);
        return true;
    } catch (const std::exception& e) {
        // A change that was not stored calls for no rebuild.
        mNeedUpdate = level;
        Log::e("Не удалось изменить параметр " + paramName + ": " + e.what());
        return false;
    }
}

// The base class asks for no update; an override can do so through raiseNeedUpdate().
void NodeAbstract::checkNeedUpdate(const std::string&, const Value&) {}

void NodeAbstract::updated() { mNeedUpdate = 0; }

void NodeAbstract::raiseNeedUpdate(int level) {
    // The level only rises until updated() clears it: after 2, a request for 1 keeps 2.
    if (level > mNeedUpdate) mNeedUpdate = level;
}

void NodeAbstract::setParam(const std::string& paramName, const Value& paramValue, int) {
    const NodeField* f = findField(paramName);
    if (!f) throw std::invalid_argument("нет такого поля");
    Value previous = f->get(*this);
    f->set(*this, paramValue);
    // Recorded only once set() has succeeded. try_emplace keeps the first record, so edits from 1
    // to 2 to 3 restore 1.
    mEdited.try_emplace(paramName, std::move(previous));
}

pugi::xml_node NodeAbstract::initialXML() const { return mInitialXML; }

namespace {

// The document the copies of elements go to; a new one once every node
// holding the last has gone.
std::shared_ptr<pugi::xml_document> initialStore() {
    // Weak, so only the nodes keep the document alive. Nothing here is locked: nodes must be
    // initialised on one thread at a time.
    static std::weak_ptr<pugi::xml_document> current;
    std::shared_ptr<pugi::xml_document> store = current.lock();
    if (!store) {
        store = std::make_shared<pugi::xml_document>();
        current = store;
    }
    return store;
}

}  // namespace

void NodeAbstract::keepInitialXML(pugi::xml_node xml, bool withChildren) {
    std::shared_ptr<pugi::xml_document> store = initialStore();
    pugi::xml_node element;
    if (withChildren) {
        element = store->append_copy(xml);
    } else if (xml) {
        // Containers' children keep their own elements; copying the subtree
        // at every level would cost the square of the depth.
        element = store->append_child(xml.type());
        element.set_name(xml.name());
        for (pugi::xml_attribute a : xml.attributes()) element.append_copy(a);
    }
    // An earlier copy of this node's is left to go with the document.
    mInitialStore = std::move(store);
    // A pugixml node is a bare handle into its document, so it is valid only while mInitialStore
    // holds that document.
    mInitialXML = element;
}

NodeFactory NodeAbstract::getNodeClass(const std::string& forType) const {
    return NodeHost::current().getNodeClass(forType.empty() ? type : forType);
}

bool NodeAbstract::isBlank(std::string_view text) {
    for (char c : text)
        if (!isSpace(c)) return false;
    return true;
}

// False for a missing attribute as well as for an empty or blank one.
bool NodeAbstract::isValidString(pugi::xml_attribute attribute) { return attribute && !isBlank(attribute.value()); }

bool NodeAbstract::isValidPriority(std::string_view text) {
    return text == PRIORITY_EMBED || text == PRIORITY_EXTERNAL;
}

// Exact match without trimming: "TRUE", "yes" and " true" are all false.
bool NodeAbstract::parseBoolean(std::string_view text) { return text == "true" || text == "1"; }

std::uint32_t NodeAbstract::parseColor(std::string_view text) {
    // Text up to the first '#' is skipped. "#FF8000" gives 0xFF8000 and "0xff" gives 255; "#fff"
    // gives 0xfff, as short forms are not widened. Reading stops at the first non-hex character,
    // and beyond eight digits the low 32 bits remain.
    const auto hash = text.find('#');
    if (hash != std::string_view::npos) text.remove_prefix(hash + 1);
    text = trimLeft(text);
    if (hasHexPrefix(text)) text.remove_prefix(2);
    std::uint32_t value = 0;
    for (char c : text) {
        const int d = hexDigit(c);
        if (d < 0) break;
        value = value * 16u + static_cast<std::uint32_t>(d);
    }
    return value;
}

std::int32_t NodeAbstract::parseInteger(std::string_view text) {
    text = trimLeft(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const bool hex = hasHexPrefix(text);
    if (hex) text.remove_prefix(2);
    // The largest magnitude allowed: 2147483648 after a minus, otherwise 2147483647. Clamping at
    // each digit keeps the 64-bit value from overflowing, so "99999999999" gives 2147483647.
    // "12px" gives 12 and "-0x10" gives -16.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (char c : text) {
        const int d = hex ? hexDigit(c) : (isDigit(c) ? c - '0' : -1);
        if (d < 0) break;
        value = value * (hex ? 16 : 10) + d;
        if (value > limit) value = limit;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<double> NodeAbstract::parseReal(std::string_view text) {
    text = trimLeft(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Trailing text is ignored: "-2.5em" gives -2.5. Hex is not known here, so "0x10" gives 0, and
    // a number too large comes back as infinity.
    const std::size_t n = scanDecimal(text);
    if (n == 0) return std::nullopt;
    const double v = toDouble(text.substr(0, n));
    return negative ? -v : v;
}

std::optional<double> NodeAbstract::parseNumber(std::string_view text) {
    text = trim(text);
    if (text.empty()) return 0.0;
    // Tested before the sign, so "0x1F" gives 31 but "-0x10" gives none.
    if (hasHexPrefix(text)) {
        text.remove_prefix(2);
        if (text.empty()) return std::nullopt;
        double v = 0;
        for (char c : text) {
            const int d = hexDigit(c);
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
        }
        return v;
    }
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t n = scanDecimal(text);
    // The number must fill the trimmed text: " 12 " gives 12, "12px" and a lone sign give none.
    if (n == 0 || n != text.size()) return std::nullopt;
    const double v = toDouble(text);
    // Unlike parseReal(), refuses a number too large for a double.
    if (!std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

void NodeAbstract::mergeDefault(pugi::xml_node xml, pugi::xml_node defaults) {
    if (!xml || !defaults) return;
    // Changes the element in place. An attribute that is present but empty counts as set and keeps
    // its empty value.
    for (pugi::xml_attribute a : defaults.attributes())
        if (!xml.attribute(a.name())) xml.append_attribute(a.name()).set_value(a.value());
}

void NodeAbstract::setAttribute(pugi::xml_node xml, const char* attributeName, std::string_view value) {
    pugi::xml_attribute a = xml.attribute(attributeName);
    if (!a) a = xml.append_attribute(attributeName);
    // A string_view need not end in a null character, which set_value needs, hence the copy.
    a.set_value(std::string(value).c_str());
}

}  // namespace engine::description::format
