/*
 * Turns the run-time description tree into one binary AMF value and back, so that a start-up can
 * take the nodes from the cache instead of parsing XML. Writing goes from the tree's screens
 * through encodeNode, which recurses by way of writeSpecial into child nodes, and ends in seal,
 * which appends a stamp with lengths and checksums. Reading runs the other way: the stamp is
 * checked first, and only then does decodeNode build nodes and fill the caller's tree. During a
 * read, two static pointers share the slot cache and the decoding limits with the nested calls.
 * They are not locked, so decodings must not overlap on several threads. Damaged input is reported
 * by an exception.
 */
#include "engine/description/TreeCache.h"

#include <map>
#include <set>
#include <stdexcept>

#include <zlib.h>

#include "engine/description/AssetsEmbed.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/format/NodeButton.h"
#include "engine/description/format/NodeLanguage.h"
#include "engine/description/format/NodeMovie.h"
#include "engine/description/format/NodePlist.h"
#include "engine/description/format/NodeSound.h"
#include "engine/description/format/NodeSprite.h"
#include "engine/description/format/NodeText.h"
#include "engine/description/format/NodeVector.h"
#include "engine/utils/Crc32.h"
#include "platform/amf/Array.h"
#include "platform/amf/Object.h"
#include "platform/amf/Reader.h"
#include "platform/amf/Writer.h"

