/*
 * Turns skeleton XML into checked SkeletonData. The text form of parse limits the size and loads
 * the document, then calls the node form, which runs a Reader on the root element. Reader works
 * down through armatures, bones, slots, animations and frames, with small helpers that check the
 * attributes. Bad input throws Damaged from any depth, and parse turns that into null and a
 * message. Reader carries the place named in messages and a running frame count from call to call,
 * so a new one is made for each parse.
 */
#include "platform/bones/SkeletonParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace platform::bones {

namespace {

// Depending on its parse flags, a caller's document may hold comments or a declaration before the
// root; these are stepped over. Without an element the result is an empty node.
pugi::xml_node firstElement(const pugi::xml_node& doc) {
    for (auto c : doc.children())
        if (c.type() == pugi::node_element) return c;
    return {};
}

// A type of its own, so that parse catches bad input and lets other exceptions, such as
// std::bad_alloc, pass.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Radians per degree: a rotation of -60 in the file is stored as about -1.047.
constexpr double kDegrees = std::numbers::pi / 180;

// The result is a view into the caller's text and must not outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

class Reader {
public:
    std::shared_ptr<SkeletonData> skeleton(const pugi::xml_node& root) {
        if (std::string_view(root.name()) != "skeleton")
            throw Damaged("the root element is <" + std::string(root.name()) + ">, not <skeleton>");
        auto data = std::make_shared<SkeletonData>();
        mWhere = "skeleton";
        data->name = name(root, "name", false);
        // The lower bound keeps the rate above zero. It is read before the armatures because their
        // animations take it over.
        data->frameRate = number(root, "frameRate", 24, 1e-3, SkeletonParser::kMaxFrameRate);
        for (auto node : root.children("armature")) {
            if (data->armatures.size() >= SkeletonParser::kMaxArmatures) throw Damaged("too many armatures");
            data->armatures.push_back(armature(node, data->frameRate));
        }
        return data;
    }

private:
    std::shared_ptr<ArmatureData> armature(const pugi::xml_node& node, double frameRate) {
        auto data = std::make_shared<ArmatureData>();
        mWhere = "armature";
        data->name = name(node, "name", true);
        // Set in two steps: until the name is known, a missing name is reported under the plain
        // word.
        mWhere = "armature '" + data->name + "'";

        std::unordered_map<std::string, std::size_t> boneIndex;
        for (auto b : node.children("bone")) {
            if (data->bones.size() >= SkeletonParser::kMaxBones) throw Damaged(mWhere + ": too many bones");
            BoneData bone;
            bone.name = name(b, "name", true);
            bone.parent = name(b, "parent", false);
            bone.origin = transform(b);
            // The size before push_back is the position this bone is about to get.
            if (!boneIndex.emplace(bone.name, data->bones.size()).second)
                throw Damaged(mWhere + ": bone '" + bone.name + "' is defined twice");
            data->bones.push_back(std::move(bone));
        }
        // Sorting waits until all bones are read, so a file may list a child before its parent.
        // Afterwards the positions in boneIndex are stale, and only its keys are used below.
        orderBones(data->bones, boneIndex);

        std::unordered_set<std::string> slotNames;
        for (auto s : node.children("slot")) {
            if (data->slots.size() >= SkeletonParser::kMaxSlots) throw Damaged(mWhere + ": too many slots");
            SlotData slot;
            slot.name = name(s, "name", true);
            slot.bone = name(s, "bone", false);
            slot.region = name(s, "region", false);
            slot.z = number(s, "z", 0, -SkeletonParser::kMaxCoordinate, SkeletonParser::kMaxCoordinate);
            slot.origin = transform(s);
            slot.pivotX = coordinate(s, "pivotX");
            slot.pivotY = coordinate(s, "pivotY");
            // A slot may name no bone, but a bone it names must exist.
            if (!slot.bone.empty() && !boneIndex.count(slot.bone))
                throw Damaged(mWhere + ": slot '" + slot.name + "' is on the unknown bone '" + slot.bone + "'");
            if (!slotNames.insert(slot.name).second)
                throw Damaged(mWhere + ": slot '" + slot.name + "' is defined twice");
            data->slots.push_back(std::move(slot));
        }

        std::unordered_set<std::string> animationNames;
        for (auto a : node.children("animation")) {
            if (data->animations.size() >= SkeletonParser::kMaxAnimations)
                throw Damaged(mWhere + ": too many animations");
            auto anim = animation(a, frameRate, boneIndex);
            if (!animationNames.insert(anim->name).second)
                throw Damaged(mWhere + ": animation '" + anim->name + "' is defined twice");
            data->animations.push_back(std::move(anim));
        }
        return data;
    }

