/*
 * Drives the bones resource builders from an XML node to a displayed armature, covering file
 * loading, shared textures, scaling and smoothing. bonesOf() makes a builder and starts its build,
 * buildDone() runs the harness until the files are in, and bonesCreated() then asks for the
 * object, in that order. The picture comes either from a file that writeChest() saves or from
 * CachedTextures, which stands for a window's atlases and is addressed by screen name and builder
 * key. The expected sizes all go back to one chest picture, 40 x 20 design units with two parts of
 * width 20.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/OApplication.h"
#include "engine/description/format/NodeBones.h"
#include "engine/description/resourse/ResourseBonesGpu.h"
#include "engine/description/resourse/ResourseBonesNative.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/display/OBones.h"
#include "fixtures/data/CachedTextures.h"
#include "fixtures/data/DataHarness.h"
#include "platform/bones/Armature.h"
#include "platform/bones/ArmatureDisplay.h"
#include "platform/bones/Factory.h"
#include "platform/bones/SkeletonData.h"
#include "platform/bones/Slot.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

using namespace data_test;
using engine::description::format::NodeBones;
using engine::description::resourse::ResourseBones;
using engine::description::resourse::ResourseBonesGpu;
using engine::description::resourse::ResourseBonesNative;
using engine::description::resourse::WindowTextures;
using engine::display::OBones;
using platform::display::Bitmap;

namespace {

// Nodes are created under this screen name, and textures are looked up as the name, a slash and
// the builder's key, so both sides have to use the same constant.
constexpr const char* kScreen = "OChest";

// The extra text goes inside the element, after the three paths, so it has to be written as
// attributes, such as fps="12".
std::string chestRes(const std::string& extra = {}) {
    return R"(<res type="bones" id="chest" url="bones/chest.png" atlas="bones/chest_atlas.xml" )"
           R"(animation="bones/chest.xml" )" +
           extra + "/>";
}

// The chest's atlas picture: a 20 x 20 base on the left, a 20 x 10 lid on the right.
Bitmap chestPicture(int scale = 1) {
    // The bitmap starts out transparent, and the 20 x 10 area below the lid stays that way.
    Bitmap picture(40 * scale, 20 * scale, 0);
    picture.fillRect(0, 0, 20 * scale, 20 * scale, 0xFFFF0000);
    picture.fillRect(20 * scale, 0, 20 * scale, 10 * scale, 0xFF0000FF);
    return picture;
}

// The fixtures do not include the picture, so it is saved separately. A failed assertion here
// returns from this helper only, not from the test that called it.
void writeChest(Harness& h) {
    startWithFixtures(h);
    ASSERT_TRUE(chestPicture().savePng((h.app.path() / "bones/chest.png").string()));
}

// Returns as soon as the build has started, with the files still to come; the caller waits with
// buildDone() before creating anything.
template <class Builder = ResourseBonesGpu>
std::shared_ptr<ResourseBones> bonesOf(const std::string& xml) {
    auto builder = std::make_shared<Builder>(nodeOf(xml, kScreen), false, false);
    builder->build();
    return builder;
}

// Takes the key from a throwaway builder that is never built. The text must be the same as the
// real builder's, extra attributes included, for the two keys to be sure to match.
std::string keyOf(const std::string& xml) { return std::make_shared<ResourseBonesGpu>(nodeOf(xml, kScreen))->key(); }

// The pointer form of any_cast gives null instead of throwing when the builder returned nothing,
// so a failed creation reaches the tests as nullptr. The cast needs the exact stored type, a
// pointer to DisplayObject; the step down to OBones comes after it.
std::shared_ptr<OBones> bonesCreated(ResourseBones& builder) {
    auto created = builder.create();
    auto* object = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&created);
    return object ? std::dynamic_pointer_cast<OBones>(*object) : nullptr;
}

bool loadFailed(const Harness& h) {
    return h.log.contains("Не удалось загрузить изображение") || h.log.contains("Не удалось загрузить XML");
}

// A missing or empty slot gives -1, which no real width equals, so the comparison fails instead of
// the test crashing.
double slotWidth(const OBones& bones, const std::string& slot) {
    auto s = bones.getSlot(slot);
    return s && s->display() ? s->display()->width() : -1;
}

TEST(BonesResource, LoadsPictureAtlasAndSkeletonInTurnAndSharesOneFactory) {
    Harness h;
    writeChest(h);
    auto builder = bonesOf(chestRes());
    // Starting the build leaves the state at 0; it reaches 3 once the picture, the atlas and the
    // skeleton have been dealt with.
    EXPECT_EQ(builder->state(), 0);
    EXPECT_FALSE(builder->isBuildDone());
    ASSERT_TRUE(buildDone(h, *builder));
    EXPECT_EQ(builder->state(), 3);
    EXPECT_FALSE(loadFailed(h)) << h.log.all();

    // The picture is filed for the window's atlases like an image.
    builder->prepare();
    EXPECT_NE(WindowTextures::current().getData(kScreen, builder->key()), nullptr);

    auto first = bonesCreated(*builder);
    auto second = bonesCreated(*builder);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each create() gives an object of its own, while the factory behind them belongs to the
    // builder and is made once.
    EXPECT_NE(first, second);
    ASSERT_NE(builder->factory(), nullptr);
    // Raster data is freed once the factory holds the picture.
    EXPECT_FALSE(builder->dataImage.has_value());

    // Whatever the file calls them, skeleton and armature are "undefined";
    // without fps and without a stage the frame rate is 60.
    auto skeleton = builder->factory()->getSkeletonData("undefined");
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->name, "undefined");
    EXPECT_DOUBLE_EQ(skeleton->frameRate, 60);
    ASSERT_NE(first->armature(), nullptr);
    EXPECT_EQ(first->armature()->name(), "undefined");
    EXPECT_EQ(first->animationList(), (std::vector<std::string>{"open", "idle"}));
    EXPECT_DOUBLE_EQ(builder->factory()->textureScale(), 1);
    EXPECT_DOUBLE_EQ(slotWidth(*first, "baseSkin"), 20);
    EXPECT_DOUBLE_EQ(slotWidth(*first, "lidSkin"), 20);

    // A given fps is written into the skeleton.
    auto timed = bonesOf(chestRes(R"(fps="12")"));
    // A second builder is used, since the first one's factory already holds a skeleton at 60
    // frames per second.
    ASSERT_TRUE(buildDone(h, *timed));
    ASSERT_NE(bonesCreated(*timed), nullptr);
    EXPECT_DOUBLE_EQ(timed->factory()->getSkeletonData("undefined")->frameRate, 12);
}

TEST(BonesResource, AFailedFileEndsTheLoadingAndCreatesNothing) {
    // A null path keeps the chest's normal file, so each row breaks one of the three. The last row
    // names the PNG as the atlas: that file exists but does not parse, and it counts as one XML
    // error just like a missing file.
    const struct {
        const char* extra;    // attributes after the three paths
        const char* source;   // replaces the picture's path when set
        const char* atlas;
        const char* animation;
        int xmlErrors;        // XML load errors expected
        int imageErrors;
    } cases[] = {
        {"", "bones/none.png", nullptr, nullptr, 0, 1},
        {"", nullptr, "bones/none.xml", nullptr, 1, 0},
        {"", nullptr, nullptr, "bones/none.xml", 1, 0},
        {"", nullptr, "bones/chest.png", nullptr, 1, 0},
    };
    for (const auto& c : cases) {
        // A fresh harness per case gives an empty log, so the exact error counts below belong to
        // this case alone.
        Harness h;
        writeChest(h);
        std::string xml = std::string(R"(<res type="bones" id="chest" url=")") + (c.source ? c.source : "bones/chest.png") +
                          R"(" atlas=")" + (c.atlas ? c.atlas : "bones/chest_atlas.xml") + R"(" animation=")" +
                          (c.animation ? c.animation : "bones/chest.xml") + R"(" )" + c.extra + "/>";
        auto builder = bonesOf(xml);
        ASSERT_TRUE(buildDone(h, *builder)) << xml;
        EXPECT_EQ(h.log.count("Не удалось загрузить XML: "), c.xmlErrors) << xml << "\n" << h.log.all();
        EXPECT_EQ(h.log.count("Не удалось загрузить изображение: "), c.imageErrors) << xml;
        // The build counts as done even after a failure, so the missing object and the logged
        // message are what tell the two apart.
        EXPECT_EQ(bonesCreated(*builder), nullptr) << xml;
        EXPECT_TRUE(h.log.contains("Скелетная анимация с id: chest не была создана.")) << xml;
    }
}

TEST(BonesResource, CachedSkippedOrTexturedWindowsLoadNoPictureButBothXmlFiles) {
    const struct {
        const char* name;
        const char* extra;
        bool cached;
        bool textured;
    } cases[] = {
        {"cached", "", true, false},
        {"skipped", R"(skip="1")", false, false},
        {"textured", "", false, true},
    };
    for (const auto& c : cases) {
        Harness h;
        CachedTextures textures;
        startWithFixtures(h);  // no picture at all
        if (c.cached) textures.cached = {kScreen};
        // The key depends on the node, so it is built from the same text as the builder below.
        if (c.textured) textures.textures = {std::string(kScreen) + "/" + keyOf(chestRes(c.extra))};

        auto builder = bonesOf(chestRes(c.extra));
        // The window waits for both XML files even when its atlases are cached.
        EXPECT_FALSE(builder->isBuildDone()) << c.name;
        ASSERT_TRUE(buildDone(h, *builder)) << c.name;
        EXPECT_EQ(builder->state(), 3) << c.name;
        // With no picture on disk, any attempt to load it would be logged as an error; a clean log
        // shows that none was made.
        EXPECT_FALSE(loadFailed(h)) << c.name << "\n" << h.log.all();
        builder->prepare();
        // prepare() has no bitmap to file here, in contrast to the first test, where the same
        // lookup finds one.
        EXPECT_EQ(textures.getData(kScreen, builder->key()), nullptr) << c.name;
    }
}

TEST(BonesResource, AtlasTexturesAtScaleTwoShowTheArmatureInDesignUnits) {
    // Twice 640 x 960 in both directions, which gives a device scale of 2.
    Harness h(1280, 1920);
    CachedTextures textures;
    startWithFixtures(h);
    // The window's atlas holds the picture drawn at the device scale.
    textures.given[std::string(kScreen) + "/" + keyOf(chestRes())] =
        platform::display::Texture::fromBitmap(chestPicture(2), 1);
    auto builder = bonesOf(chestRes());
    ASSERT_TRUE(buildDone(h, *builder));
    EXPECT_FALSE(h.log.contains("Не удалось загрузить изображение")) << h.log.all();

    auto bones = bonesCreated(*builder);
    ASSERT_NE(bones, nullptr);
    // The picture is 80 pixels wide for 40 design units, hence 40 / 80 = 0.5. The base covers 40
    // pixels, 40 * 0.5 = 20 units in the armature, and the display's scale of 2 brings it back to
    // 40 on screen.
    EXPECT_DOUBLE_EQ(builder->factory()->textureScale(), 0.5);
    // 20 design units wide inside the armature, 40 device pixels on screen.
    EXPECT_DOUBLE_EQ(slotWidth(*bones, "baseSkin"), 20);
    EXPECT_DOUBLE_EQ(bones->armature()->display()->scaleX(), 2);
    EXPECT_DOUBLE_EQ(bones->width(), 40);
}

TEST(BonesResource, APictureDrawnSmallerThanItsAtlasKeepsEveryPartAtItsDesignSize) {
    // At 2048 / 960 = 2.133 the 40 x 20 picture would measure 85.33 x 42.67 and is cut to 85 x 42.
    // In the second case it should be 80 x 40 but is only 40 x 20. The parts have to keep their
    // design size in both.
    const struct {
        const char* name;
        int stageWidth, stageHeight;
        int pictureWidth, pictureHeight;  // the 40 x 20 picture as drawn, in device pixels
    } cases[] = {
        {"sides cut to whole pixels at 2048 / 960", 1536, 2048, 85, 42},
        {"shrunk to half at scale 2", 1280, 1920, 40, 20},
    };
    for (const auto& c : cases) {
        Harness h(c.stageWidth, c.stageHeight);
        CachedTextures textures;
        startWithFixtures(h);
        // One flat colour is enough, as only sizes are checked.
        textures.given[std::string(kScreen) + "/" + keyOf(chestRes())] =
            platform::display::Texture::fromBitmap(Bitmap(c.pictureWidth, c.pictureHeight, 0xFFFF0000), 1);
        auto builder = bonesOf(chestRes());
        ASSERT_TRUE(buildDone(h, *builder)) << c.name;
        auto bones = bonesCreated(*builder);
        ASSERT_NE(bones, nullptr) << c.name << "\n" << h.log.all();
        // Scaled by 2.133, the lid's right edge falls at 85.33 while the picture ends at 85, so
        // regions taken at the device scale would overrun it.
        EXPECT_FALSE(h.log.contains("lies outside the texture")) << c.name;
        EXPECT_NEAR(slotWidth(*bones, "baseSkin"), 20, 1e-9) << c.name;
        EXPECT_NEAR(slotWidth(*bones, "lidSkin"), 20, 1e-9) << c.name;
        // On screen the base is 20 times the application's scale: about 42.67 in the first case
        // and 40 in the second, whatever the size of the picture.
        EXPECT_NEAR(bones->width(), 20 * engine::core::OApplication::scale(), 1e-6) << c.name;
    }
}

TEST(BonesResource, TheNativeMemberGivesItsPicturesTheNodesSmoothing) {
    Harness h;
    writeChest(h);
    auto builder = bonesOf<ResourseBonesNative>(chestRes(R"(smoothing="none")"));
    ASSERT_TRUE(buildDone(h, *builder));
    auto bones = bonesCreated(*builder);
    ASSERT_NE(bones, nullptr);
    for (const auto& slot : bones->getSlots()) {
        // The cast gives null for a slot that is empty or shows something other than an image, and
        // the assertion stops the test before it is used.
        auto* image = dynamic_cast<platform::display::Image*>(slot->display().get());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->smoothing(), "none");
    }
}

}  // namespace
