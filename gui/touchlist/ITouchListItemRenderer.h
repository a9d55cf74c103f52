/*
 * Sets the contract between a touch list and its rows: content, position, size and highlight.
 */
#pragma once
#include <any>
#include <memory>

namespace engine::display {
class OSprite;
}

namespace gui::touchlist {

// A row of the touch list.
class ITouchListItemRenderer {
public:
    virtual ~ITouchListItemRenderer() = default;

    virtual const std::shared_ptr<engine::display::OSprite>& data() const = 0;
    virtual void setData(std::shared_ptr<engine::display::OSprite> value) = 0;
    virtual double index() const = 0;
    virtual void setIndex(double value) = 0;
    // The reader must any_cast to the exact type that was stored.
    virtual const std::any& info() const = 0;
    virtual void setInfo(std::any value) = 0;
    virtual double itemWidth() const = 0;
    virtual void setItemWidth(double value) = 0;
    virtual double itemHeight() const = 0;
    virtual void setItemHeight(double value) = 0;
    // Paired with unselectItem, which may arrive without a selectItem before it.
    virtual void selectItem() = 0;
    virtual void unselectItem() = 0;
};

}  // namespace gui::touchlist