    // Parents before children; a missing parent or a cycle is damage.
    void orderBones(std::vector<BoneData>& bones, const std::unordered_map<std::string, std::size_t>& index) {
        // The depth is the number of ancestors: 0 at the top, 1 for a child of a top bone.
        std::vector<std::size_t> depth(bones.size(), 0);
        for (std::size_t i = 0; i < bones.size(); ++i) {
            std::size_t steps = 0;
            for (const BoneData* b = &bones[i]; !b->parent.empty();) {
                auto it = index.find(b->parent);
                if (it == index.end())
                    throw Damaged(mWhere + ": bone '" + b->name + "' has the unknown parent '" + b->parent + "'");
                // A chain without a loop has fewer steps than there are bones, so passing that
                // count proves a loop. Two bones that name each other throw on the third step.
                if (++steps > bones.size())
                    throw Damaged(mWhere + ": bone '" + bones[i].name + "' is its own ancestor");
                b = &bones[it->second];
            }
            depth[i] = steps;
        }
        std::vector<std::size_t> order(bones.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // A parent's depth is one less than its child's, so sorting by depth puts it first; the
        // stable sort keeps file order among equals. Bones lid, base, key with depths 1, 0, 1 come
        // out as base, lid, key. Positions are sorted instead of bones because depth is indexed by
        // the old positions.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return depth[a] < depth[b]; });
        std::vector<BoneData> sorted;
        sorted.reserve(bones.size());
        for (auto i : order) sorted.push_back(std::move(bones[i]));
        bones = std::move(sorted);
    }

    std::shared_ptr<AnimationData> animation(const pugi::xml_node& node, double frameRate,
                                             const std::unordered_map<std::string, std::size_t>& bones) {
        auto data = std::make_shared<AnimationData>();
        // Put back at the end, so that the next animation's messages do not carry this one's name.
        std::string armatureWhere = mWhere;
        data->name = name(node, "name", true);
        mWhere = armatureWhere + ", animation '" + data->name + "'";
        data->frameRate = frameRate;
        data->loop = integer(node, "loop", 1, 0, SkeletonParser::kMaxLoop);
        data->fadeInTime = number(node, "fadeInTime", 0, 0, SkeletonParser::kMaxSeconds);

        double length = frames(node, data->frames, false);
        std::unordered_set<std::string> seen;
        for (auto t : node.children("timeline")) {
            // A bone has at most one timeline, so the bone limit serves here too.
            if (data->timelines.size() >= SkeletonParser::kMaxBones) throw Damaged(mWhere + ": too many timelines");
            TimelineData timeline;
            timeline.bone = name(t, "bone", true);
            if (!bones.count(timeline.bone))
                throw Damaged(mWhere + ": timeline of the unknown bone '" + timeline.bone + "'");
            if (!seen.insert(timeline.bone).second)
                throw Damaged(mWhere + ": two timelines of bone '" + timeline.bone + "'");
            length = std::max(length, frames(t, timeline.frames, true));
            data->timelines.push_back(std::move(timeline));
        }
        // Without a duration attribute the animation lasts as long as the longest of its event
        // line and timelines: 12, 24 and 18 frames give 24. A given duration is not compared with
        // that length.
        data->duration = number(node, "duration", length, 0, SkeletonParser::kMaxDuration);
        mWhere = armatureWhere;
        return data;
    }

    // Reads the <frame> children in order; returns their total length.
    double frames(const pugi::xml_node& node, std::vector<FrameData>& out, bool boneFrames) {
        double position = 0;
        for (auto f : node.children("frame")) {
            // The count runs on over all animations and armatures of the file, event lines and
            // timelines together.
            if (++mFrames > SkeletonParser::kMaxFrames) throw Damaged("too many key frames");
            FrameData frame;
            // A frame starts where the one before it ended: durations 12 and 12 give positions 0
            // and 12 and a total of 24. A duration of 0 is accepted, and the next frame then has
            // the same position.
            frame.position = position;
            frame.duration = number(f, "duration", 1, 0, SkeletonParser::kMaxDuration);
            frame.event = name(f, "event", false);
            frame.sound = name(f, "sound", false);
            if (boneFrames) {
                frame.transform = transform(f);
                frame.zOffset =
                    number(f, "zOffset", 0, -SkeletonParser::kMaxCoordinate, SkeletonParser::kMaxCoordinate);
                frame.visible = boolean(f, "visible", true);
                // Without the attribute the frame keeps FrameData's linear default; an unknown
                // name is damage and does not fall back to it.
                if (auto tween = f.attribute("tween")) {
                    auto easing = tweenEasingFromName(trim(tween.value()));
                    if (!easing) throw Damaged(mWhere + ": unknown tween '" + std::string(tween.value()) + "'");
                    frame.tween = *easing;
                }
            }
            position += frame.duration;
            // Durations within range can still add up to too much. This check also keeps the
            // animation's default duration within the limit, since number does not check a
            // fallback.
            if (position > SkeletonParser::kMaxDuration) throw Damaged(mWhere + ": the frames are too long");
            out.push_back(std::move(frame));
        }
        return position;
    }

    Transform transform(const pugi::xml_node& node) {
        Transform t;
        t.x = coordinate(node, "x");
        t.y = coordinate(node, "y");
        // The range is checked in degrees, before the conversion.
        t.rotation = number(node, "rotation", 0, -SkeletonParser::kMaxDegrees, SkeletonParser::kMaxDegrees) * kDegrees;
        // A missing scale is 1, so an element without these attributes gives no change at all.
        // Negative scales, which mirror, are allowed, and so is 0.
        t.scaleX = number(node, "scaleX", 1, -SkeletonParser::kMaxScale, SkeletonParser::kMaxScale);
        t.scaleY = number(node, "scaleY", 1, -SkeletonParser::kMaxScale, SkeletonParser::kMaxScale);
        return t;
    }

    double coordinate(const pugi::xml_node& node, const char* attr) {
        return number(node, attr, 0, -SkeletonParser::kMaxCoordinate, SkeletonParser::kMaxCoordinate);
    }

    // An empty attribute counts as a missing one. The limit is in bytes, and the text is not
    // trimmed, so stray spaces are part of the name.
    std::string name(const pugi::xml_node& node, const char* attr, bool required) {
        auto a = node.attribute(attr);
        std::string_view v = a ? std::string_view(a.value()) : std::string_view();
        if (required && v.empty()) throw Damaged(mWhere + ": <" + node.name() + "> has no " + attr);
        if (v.size() > SkeletonParser::kMaxNameLength) throw Damaged(mWhere + ": " + attr + " is too long");
        return std::string(v);
    }

    double number(const pugi::xml_node& node, const char* attr, double fallback, double min, double max) {
        auto a = node.attribute(attr);
        // The fallback is returned unchecked, so callers must pass one that lies in the range.
        if (!a) return fallback;
        std::string_view text = trim(a.value());
        // std::from_chars does not accept a leading plus sign.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        double v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // std::from_chars stops at the first character it cannot use, so the end is compared too:
        // "12px" reads as 12 but is refused. It also accepts "inf" and "nan", and NaN would slip
        // through both range comparisons without the isfinite test.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < min ||
            v > max)
            throw Damaged(mWhere + ": bad " + attr + " '" + std::string(a.value()) + "' in <" + node.name() + ">");
        return v;
    }

