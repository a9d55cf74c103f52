/*
 * Turns raw touches on a list row into row events. A touch begin dispatches the press, while a
 * touch end counts only once selectItem has armed the row, until unselectItem or removal from the
 * stage disarms it. The name of the touched child then picks the event type. Content passes
 * through setData into redraw, which mounts it in the inner container.
 */
#include "gui/touchlist/TouchListItemRenderer.h"

#include <utility>

#include "engine/events/Listener.h"
#include "engine/events/OTouchEvent.h"
#include "gui/touchlist/ListItemEvent.h"
#include "platform/display/DisplayObject.h"

namespace gui::touchlist {

using engine::events::Listener;
using engine::events::OEvent;
using engine::events::OTouchEvent;

TouchListItemRenderer::TouchListItemRenderer() {
    addEventListener(OEvent::REMOVED_FROM_STAGE, Listener(this, "removed", [this] {
                         // Removal passes an empty function, so the match rests on the owner and
                         // the key; the "end" key must stay the same here, in selectItem and in
                         // unselectItem.
                         removeEventListener(OEvent::REMOVED_FROM_STAGE, Listener(this, "removed", [] {}));
                         removeEventListener(OTouchEvent::TOUCH_END, Listener(this, "end", [](OEvent&) {}));
                         mArmed = false;
                         mData.reset();
                         mInitialized = false;
                     }));
    addEventListener(OTouchEvent::TOUCH_BEGIN, Listener(this, "begin", [this] {
                         ListItemEvent pressed(ListItemEvent::ITEM_PRESS, this);
                         dispatchEvent(pressed);
                     }));
    mInner = std::make_shared<engine::display::OSprite>();
    addChild(mInner);
    mInitialized = true;
}

void TouchListItemRenderer::setData(std::shared_ptr<engine::display::OSprite> value) {
    mData = std::move(value);
    redraw();
}
void TouchListItemRenderer::setItemWidth(double value) {
    mItemWidth = value;
    redraw();
}
void TouchListItemRenderer::setItemHeight(double value) {
    mItemHeight = value;
    redraw();
}

void TouchListItemRenderer::redraw() {
    // Skips content that already sits in mInner, so the size setters can call this repeatedly
    // without adding it again.
    if (mInitialized && mData && mData->parent() != mInner.get()) mInner->addChild(mData);
}

void TouchListItemRenderer::selectItem() {
    mArmed = true;
    addEventListener(OTouchEvent::TOUCH_END, Listener(this, "end", [this](OEvent& e) { onEnd(e); }));
}

void TouchListItemRenderer::unselectItem() {
    mArmed = false;
    removeEventListener(OTouchEvent::TOUCH_END, Listener(this, "end", [](OEvent&) {}));
    redraw();
}

const std::string& TouchListItemRenderer::eventForName(const std::string& name) {
    // Matches by case-sensitive substring, and the first hit in table order wins: "gift_info"
    // gives ITEM_INFO_PRESS because "info" is tried before "gift".
    static const std::pair<const char*, const std::string*> table[] = {
        {"info", &ListItemEvent::ITEM_INFO_PRESS},    {"pvp", &ListItemEvent::ITEM_PVP_PRESS},
        {"bonus", &ListItemEvent::ITEM_BONUS_PRESS},  {"gift", &ListItemEvent::ITEM_GIFT_PRESS},
        {"invite", &ListItemEvent::ITEM_INVITE_PRESS}, {"send prize", &ListItemEvent::ITEM_PRIZE_SEND},
        {"take prize", &ListItemEvent::ITEM_PRIZE_TAKE},
    };
    for (const auto& [part, type] : table)
        if (name.find(part) != std::string::npos) return *type;
    return ListItemEvent::ITEM_SELECTED;
}

void TouchListItemRenderer::onEnd(OEvent& e) {
    if (!mArmed) return;
    std::string name;
    // A target that is no display object leaves the name empty, which ends in ITEM_SELECTED.
    if (auto* target = dynamic_cast<platform::display::DisplayObject*>(e.target())) name = target->name();
    ListItemEvent released(eventForName(name), this);
    dispatchEvent(released);
}

}  // namespace gui::touchlist