namespace engine::description {

using format::NodeAbstract;
using platform::amf::Value;

namespace {

// The element type of a list node, read back from the cache.
struct VectorAccess : format::NodeVector {
    // Naming the member through the derived class gives access even to a protected one, yet the
    // pointer's type stays a member pointer of NodeVector, so decodeNode can apply it to a plain
    // NodeVector.
    static constexpr std::string format::NodeVector::*kChildType = &VectorAccess::childType;
};

// Matches by name alone. Whether the node's class really holds children or records under that name
// is settled later by the casts in writeSpecial and readSpecial.
bool isSpecial(const std::string& name) {
    static const std::set<std::string> names = {"variables", "items", "frames", "up",   "down",
                                                "text",      "sounds", "plistInfo", "lang"};
    return names.contains(name);
}

// Whether a field holds a value of its own: computed members (the resource
// key) refuse to be stored and are left out of the cache.
bool isStored(const NodeAbstract& node, const format::NodeField& field) {
    // The answer comes from a trial: the field's value is set on a fresh node of the same class,
    // and a throw marks the field as computed. The trial never changes the node being written.
    // Without a factory or a matching probe the field counts as stored.
    const format::NodeFactory factory = OResourseManager::getNodeClassByAlias(
        OResourseManager::getNodeAlias(node.qualifiedClassName()));
    if (!factory) return true;
    std::shared_ptr<NodeAbstract> probe = factory();
    // The field belongs to the node's own class; a probe of another class
    // cannot take it.
    if (!probe || probe->qualifiedClassName() != node.qualifiedClassName()) return true;
    try {
        field.set(*probe, field.get(node));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// How a member of a node class is read back.
struct Slot {
    // Ignored is the default, so a member the node class does not know is passed over and does not
    // make the cache unreadable.
    enum Kind { Field, Special, Root, Ignored } kind = Ignored;
    const format::NodeField* field = nullptr;
};

Slot slotOf(const NodeAbstract& node, const std::string& name) {
    if (name == "root") return {Slot::Root};
    if (isSpecial(name)) return {Slot::Special};
    const format::NodeField* field = node.findField(name);
    return field ? Slot{Slot::Field, field} : Slot{};
}

// The slots of every sealed member of a stream's traits, made once per traits
// record during one read of the cache.
struct SlotCache {
    // Keyed by the address of the traits record, which identifies it only while the decoded value
    // is alive. The cache therefore lives for one read and is destroyed before that value.
    std::map<const platform::amf::Traits*, std::vector<Slot>> byTraits;
};
// Returns a reference to the pointer so that read can install and remove its cache. It is null
// outside a read, and sealedSlots then works without caching.
SlotCache*& activeSlots() {
    static SlotCache* cache = nullptr;
    return cache;
}

// Bounds one decoding of nodes: the objects on the path from the root (a node
// reached again on its own path is a cycle) and the nodes and records still
// allowed. A cache written here holds no shared objects, so each node or record
// costs at least one byte of the input; a shared reference costs its whole
// subtree again and is charged for it.
struct DecodeGuard {
    std::set<const void*> path;
    std::size_t budget = 0;
};
// Null when no decoding is running. decodeNode uses that to tell an outermost call, which brings
// its own guard, from a nested one, which must share the existing limits.
DecodeGuard*& activeGuard() {
    static DecodeGuard* guard = nullptr;
    return guard;
}

// The returned reference must survive nested decoding, which may add other traits to the cache;
// std::map keeps references to its elements valid on insertion, a vector or a rehashing table of
// plain values might not. The field pointers are reused for later nodes of the same traits, so
// findField must return records that outlive the node asked.
const std::vector<Slot>& sealedSlots(const NodeAbstract& node, const platform::amf::Traits& traits,
                                     std::vector<Slot>& scratch) {
    auto make = [&](std::vector<Slot>& out) {
        out.clear();
        for (const auto& name : traits.sealed) out.push_back(slotOf(node, name));
    };
    if (SlotCache* cache = activeSlots()) {
        auto [it, added] = cache->byTraits.try_emplace(&traits);
        if (added) make(it->second);
        return it->second;
    }
    make(scratch);
    return scratch;
}

// One sealed traits record per node class, shared by every node written
// under its alias: the class's fields and the root.
std::shared_ptr<const platform::amf::Traits> traitsOf(const NodeAbstract& node) {
    static std::map<std::string, std::shared_ptr<const platform::amf::Traits>> known;
    auto& t = known[node.qualifiedClassName()];
    if (!t) {
        // The probing in isStored runs once per class, because the finished record is kept for the
        // program's lifetime. Special names are admitted without a probe, and indexOf keeps a
        // repeated field name from taking two places. The order of names here is the order of the
        // values in the stream.
        platform::amf::Traits traits{OResourseManager::getNodeAlias(node.qualifiedClassName()), {}, false, false};
        for (const auto& field : node.fields())
            if (traits.indexOf(field.name) < 0 && (isSpecial(field.name) || isStored(node, field)))
                traits.sealed.push_back(field.name);
        traits.sealed.push_back("root");
        t = std::make_shared<const platform::amf::Traits>(std::move(traits));
    }
    return t;
}


// Throws runtime_error, which the invalid_argument handler in decodeNode does not catch, so damage
// ends the whole decoding.
[[noreturn]] void damaged(const std::string& what) { throw std::runtime_error(what); }

// Takes one unit before a node or record is built. With a budget of 3, three calls pass and the
// fourth throws.
void charge() {
    DecodeGuard* guard = activeGuard();
    if (!guard) return;
    if (guard->budget == 0) damaged("кэш раскрывается больше своего размера");
    --guard->budget;
}

// The most bytes the stamp's entry takes at the end of the cache.
constexpr std::size_t kStampBytes = 128;

// Nodes allowed to a decoding that no read of the cache bounds.
constexpr std::size_t kFreeBudget = std::size_t{1} << 20;

// These two keys stand beside the screen names in one table, and read treats an entry under either
// as a record list or field map, so a screen cannot use them as its name.
const std::string kVectorCapture = "vectorCapture";
const std::string kDescribeType = "describeType";

// Null pointers are skipped, so the written list can be shorter than the source and later nodes
// move up.
Value nodeList(const auto& nodes) {
    std::vector<Value> items;
    for (const auto& n : nodes)
        if (n) items.push_back(TreeCache::encodeNode(*n));
    return Value::array(std::move(items));
}

// An item that decodes to a class other than N, or a derived one, ends the reading, so the result
// holds no null pointers.
template <class N>
std::vector<std::shared_ptr<N>> readList(const Value& v) {
    std::vector<std::shared_ptr<N>> out;
    if (!v.isArray()) damaged("список узлов испорчен");
    for (const Value& item : v.asArray().dense) {
        auto node = std::dynamic_pointer_cast<N>(TreeCache::decodeNode(item));
        if (!node) damaged("узел неверного класса");
        out.push_back(std::move(node));
    }
    return out;
}

// The reference points into the value passed in and is valid only as long as that value.
const std::string& text(const Value& v) {
    if (!v.isString()) damaged("ожидался текст");
    return v.asString();
}

// Members of a node class that hold nodes or records: written and read here.
bool writeSpecial(const NodeAbstract& node, const std::string& name, platform::amf::Object& out) {
    // True tells encodeNode that the name is dealt with, false that it may be written as an
    // ordinary field. For example, "text" on a button is encoded as a child node, while on a class
    // that is not a button the function falls through to false and the field's own value is
    // stored.
    if (!isSpecial(name)) return false;
    if (name == "variables") {
        if (auto* s = dynamic_cast<const format::NodeScreen*>(&node)) out.set(name, nodeList(s->variables));
        else if (auto* p = dynamic_cast<const format::NodeSprite*>(&node)) out.set(name, nodeList(p->variables));
        return true;
    }
    if (name == "items") {
        if (auto* v = dynamic_cast<const format::NodeVector*>(&node)) out.set(name, nodeList(v->items));
        else if (auto* b = dynamic_cast<const format::NodeButton*>(&node)) out.set(name, nodeList(b->items));
        return true;
    }
    if (auto* m = dynamic_cast<const format::NodeMovie*>(&node); m && name == "frames") {
        out.set(name, nodeList(m->frames));
        return true;
    }
    if (auto* b = dynamic_cast<const format::NodeButton*>(&node); b && (name == "up" || name == "down" || name == "text")) {
        // The three children are pointers to different classes, so the casts give the conditional
        // one common type. A missing child is written as null, which readSpecial turns back into
        // an empty pointer.
        const NodeAbstract* child = name == "up" ? static_cast<const NodeAbstract*>(b->up.get())
                                    : name == "down" ? static_cast<const NodeAbstract*>(b->down.get())
                                                     : static_cast<const NodeAbstract*>(b->text.get());
        out.set(name, child ? TreeCache::encodeNode(*child) : Value::null());
        return true;
    }
    if (auto* s = dynamic_cast<const format::NodeSound*>(&node); s && name == "sounds") {
        out.set(name, nodeList(s->sounds));
        return true;
    }
    if (auto* p = dynamic_cast<const format::NodePlist*>(&node); p && name == "plistInfo") {
        std::vector<Value> items;
        for (const auto& info : p->plistInfo) {
            Value record = Value::object();
            record["url"] = info.url;
            record["cl"] = info.cl;
            items.push_back(record);
        }
        out.set(name, Value::array(std::move(items)));
        return true;
    }
    if (auto* l = dynamic_cast<const format::NodeLanguage*>(&node); l && name == "lang") {
        std::vector<Value> items;
        for (const auto& attributes : l->lang) {
            // Attribute names become the record's dynamic members, since each language entry may
            // carry a different set.
            Value record = Value::object();
            for (const auto& [k, v] : attributes) record[k] = v;
            items.push_back(record);
        }
        out.set(name, Value::array(std::move(items)));
        return true;
    }
    return false;
}

bool readSpecial(NodeAbstract& node, const std::string& name, const Value& v) {
    if (!isSpecial(name)) return false;
    if (name == "variables") {
        if (auto* s = dynamic_cast<format::NodeScreen*>(&node)) s->variables = readList<NodeAbstract>(v);
        else if (auto* p = dynamic_cast<format::NodeSprite*>(&node)) p->variables = readList<NodeAbstract>(v);
        return true;
    }
    if (name == "items") {
        if (auto* vec = dynamic_cast<format::NodeVector*>(&node)) vec->items = readList<NodeAbstract>(v);
        else if (auto* b = dynamic_cast<format::NodeButton*>(&node)) b->items = readList<format::NodeDisplay>(v);
        return true;
    }
    if (auto* m = dynamic_cast<format::NodeMovie*>(&node); m && name == "frames") {
        m->frames = readList<format::NodeMovie>(v);
        return true;
    }
    if (auto* b = dynamic_cast<format::NodeButton*>(&node); b && (name == "up" || name == "down" || name == "text")) {
        // Null means the button has no such child and is accepted. A child that is present but
        // fails the cast below is damage, which is why both the child and the cast result are
        // tested.
        std::shared_ptr<NodeAbstract> child = v.isNullish() ? nullptr : TreeCache::decodeNode(v);
        if (name == "text") {
            b->text = std::dynamic_pointer_cast<format::NodeText>(child);
            if (child && !b->text) damaged("узел неверного класса");
        } else {
            auto state = std::dynamic_pointer_cast<format::NodeImage>(child);
            if (child && !state) damaged("узел неверного класса");
            (name == "up" ? b->up : b->down) = state;
        }
        return true;
    }
    if (auto* s = dynamic_cast<format::NodeSound*>(&node); s && name == "sounds") {
        s->sounds = readList<format::NodeSound>(v);
        return true;
    }
    if (auto* p = dynamic_cast<format::NodePlist*>(&node); p && name == "plistInfo") {
        if (!v.isArray()) damaged("список испорчен");
        p->plistInfo.clear();
        for (const Value& record : v.asArray().dense) {
            // Records are not nodes and do not pass through decodeNode, so they are charged here;
            // otherwise a shared list could be expanded repeatedly at no cost.
            charge();
            p->plistInfo.push_back({text(record["url"]), text(record["cl"])});
        }
        return true;
    }
    if (auto* l = dynamic_cast<format::NodeLanguage*>(&node); l && name == "lang") {
        if (!v.isArray()) damaged("список испорчен");
        l->lang.clear();
        for (const Value& record : v.asArray().dense) {
            charge();
            if (!record.isObject()) damaged("запись испорчена");
            std::map<std::string, std::string> attributes;
            for (const auto& [k, value] : record.asObject().dynamicMembers()) attributes[k] = text(value);
            l->lang.push_back(std::move(attributes));
        }
        return true;
    }
    return false;
}

Value fieldList(const std::vector<gui::ResourseField::Info>& fields) {
    std::vector<Value> items;
    for (const auto& f : fields) {
        Value record = Value::object();
        record["varName"] = f.varName;
        record["id"] = f.id;
        record["isStatic"] = f.isStatic;
        items.push_back(record);
    }
    return Value::array(std::move(items));
}

// Passing the previous result as the starting value continues the checksum over several pieces, as
// sourceOf does.
std::uint32_t crcOf(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0) {
    return utils::crc32Of(bytes.data(), bytes.size(), crc);
}

}  // namespace

// The fingerprint covers the description followed by the embedded entries whose path contains
// ".xml" anywhere. A description of 1000 bytes with one such entry of 200 gives length 1200 and a
// checksum over both in that order. Changing the order of the entries changes the checksum, and a
// cache stamped earlier no longer matches.
TreeCache::Source TreeCache::sourceOf(std::span<const std::uint8_t> description) {
    std::uint32_t crc = crcOf(description);
    std::uint64_t length = description.size();
    for (const auto& e : AssetsEmbed::entries())
        if (e.source.find(".xml") != std::string::npos) {
            crc = crcOf(std::span(reinterpret_cast<const std::uint8_t*>(e.content.data()), e.content.size()), crc);
            length += e.content.size();
        }
    return {length, crc};
}

// Walks the shared traits rather than the node's fields, so computed members left out by traitsOf
// are never written. The root is skipped in the loop and set at the end, as it comes from the
// node's accessor and not from a field.
Value TreeCache::encodeNode(const NodeAbstract& node) {
    Value out = Value::object(traitsOf(node));
    platform::amf::Object& o = out.asObject();
    for (const auto& name : o.traits().sealed) {
        if (name == "root" || writeSpecial(node, name, o)) continue;
        if (const format::NodeField* field = node.findField(name)) o.set(name, field->get(node));
    }
    o.set("root", node.root());
    return out;
}

// The node class is chosen by the alias in the stream, and the members are then applied to a fresh
// node. Child nodes come back here through readSpecial, sharing the outer guard.
std::shared_ptr<NodeAbstract> TreeCache::decodeNode(const Value& value) {
    if (!value.isObject()) damaged("ожидался узел");
    DecodeGuard own{{}, kFreeBudget};
    struct Scope {
        DecodeGuard* previous;
        bool installed;
        const void* entered = nullptr;
        // Runs on normal return and on a throw. The path entry is erased while the guard is still
        // installed, and only then is the previous guard restored.
        ~Scope() {
            if (entered) activeGuard()->path.erase(entered);
            if (installed) activeGuard() = previous;
        }
    } scope{activeGuard(), activeGuard() == nullptr};
    if (scope.installed) activeGuard() = &own;
    charge();
    // The path holds just the ancestors in progress. A node listed twice by one parent is decoded
    // and charged twice, while a node met beneath itself fails. The entry is noted for removal
    // only after the insertion succeeds, so a detected cycle does not erase the ancestor's own
    // entry.
    if (!activeGuard()->path.insert(value.identity()).second) damaged("узел содержит сам себя");
    scope.entered = value.identity();
    const platform::amf::Object& o = value.asObject();
    const format::NodeFactory factory = OResourseManager::getNodeClassByAlias(o.className());
    if (!factory) damaged("неизвестный класс узла: " + o.className());
    std::shared_ptr<NodeAbstract> node = factory();
    std::string root;
    auto readMember = [&](const Slot& slot, const std::string& name, const Value& v) {
        switch (slot.kind) {
            case Slot::Root: root = text(v); break;
            case Slot::Special: readSpecial(*node, name, v); break;
            case Slot::Field:
                // A value refused with invalid_argument is dropped and reading goes on with the
                // next member. Other exceptions leave decodeNode.
                try {
                    slot.field->set(*node, v);
                } catch (const std::invalid_argument&) {
                    // Computed members (the resource key) are not stored.
                }
                break;
            case Slot::Ignored: break;
        }
    };
    std::vector<Slot> scratch;
    const std::vector<Slot>& slots = sealedSlots(*node, o.traits(), scratch);
    for (std::size_t i = 0; i < slots.size() && i < o.sealedValues().size(); ++i)
        readMember(slots[i], o.traits().sealed[i], o.sealedValues()[i]);
    for (const auto& [name, v] : o.dynamicMembers()) readMember(slotOf(*node, name), name, v);
    // The child type is derived from the type member, so this must follow both loops:
    // "sprite/vector" gives "sprite", and a type without a slash is taken whole.
    if (auto* vector = dynamic_cast<format::NodeVector*>(node.get()))
        vector->*VectorAccess::kChildType = vector->type.substr(0, vector->type.find('/'));
    // The root may come at any position among the members, so it is collected first and applied
    // once they are all read. Without one, an empty text is set.
    node->setRoot(root);
    return node;
}

// Screens are written in the order they entered the tree, so a read into an empty tree restores
// the same order.
platform::amf::ByteArray TreeCache::write(const ResourseTree& tree, const Source& source) {
    Value root = Value::array();
    auto& entries = root.asArray().associative;
    for (const auto& name : tree.order)
        if (auto node = tree.get(name)) entries.set(name, encodeNode(*node));
    std::vector<Value> capture;
    for (const auto& r : tree.vectorCapture) {
        Value record = Value::object();
        record["source"] = r.source;
        record["root"] = r.root;
        record["absolutePath"] = r.absolutePath;
        capture.push_back(record);
    }
    entries.set(kVectorCapture, Value::array(std::move(capture)));
    // The table is written even when the tree has none, so such a tree reads back with an empty
    // field map rather than an unset one.
    Value fields = Value::object();
    if (tree.describeType)
        for (const auto& [className, list] : *tree.describeType) fields[className] = fieldList(list);
    entries.set(kDescribeType, fields);
    return seal(std::move(root), source);
}

platform::amf::ByteArray TreeCache::seal(Value root, const Source& source) {
    // The body is every byte before the stamp, which is the last entry: its
    // bytes do not change when the stamp is appended after it.
    auto& entries = root.asArray().associative;
    // Removing an older stamp keeps it out of the body checksum and makes the new one go in at the
    // end, where read requires it.
    entries.remove(SOURCE_PARAM);
    const platform::amf::ByteArray body = platform::amf::encode(root);
    // The last byte closes the array's named entries and moves behind the stamp in the final
    // encoding, so it is not part of the common prefix. A first encoding of 1001 bytes gives a
    // body length of 1000.
    const std::size_t bodyLength = body.size() - 1;
    Value stamp = Value::object();
    // Numbers are stored as doubles because an AMF3 integer has only 29 bits; a double holds a
    // 32-bit checksum exactly.
    stamp["length"] = static_cast<double>(source.length);
    stamp["crc"] = static_cast<double>(source.crc);
    stamp["bodyLength"] = static_cast<double>(bodyLength);
    stamp["bodyCrc"] = static_cast<double>(crcOf(std::span(body.data(), bodyLength)));
    entries.set(SOURCE_PARAM, stamp);
    return platform::amf::encode(root);
}

// The tree is filled as entries are decoded, so an exception part way leaves the earlier ones in
// it, and a caller that catches it must discard them. Without an expected source the body is still
// checked, but not which description it was made from.
void TreeCache::read(std::span<const std::uint8_t> bytes, const std::optional<Source>& expected, ResourseTree& tree) {
    // A damaged cache may tie its values into cycles: they are freed on the way out.
    struct Released {
        Value root;
        ~Released() { root.releaseGraph(); }
    } held{platform::amf::decode(bytes)};
    const Value& root = held.root;
    SlotCache slots;
    // The declaration order matters: on exit the static pointers are cleared first, then the guard
    // and slots go, and the decoded graph is released last.
    DecodeGuard guard{{}, bytes.size()};
    struct Active {
        Active(SlotCache* c, DecodeGuard* g) {
            activeSlots() = c;
            activeGuard() = g;
        }
        // Sets the pointers to null instead of restoring earlier values, so read must not be
        // called from inside another decoding.
        ~Active() {
            activeSlots() = nullptr;
            activeGuard() = nullptr;
        }
    } active(&slots, &guard);
    if (!root.isArray() || !root.asArray().dense.empty()) damaged("кэш не является деревом");
    const auto& entries = root.asArray().associative;
    const Value* stamp = entries.find(SOURCE_PARAM);
    if (!stamp || entries.entries().back().first != SOURCE_PARAM) damaged("у кэша нет отметки");
    const Value& bodyLength = (*stamp)["bodyLength"];
    const Value& bodyCrc = (*stamp)["bodyCrc"];
    // Only the stamp's own entry follows the body.
    const double claimed = bodyLength.isNumber() ? bodyLength.asNumber() : -1;
    const double size = static_cast<double>(bytes.size());
    // The negated range test also rejects NaN, and it comes first so that the cast and the slice
    // below see only a length within the input. For 1090 bytes the accepted lengths run from 962
    // to 1090; a stamp without a numeric length gives -1 and fails.
    if (!(claimed >= 0 && claimed >= size - static_cast<double>(kStampBytes) && claimed <= size) ||
        !bodyCrc.isNumber() ||
        bodyCrc.asNumber() != static_cast<double>(crcOf(bytes.first(static_cast<std::size_t>(claimed)))))
        damaged("кэш повреждён");
    if (expected) {
        if (!(*stamp)["length"].isNumber() || !(*stamp)["crc"].isNumber() ||
            (*stamp)["length"].asNumber() != static_cast<double>(expected->length) ||
            (*stamp)["crc"].asNumber() != static_cast<double>(expected->crc))
            damaged("кэш сделан не из текущего описания");
    }
    for (const auto& [name, v] : entries) {
        if (name == SOURCE_PARAM) continue;
        if (name == kVectorCapture) {
            if (!v.isArray()) damaged("список документов испорчен");
            tree.vectorCapture.clear();
            for (const Value& r : v.asArray().dense) {
                // Source and root must be text, but a missing or non-boolean absolutePath just
                // reads as false.
                const Value& absolute = r["absolutePath"];
                tree.vectorCapture.push_back({text(r["source"]), text(r["root"]), absolute.isBool() && absolute.asBool()});
            }
            continue;
        }
        if (name == kDescribeType) {
            if (!v.isObject()) damaged("список полей испорчен");
            ResourseTree::FieldMap fields;
            for (const auto& [className, list] : v.asObject().dynamicMembers()) {
                if (!list.isArray()) damaged("список полей испорчен");
                auto& out = fields[className];
                for (const Value& r : list.asArray().dense) {
                    const Value& isStatic = r["isStatic"];
                    out.push_back({text(r["varName"]), text(r["id"]), isStatic.isBool() && isStatic.asBool()});
                }
            }
            tree.describeType = std::move(fields);
            continue;
        }
        // A screen already in the tree wins, and its cached entry is skipped before any decoding.
        if (tree.has(name)) continue;
        auto screen = std::dynamic_pointer_cast<format::NodeScreen>(decodeNode(v));
        if (!screen) damaged("[" + name + "] не является окном");
        tree.add(name, std::move(screen));
    }
}

}  // namespace engine::description