    int integer(const pugi::xml_node& node, const char* attr, int fallback, int min, int max) {
        // Reading through a double accepts "3.0" and "1e2" as 3 and 100, while "2.5" is refused.
        // The range check comes first, so the cast below cannot overflow.
        double v = number(node, attr, fallback, min, max);
        if (v != std::floor(v))
            throw Damaged(mWhere + ": " + attr + " '" + node.attribute(attr).value() + "' is not a whole number");
        return static_cast<int>(v);
    }

    bool boolean(const pugi::xml_node& node, const char* attr, bool fallback) {
        auto a = node.attribute(attr);
        if (!a) return fallback;
        std::string_view v = trim(a.value());
        // Case matters: "True" is damage and does not give the fallback.
        if (v == "true" || v == "1") return true;
        if (v == "false" || v == "0") return false;
        throw Damaged(mWhere + ": bad " + attr + " '" + std::string(a.value()) + "' in <" + node.name() + ">");
    }

    std::string mWhere;
    std::size_t mFrames = 0;
};

// Returns null so that callers can report and leave in one statement; the error pointer may be
// null.
std::shared_ptr<SkeletonData> fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return nullptr;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonParser::parse(std::string_view xml, std::string* error) {
    // Checked first, so an oversized file costs no parsing.
    if (xml.size() > kMaxBytes) return fail(error, "the skeleton file is too large");
    pugi::xml_document doc;
    // The encoding is fixed to UTF-8 and not detected from the bytes. The document dies with this
    // call, which is fine because the parsed data holds its own copies of the strings.
    auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        return fail(error, std::string("the skeleton file is not XML: ") + result.description() + " at offset " +
                               std::to_string(result.offset));
    return parse(doc, error);
}

std::shared_ptr<SkeletonData> SkeletonParser::parse(const pugi::xml_node& node, std::string* error) {
    // An element passed in directly is taken as the root; Reader checks its name.
    pugi::xml_node root = node.type() == pugi::node_document ? firstElement(node) : node;
    if (!root) return fail(error, "the skeleton file is empty");
    try {
        Reader reader;
        return reader.skeleton(root);
    } catch (const Damaged& e) {
        return fail(error, e.what());
    }
}

}  // namespace platform::bones
