/*
 * Ties a display node to its picture and its place on the stage. A picture is looked up first as a
 * texture of the window, then as data filed in WindowTextures under the node's key, then among the
 * builder's own bitmaps. Filing stops once one of the first two serves the key, and loading once a
 * texture does. createImage takes the first one found and passes the object through
 * applyDisplayParams, which turns the node's sizes into device pixels and its flags into settings.
 */
#include "engine/description/resourse/ResourseDisplay.h"

#include <climits>
#include <cmath>

#include "engine/core/OApplication.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/display/IButton.h"
#include "engine/display/ICustomSize.h"
#include "engine/display/IDisplayObject.h"
#include "engine/display/IFrameAnimation.h"
#include "engine/display/IShadered.h"
#include "engine/display/OImage.h"
#include "engine/utils/Log.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/NativeObject.h"

namespace engine::description::resourse {

namespace {

// Device pixels of a product, cut to an integer without overflowing.
int pixels(double value) {
    // NaN and minus infinity give 0. Casting a value outside the range of int is undefined, hence
    // the bounds before the cast, which cuts toward zero: 10.9 gives 10.
    if (!std::isfinite(value)) return value > 0 ? INT_MAX : 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

// The cast leaves mNodeDisplay null for a node of another kind, so it is tested before each use
// below.
ResourseDisplay::ResourseDisplay(std::shared_ptr<format::NodeAbstract> node, bool preload, bool autoPrepare)
    : ResourseAbstract(node, preload, autoPrepare),
      mNodeDisplay(std::dynamic_pointer_cast<format::NodeDisplay>(node)) {}

std::string ResourseDisplay::key() const { return mNodeDisplay ? mNodeDisplay->url() : std::string(); }

const std::string& ResourseDisplay::screenName() const {
    // The function returns a reference, so the empty name has to outlive the call.
    static const std::string none;
    return mNodeDisplay ? mNodeDisplay->screenName : none;
}

bool ResourseDisplay::isBuildDone() {
    if (mNodeDisplay) {
        WindowTextures& textures = WindowTextures::current();
        const std::string k = key();
        if (mNodeDisplay->skip || textures.isWindowCached(screenName()) || textures.hasTexture(screenName(), k) ||
            textures.getData(screenName(), k))
            return true;
    }
    return ResourseAbstract::isBuildDone();
}

std::optional<textures::TextureMapEntry> ResourseDisplay::texture() const {
    if (!mNodeDisplay) return std::nullopt;
    return WindowTextures::current().getTexture(screenName(), key());
}

// The pointer leads into the filed data or the builder's own list and holds only until those
// bitmaps are disposed of or moved.
const FileLoader::Bitmap* ResourseDisplay::picture() const {
    if (!mNodeDisplay) return nullptr;
    if (const auto* filed = WindowTextures::current().getData(screenName(), key()); filed && !filed->empty())
        return &filed->front();
    if (dataImage && !dataImage->empty()) return &dataImage->front();
    return nullptr;
}

bool ResourseDisplay::mayFile() const {
    if (!mNodeDisplay || mNodeDisplay->skip) return false;
    WindowTextures& textures = WindowTextures::current();
    const std::string k = key();
    return !textures.isWindowCached(screenName()) && !textures.hasTexture(screenName(), k) &&
           !textures.getData(screenName(), k);
}

void ResourseDisplay::fileFirstPicture() {
    if (!mayFile() || !dataImage || dataImage->empty()) return;
    // Here the front bitmap is not moved, so the list keeps its length and order.
    if (dataImage->size() > 1) {
        WindowTextures::current().addData(screenName(), WindowTextures::single(dataImage->front()), key());
        return;
    }
    // A lone picture moves: the window's textures serve it from now on (picture()).
    WindowTextures::current().addData(screenName(), WindowTextures::single(std::move(dataImage->front())), key());
    // Drops the moved-from bitmap, which picture() would otherwise offer once the filed data is
    // gone.
    dataImage->clear();
}

std::any ResourseDisplay::createImage(const std::string& error) {
    std::shared_ptr<display::OImage> image;
    try {
        if (auto entry = texture(); entry && entry->texture) {
            // The atlas holds the pixels now.
            disposeDataImage();
            image = std::make_shared<display::OImage>(entry->texture);
        } else if (const Bitmap* bitmap = picture()) {
            image = std::make_shared<display::OImage>(*bitmap);
        }
    } catch (const std::exception& e) {
        // An exception counts as having no picture: its cause is logged here and the caller's
        // message after it.
        utils::Log::e(e.what());
        image.reset();
    }
    if (!image) {
        utils::Log::e(error);
        return {};
    }
    applyDisplayParams(*image);
    return std::shared_ptr<platform::display::DisplayObject>(image);
}

void ResourseDisplay::loadImage(const std::string& url, const std::string& priority) {
    if (mNodeDisplay && WindowTextures::current().hasTexture(screenName(), key())) {
        // Runs the completion step directly, as no load is started that would end in it.
        afterLoadImageComplete();
        return;
    }
    std::string path = url;
    // No separator is added, so imageURL has to end with its own: "img/" and "a.png" give
    // "img/a.png". A url with "http" anywhere in it stays as it is.
    const bool absolute = mNodeDisplay && mNodeDisplay->absolutePath;
    if (!absolute && url.find("http") == std::string::npos && url != format::NodeAbstract::UNDEFINED)
        path = OResourseManager::imageURL + url;
    ResourseAbstract::loadImage(path, priority);
}

void ResourseDisplay::applyDisplayParams(display::IDisplayObject& obj) {
    if (!mNodeDisplay) return;
    const format::NodeDisplay& n = *mNodeDisplay;
    const core::ViewPort& vp = core::OApplication::viewPort();
    const double scale = core::OApplication::scale();
    auto* shadered = dynamic_cast<display::IShadered*>(&obj);
    if (shadered) {
        shadered->setOffsetX(offsetX);
        shadered->setOffsetY(offsetY);
    }
    if (!n.visible) obj.setVisible(false);
    int w = 0, h = 0;
    if (n.fullScreen) {
        // Full screen starts at minus the viewport's origin: a globalX of 40 gives x = -40, plus
        // the offset for a shadered object. The node's x, y, scale and rotation are not read in
        // this branch.
        obj.setX(-vp.globalX() + (shadered ? offsetX : 0));
        obj.setY(-vp.globalY() + (shadered ? offsetY : 0));
        w = vp.stageWidth();
        h = vp.stageHeight();
    } else {
        // A 0 stands for a side not given. At an application scale of 1.5, w = 100 gives 150, and
        // a node scale of 2 makes it 300; with a node scale, a side not given starts from the
        // object's own size.
        w = n.w > 0 ? pixels(n.w * scale) : 0;
        h = n.h > 0 ? pixels(n.h * scale) : 0;
        if (n.scale > 0) {
            if (w == 0) w = pixels(obj.width());
            if (h == 0) h = pixels(obj.height());
            w = pixels(w * n.scale);
            h = pixels(h * n.scale);
        }
        double x = n.x, y = n.y;
        // Moves the object from the design area's edge to the stage's. The viewport's origin is in
        // pixels, hence the division: with globalX 30 and a scale of 1.5, "left" takes 20 from x
        // and "right" adds 20.
        if (n.globalX == "left") x -= vp.globalX() / scale;
        if (n.globalX == "right") x += vp.globalX() / scale;
        if (n.globalY == "top") y -= vp.globalY() / scale;
        if (n.globalY == "bottom") y += vp.globalY() / scale;
        obj.setPrX(x);
        obj.setPrY(y);
        obj.setPrRotation(n.rotation);
    }
    // With both sides 0 the object keeps its size. With one given, the other is the object's
    // current side and does not follow the proportions.
    if (auto* custom = dynamic_cast<display::ICustomSize*>(&obj); custom && (w != 0 || h != 0)) {
        if (w == 0) w = pixels(obj.width());
        if (h == 0) h = pixels(obj.height());
        custom->customSize(w, h);
    }
    if (auto* image = dynamic_cast<platform::display::Image*>(&obj); image && !n.smoothing.empty())
        image->setSmoothing(n.smoothing);
    // Visible, enabled and alpha are set only when they differ from true, true and 1; otherwise
    // the object's own state stands. Touchable is passed on either way.
    if (!n.enabled) {
        if (auto* button = dynamic_cast<display::IButton*>(&obj)) button->setEnabled(false);
        if (auto* movie = dynamic_cast<display::IFrameAnimation*>(&obj)) movie->setEnabled(false);
    }
    if (n.alpha != 1) obj.setAlpha(n.alpha);
    if (auto* object = dynamic_cast<platform::display::DisplayObject*>(&obj)) object->setTouchable(n.touchable);
    if (auto* native = dynamic_cast<platform::display::NativeObject*>(&obj)) native->setMouseEnabled(n.touchable);
}

}  // namespace engine::description::resourse
