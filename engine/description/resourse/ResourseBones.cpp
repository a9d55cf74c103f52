/*
 * Loads the picture, the atlas XML and the skeleton XML strictly one after another, with mState
 * telling which step a completed load belongs to. Both XML files arrive through the same callback
 * and the same dataXML field, so each is put aside before the next load starts. The skeleton is
 * parsed as soon as it arrives, but the factory waits for the first create, when the window's
 * texture can be looked up. Later creates reuse that factory.
 */
#include "engine/description/resourse/ResourseBones.h"

#include <cmath>
#include <cstdio>

#include "engine/core/OApplication.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/display/OBones.h"
#include "engine/utils/Log.h"
#include "platform/bones/Factory.h"
#include "platform/bones/SkeletonData.h"
#include "platform/bones/SkeletonParser.h"
#include "platform/bones/TextureAtlas.h"
#include "platform/display/Texture.h"

namespace engine::description::resourse {

namespace {

void setAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) a = node.append_attribute(name);
    a.set_value(value.c_str());
}

std::string numberText(double v) {
    // The bound of 1e15 keeps the cast within long long. 24.0 becomes "24", while 12.5 takes the
    // other path, whose 17 digits are enough to read the same double back.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

ResourseBones::ResourseBones(std::shared_ptr<format::NodeAbstract> node, bool preload, bool autoPrepare)
    : ResourseDisplay(node, preload, autoPrepare), mNodeBones(std::dynamic_pointer_cast<format::NodeBones>(node)) {}

ResourseBones::~ResourseBones() = default;

double ResourseBones::applicationScale() {
    const double s = core::OApplication::scale();
    // A scale of zero, below zero or not finite counts as 1.
    return std::isfinite(s) && s > 0 ? s : 1;
}

std::shared_ptr<platform::bones::Factory> ResourseBones::atlasFactory(
    const std::shared_ptr<platform::display::Texture>& texture, const pugi::xml_document& atlasXML,
    const std::shared_ptr<const platform::bones::SkeletonData>& skeleton, double scale, std::string& error) {
    auto atlas = platform::bones::TextureAtlas::create(texture, atlasXML, scale, &error);
    if (!atlas) return nullptr;
    auto factory = std::make_shared<platform::bones::Factory>();
    factory->setTextureScale(scale);
    // Skeleton and atlas share one name, the same that parseSkeleton writes into the document.
    factory->addSkeletonData(skeleton, NAME);
    factory->addTextureAtlas(atlas, NAME);
    return factory;
}

void ResourseBones::build() {
    if (!mNodeBones) {
        mError = true;
        return;
    }
    // No picture is needed here, but both XML files are: the factory is still built from them,
    // over the texture the window already has.
    if (mNodeBones->skip || WindowTextures::current().isWindowCached(screenName())) {
        textureLoaded();
        return;
    }
    loadImage(mNodeBones->source, mNodeBones->priority);
}

void ResourseBones::afterLoadImageComplete() {
    ResourseDisplay::afterLoadImageComplete();
    // Only the first finished picture starts the XML chain; a repeated one finds the state already
    // moved on.
    if (mState == STATE_INIT && !mError) textureLoaded();
}

void ResourseBones::textureLoaded() {
    // The state must change before the load starts, because an embedded or packed file completes
    // within the call and onLoadXMLComplete would otherwise see the old state.
    mState = STATE_TEXTURE_LOADED;
    loadTextureXML();
}

void ResourseBones::loadTextureXML() {
    const std::string& url = mNodeBones->atlas;
    loadXML(url.empty() ? format::NodeAbstract::UNDEFINED : url, mNodeBones->priority);
}

void ResourseBones::loadAnimationXML() {
    const std::string& url = mNodeBones->animation;
    loadXML(url.empty() ? format::NodeAbstract::UNDEFINED : url, mNodeBones->priority);
}

void ResourseBones::onLoadXMLComplete() {
    if (mState == STATE_TEXTURE_LOADED) {
        // Kept now, since the skeleton load puts its own document into dataXML.
        mTextureXML = dataXML;
        mState = STATE_TEXTURE_XML_LOADED;
        loadAnimationXML();
    } else if (mState == STATE_TEXTURE_XML_LOADED) {
        mState = STATE_ANIMATION_XML_LOADED;
        mAnimationXML = dataXML;
        parseSkeleton();
    } else {
        mError = true;
        utils::Log::e("[ResourseBones] Ошибка машины состояний");
    }
}

void ResourseBones::parseSkeleton() {
    if (!mAnimationXML) return;
    // A copy: an embedded document is shared with others.
    pugi::xml_document skeleton;
    skeleton.reset(*mAnimationXML);
    pugi::xml_node root = skeleton.document_element();
    if (root) {
        setAttribute(root, "name", NAME);
        for (pugi::xml_node armature : root.children("armature")) setAttribute(armature, "name", NAME);
        // The node's rate wins over the one in the file. With fps 0 and an application running at
        // 60, "60" is written.
        const double fps = mNodeBones->fps > 0 ? mNodeBones->fps : core::OApplication::frameRate();
        setAttribute(root, "frameRate", numberText(fps));
    }
    std::string error;
    mSkeleton = platform::bones::SkeletonParser::parse(skeleton, &error);
    // The state is already final, so a skeleton that fails to parse does not hold up the window;
    // create then returns nothing.
    if (!mSkeleton) utils::Log::e("Скелетная анимация с id: " + id() + " не разобрана: " + error);
}

bool ResourseBones::isBuildDone() { return mState == STATE_ANIMATION_XML_LOADED || mError; }

void ResourseBones::prepare() {
    if (!mNodeBones || mNodeBones->skip) return;
    WindowTextures& textures = WindowTextures::current();
    const std::string k = key();
    if (textures.isWindowCached(screenName()) || textures.hasTexture(screenName(), k) ||
        textures.getData(screenName(), k))
        return;
    if (dataImage && !dataImage->empty()) textures.addData(screenName(), WindowTextures::single(dataImage->front()), k);
}

std::shared_ptr<platform::display::Texture> ResourseBones::findTexture() {
    // The window's texture comes first, then the raster data filed by prepare, then this loader's
    // own picture. Null means that none of them has pixels.
    if (auto entry = WindowTextures::current().getTexture(screenName(), key()); entry && entry->texture)
        return entry->texture;
    const Bitmap* bitmap = nullptr;
    if (const auto* filed = WindowTextures::current().getData(screenName(), key()); filed && !filed->empty())
        bitmap = &filed->front();
    else if (dataImage && !dataImage->empty())
        bitmap = &dataImage->front();
    return bitmap ? platform::display::Texture::fromBitmap(*bitmap, 1) : nullptr;
}

std::any ResourseBones::create() {
    // A failed attempt leaves mFactory null, so the next create tries again.
    if (!mFactory && mNodeBones && mTextureXML && mSkeleton) {
        if (auto texture = findTexture()) {
            std::string error;
            mFactory = makeFactory(texture, *mTextureXML, mSkeleton, error);
            if (!mFactory && !error.empty()) utils::Log::e("[ResourseBones] " + id() + ": " + error);
        }
        // The atlas holds the pixels now.
        if (mFactory) disposeDataImage();
    }
    if (!mFactory) {
        utils::Log::e("Скелетная анимация с id: " + id() + " не была создана.");
        return {};
    }
    auto bones = display::OBones::create(mFactory);
    configure(*bones);
    applyDisplayParams(*bones);
    // std::any gives back only the exact type stored, so the pointer is converted to the base type
    // that IResourse promises.
    return std::shared_ptr<platform::display::DisplayObject>(bones);
}

}  // namespace engine::description::resourse
