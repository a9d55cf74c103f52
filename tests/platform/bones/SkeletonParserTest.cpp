/*
 * Checks what the skeleton parser makes of XML: the values it reads, the defaults it fills in and
 * the input it refuses. These tests need no window or renderer, so they are plain tests and take
 * just the hero XML and kPi from the fixture header. A good document gives a data object whose
 * armatures, animations and timelines are looked up by name. A bad one gives null and a message in
 * the error string, and no exception is expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BonesFixture.h"
#include "platform/bones/SkeletonParser.h"

using namespace platform::bones;

TEST(SkeletonParserTest, ReadsArmatureBonesSlotsAndAnimations) {
    std::string error;
    auto data = SkeletonParser::parse(kHeroXml, &error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_EQ(data->name, "hero");
    EXPECT_DOUBLE_EQ(data->frameRate, 10);
    auto armature = data->armature("hero");
    ASSERT_NE(armature, nullptr);
    // A lookup of an unknown name gives null, so callers have to test the result before using it.
    EXPECT_EQ(data->armature("other"), nullptr);

    // Parents come first whatever the file's order.
    ASSERT_EQ(armature->bones.size(), 2u);
    EXPECT_EQ(armature->bones[0].name, "body");
    EXPECT_EQ(armature->bones[1].name, "arm");
    EXPECT_EQ(armature->bones[1].parent, "body");
    // Origins are relative to the parent: the arm keeps its own 5 and is not stored as 105.
    EXPECT_DOUBLE_EQ(armature->bones[1].origin.x, 5);
    EXPECT_DOUBLE_EQ(armature->bones[0].origin.y, 50);

    ASSERT_EQ(armature->slots.size(), 2u);
    // Slots stay in file order, so armSkin with z 2 comes before bodySkin with z 1. Sorting by z
    // is left to the armature built from this data.
    const SlotData& arm = armature->slots[0];
    EXPECT_EQ(arm.name, "armSkin");
    EXPECT_EQ(arm.bone, "arm");
    EXPECT_EQ(arm.region, "red");
    EXPECT_DOUBLE_EQ(arm.z, 2);
    EXPECT_DOUBLE_EQ(arm.pivotY, 5);

    auto wave = armature->animation("wave");
    ASSERT_NE(wave, nullptr);
    // Durations are counted in frames: 5 + 5 = 10. Dividing by the frame rate of 10 gives the one
    // second below.
    EXPECT_DOUBLE_EQ(wave->duration, 10);
    EXPECT_DOUBLE_EQ(wave->seconds(), 1);
    EXPECT_EQ(wave->loop, 1);
    ASSERT_EQ(wave->frames.size(), 2u);
    // A frame's position is the sum of the durations before it, here 5, so playback can find a
    // frame by time without adding them up again.
    EXPECT_DOUBLE_EQ(wave->frames[1].position, 5);
    EXPECT_EQ(wave->frames[1].event, "hit");
    EXPECT_EQ(wave->frames[1].sound, "swoosh");
    const TimelineData* armLine = wave->timeline("arm");
    ASSERT_NE(armLine, nullptr);
    // The file gives rotation in degrees and the data holds radians, so 90 becomes pi / 2. The
    // tolerance covers rounding in the conversion.
    EXPECT_NEAR(armLine->frames[1].transform.rotation, kPi / 2, 1e-12);

    auto walk = armature->animation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->loop, 0);
    EXPECT_DOUBLE_EQ(walk->fadeInTime, 0.2);
    // Walk has no frames of its own, so its length comes from its timelines: 4 + 4 frames for the
    // body and 8 for the arm.
    EXPECT_DOUBLE_EQ(walk->duration, 8);
    const TimelineData* body = walk->timeline("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->frames[0].tween, TweenEasing::EaseIn);
    // An explicit none holds the pose until the next frame; it is distinct from a missing tween,
    // which means linear.
    EXPECT_EQ(body->frames[1].tween, TweenEasing::None);
    EXPECT_DOUBLE_EQ(body->frames[1].transform.scaleX, 2);
    EXPECT_DOUBLE_EQ(body->frames[1].zOffset, 5);
}

TEST(SkeletonParserTest, FillsDefaultsAndAcceptsADocumentOrItsRoot) {
    const char* xml = R"(<skeleton name="s"><armature name="a"><bone name="b"/>
        <animation name="x"><timeline bone="b"><frame/><frame x="3"/></timeline></animation></armature></skeleton>)";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml));
    // The first node is the document itself, the second its skeleton element; both must parse
    // alike. The nodes are light handles into doc, which has to outlive them.
    for (const pugi::xml_node& node : {pugi::xml_node(doc), doc.first_child()}) {
        std::string error;
        auto data = SkeletonParser::parse(node, &error);
        ASSERT_NE(data, nullptr) << error;
        EXPECT_DOUBLE_EQ(data->frameRate, 24);
        // The reference points into data and is good only within this pass of the loop.
        const auto& a = *data->armatures.at(0);
        EXPECT_EQ(a.bones[0].origin, Transform{});
        auto x = a.animation("x");
        // A missing loop means play once, whereas an explicit 0, as in walk, means repeat without
        // end.
        EXPECT_EQ(x->loop, 1);
        EXPECT_DOUBLE_EQ(x->fadeInTime, 0);
        EXPECT_DOUBLE_EQ(x->duration, 2);  // two frames of one frame each
        EXPECT_EQ(x->timelines[0].frames[0].tween, TweenEasing::Linear);
        EXPECT_TRUE(x->timelines[0].frames[0].visible);
    }
}

TEST(SkeletonParserTest, RejectsDamagedFiles) {
    // Puts a fragment inside an otherwise sound skeleton, so that the fragment is what gets
    // refused.
    auto wrap = [](const std::string& armature) {
        return "<skeleton name=\"s\" frameRate=\"24\"><armature name=\"a\">" + armature + "</armature></skeleton>";
    };
    std::string manyBones;
    // The <= makes one bone more than the limit. The names differ, so the duplicate check cannot
    // be what rejects the file.
    for (std::size_t i = 0; i <= SkeletonParser::kMaxBones; ++i) manyBones += "<bone name=\"b" + std::to_string(i) + "\"/>";
    // Pairs of a label and a document. NaN has a case of its own because it compares false with
    // every number, so a check for too small or too large would let it through. A parent cycle
    // leaves no bone that could come first, and duplicate names would make lookups by name
    // ambiguous.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not XML", "<skeleton name=\"s\"><armature"},
        {"empty", ""},
        {"wrong root", "<armature name=\"a\"/>"},
        {"zero frame rate", "<skeleton frameRate=\"0\"/>"},
        {"text frame rate", "<skeleton frameRate=\"fast\"/>"},
        {"infinite frame rate", "<skeleton frameRate=\"inf\"/>"},
        {"NaN frame rate", "<skeleton frameRate=\"nan\"/>"},
        {"armature without name", "<skeleton><armature/></skeleton>"},
        {"bone without name", wrap("<bone x=\"1\"/>")},
        {"unknown parent", wrap("<bone name=\"a\" parent=\"ghost\"/>")},
        {"own parent", wrap("<bone name=\"a\" parent=\"a\"/>")},
        {"parent cycle", wrap("<bone name=\"a\" parent=\"b\"/><bone name=\"b\" parent=\"a\"/>")},
        {"duplicate bone", wrap("<bone name=\"a\"/><bone name=\"a\"/>")},
        {"number with a unit", wrap("<bone name=\"a\" x=\"12px\"/>")},
        {"coordinate out of range", wrap("<bone name=\"a\" y=\"1e300\"/>")},
        {"name too long", wrap("<bone name=\"" + std::string(SkeletonParser::kMaxNameLength + 1, 'n') + "\"/>")},
        {"too many bones", wrap(manyBones)},
        {"slot on an unknown bone", wrap("<slot name=\"s\" bone=\"ghost\"/>")},
        {"duplicate slot", wrap("<slot name=\"s\"/><slot name=\"s\"/>")},
        {"animation without name", wrap("<animation/>")},
        {"duplicate animation", wrap("<animation name=\"x\"/><animation name=\"x\"/>")},
        {"negative loop", wrap("<animation name=\"x\" loop=\"-1\"/>")},
        {"fractional loop", wrap("<animation name=\"x\" loop=\"1.5\"/>")},
        {"negative fade", wrap("<animation name=\"x\" fadeInTime=\"-1\"/>")},
        {"timeline of an unknown bone", wrap("<animation name=\"x\"><timeline bone=\"ghost\"/></animation>")},
        {"two timelines of a bone",
         wrap("<bone name=\"b\"/><animation name=\"x\"><timeline bone=\"b\"/><timeline bone=\"b\"/></animation>")},
        {"negative frame duration",
         wrap("<bone name=\"b\"/><animation name=\"x\"><timeline bone=\"b\"><frame duration=\"-2\"/></timeline></animation>")},
        {"unknown tween",
         wrap("<bone name=\"b\"/><animation name=\"x\"><timeline bone=\"b\"><frame tween=\"bounce\"/></timeline></animation>")},
        {"bad visibility",
         wrap("<bone name=\"b\"/><animation name=\"x\"><timeline bone=\"b\"><frame visible=\"maybe\"/></timeline></animation>")},
        {"frames too long",
         wrap("<animation name=\"x\"><frame duration=\"900000\"/><frame duration=\"900000\"/></animation>")},
        {"too large", "<skeleton name=\"" + std::string(SkeletonParser::kMaxBytes, 'n') + "\"/>"},
    };
    // The error string is new for each case, so a message from an earlier one cannot satisfy the
    // second check. EXPECT lets the remaining cases run after a failure, and the label tells which
    // one failed.
    for (const auto& [what, xml] : cases) {
        std::string error;
        EXPECT_EQ(SkeletonParser::parse(xml, &error), nullptr) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}
