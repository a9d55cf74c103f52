#include "engine/display/OSprite.h"

#include "engine/display/OFrameAnimation.h"
#include "engine/utils/Log.h"
#include "platform/display/Framework.h"
#include "platform/display/NativeLayer.h"
#include "platform/display/NativeSprite.h"

namespace engine::display {

using engine::events::Listener;
using engine::events::OTouchEvent;
using platform::display::DisplayObject;
using platform::display::NativeObject;
using platform::display::NativeSprite;

namespace {
NativeSprite* nativeOverlay() {
    auto* framework = platform::display::Framework::current();
    return framework ? &framework->nativeOverlay() : nullptr;
}
}  // namespace

OSprite::OSprite() { addEventListener(OTouchEvent::TOUCH_TAP, Listener(this, &OSprite::onTap)); }

OSprite::~OSprite() = default;

std::string OSprite::toString() const { return "[object " + qualifiedClassName() + "]"; }

void OSprite::onTap(events::OTouchEvent&) {}

const std::string& OSprite::overlayName() const {
    // Taken on first use: the constructor cannot see the final class.
    if (mOverlayName.empty()) {
        const std::string& name = qualifiedClassName();
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') ++i;
            else mOverlayName += name[i];
        }
    }
    return mOverlayName;
}

void OSprite::dispose() {
    auto keep = weak_from_this().lock();
    DesignUnitObject::dispose();
    removeChildren();
    removeFromParent();
    removeEventListener(OTouchEvent::TOUCH_TAP, Listener(this, &OSprite::onTap));
}

std::shared_ptr<DisplayObject> OSprite::addChild(std::shared_ptr<DisplayObject> child) {
    if (auto* sprite = dynamic_cast<OSprite*>(child.get())) sprite->setActive(mActive);
    return Sprite::addChild(std::move(child));
}

std::shared_ptr<DisplayObject> OSprite::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (auto* sprite = dynamic_cast<OSprite*>(child.get())) sprite->setActive(mActive);
    return Sprite::addChildAt(std::move(child), index);
}

NativeSprite* OSprite::overlayContainer() const {
    NativeSprite* overlay = nativeOverlay();
    if (!overlay) return nullptr;
    return dynamic_cast<NativeSprite*>(overlay->getChildByName(overlayName()).get());
}

void OSprite::addChildInternal(std::shared_ptr<NativeObject> child) {
    if (!child) return;
    NativeSprite* overlay = nativeOverlay();
    if (!overlay) {
        utils::Log::e("[" + qualifiedClassName() + "] Нет слоя нативных объектов.");
        return;
    }
    NativeSprite* container = overlayContainer();
    if (!container) {
        auto made = std::make_shared<NativeSprite>();
        made->setName(overlayName());
        auto at = DisplayHost::rootPosition();
        made->setX(at.x);
        made->setY(at.y);
        overlay->addChild(made);
        container = made.get();
    }
    container->addChild(std::move(child));
}

void OSprite::addChildInternal(std::shared_ptr<DisplayObject> child) { addChild(std::move(child)); }

void OSprite::removeChildInternal(const NativeObject* child) {
    NativeSprite* container = overlayContainer();
    if (!container || !child) return;
    container->removeChild(child);
    if (container->numChildren() == 0) nativeOverlay()->removeChild(container);
}

void OSprite::removeChildInternal(const DisplayObject* child) { removeChild(child); }

bool OSprite::containsInternal(const NativeObject* child) const {
    NativeSprite* container = overlayContainer();
    return container && child && container->contains(child);
}

bool OSprite::containsInternal(const DisplayObject* child) const { return contains(child); }

void OSprite::setActive(bool value) {
    if (value == mActive) return;
    mActive = value;
    if (NativeSprite* container = overlayContainer()) container->setVisible(value);
    auto list = children();
    for (const auto& child : list) {
        if (auto* sprite = dynamic_cast<OSprite*>(child.get())) sprite->setActive(value);
        else if (auto* animation = dynamic_cast<OFrameAnimation*>(child.get())) animation->setEnabled(value);
    }
}

}  // namespace engine::display
