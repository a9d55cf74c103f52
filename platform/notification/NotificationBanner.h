#pragma once
#include <memory>
#include <string>

#include "platform/display/NativePanel.h"

namespace platform::display {
class NativeTextField;
}

namespace platform::notification {

// The small banner in which a notification that comes due while the game
// runs is shown: a parchment strip at the top of the screen with a gold
// badge, the title and the message. Laid out in design units times `scale`.
class NotificationBanner : public display::NativePanel {
public:
    NotificationBanner(const std::string& title, const std::string& message);

    // Centres the banner at the top of a stage of that width.
    void layout(double stageWidth, double scale);

    const std::string& title() const;
    const std::string& message() const;

protected:
    void drawContent(cairo_t* cr) const override;

private:
    std::shared_ptr<display::NativeTextField> mTitle;
    std::shared_ptr<display::NativeTextField> mMessage;
    double mScale = 1;
};

}  // namespace platform::notification
