/*
 * Defines the event by which a row reports a press or action, together with its type names.
 * TouchList listens for these types on its rows and sends all but ITEM_PRESS on under its own
 * name.
 */
#pragma once
#include <string>

#include "engine/events/OEvent.h"

namespace gui::touchlist {

// A forward declaration is enough, because only a pointer is kept.
class ITouchListItemRenderer;

// An event of a list row; `renderer` is the row.
class ListItemEvent : public engine::events::OEvent {
public:
    // A new type must also join the kRowEvents table in TouchList.cpp, or the list will not hear
    // it.
    static inline const std::string ITEM_SELECTED = "itemSelected";
    static inline const std::string ITEM_PRESS = "itemPressed";
    static inline const std::string ITEM_INFO_PRESS = "itemInfoPressed";
    static inline const std::string ITEM_BONUS_PRESS = "itemBonusPressed";
    static inline const std::string ITEM_PVP_PRESS = "itemPVPPressed";
    static inline const std::string ITEM_GIFT_PRESS = "itemGiftPressed";
    static inline const std::string ITEM_INVITE_PRESS = "itemInvitePressed";
    static inline const std::string ITEM_PRIZE_SEND = "itemPrizeSend";
    static inline const std::string ITEM_PRIZE_TAKE = "itemPrizeTake";

    // The cancelable flag is accepted and not used.
    ListItemEvent(const std::string& type, ITouchListItemRenderer* renderer, bool bubbles = false,
                  bool cancelable = false)
        : OEvent(type, bubbles), mRenderer(renderer) {
        (void)cancelable;
    }

    std::string className() const override { return "ListItemEvent"; }
    ITouchListItemRenderer* renderer() const { return mRenderer; }

private:
    // Not owned: the row has to outlive the event.
    ITouchListItemRenderer* mRenderer;
};

}  // namespace gui::touchlist
