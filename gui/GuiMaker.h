#pragma once
#include <memory>
#include <string>

#include "platform/display/Point.h"

namespace engine::display {
class OButton;
class OImage;
class OSprite;
}  // namespace engine::display
namespace platform::display {
class DisplayObject;
}

namespace gui {

// Builds the recurring pieces of the interface: pop-up and alert frames
// mirrored together from a few small pieces of art, the list-row panel, and
// copies of the shared close button, login button and loading icon. Every
// call returns new objects on the shared textures; the sources keep their
// position and scale. All static.
class GuiMaker {
public:
    // Throws "Abstract class Error".
    GuiMaker();

    static constexpr int ALERT_BG = 0;
    static constexpr int ALERT_BG_PLUS = 1;
    static constexpr int POPUP_BG_SHORT = 0;
    static constexpr int POPUP_BG_MEDIUM = 1;
    static constexpr int POPUP_BG_MEDIUM_PLUS = 2;
    static constexpr int POPUP_BG_MEDIUM_PLUS_LONG = 3;
    static constexpr int POPUP_BG_LONG = 4;
    static constexpr int POPUP_BG_MEDIUM_PLUS_SETTINGS = 5;

    using Point = platform::display::Point;
    using Image = engine::display::OImage;
    using Sprite = engine::display::OSprite;

    // Throws "Unknown type" outside 0 to 5.
    static std::shared_ptr<Sprite> getPopupBg(int type);
    // Device pixels.
    static Point getPopupBgSize(int type);
    static std::shared_ptr<Sprite> getAlertBg(int type, bool withLabelBg, bool withPanel, double x = 0, double y = 0);
    static Point getAlertBgSize(int type);
    static std::shared_ptr<Sprite> getPopupItem(double x = 0, double y = 0);
    static std::shared_ptr<engine::display::OButton> getPopupClose(double x, double y);
    static std::shared_ptr<engine::display::OButton> getFbLoginBtn();
    static std::shared_ptr<platform::display::DisplayObject> getLoadingIcon();
    static std::shared_ptr<Sprite> getDuet(Image& image, double x = 0, double y = 0, bool flipY = false, int shift = 0);
    static std::shared_ptr<Sprite> getQuartet(Image& image, double x = 0, double y = 0, int shiftX = 0, int shiftY = 0,
                                              double scale = 1);
    static std::shared_ptr<Sprite> getFullscreenBg(Image& image);

    // An art piece of the application's own description; throws when missing.
    static Image& piece(const std::string& id);
};

}  // namespace gui
