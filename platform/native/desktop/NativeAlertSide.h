#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/NativeSide.h"

namespace platform::display {
class NativeSprite;
}

namespace platform::native::desktop {

// The native alert extension on the desktop: a dialog drawn by us on the
// native overlay, above everything (the input blocker too). It never stops
// the loop; the pressed button comes back as the status event
// "ALERT_CLOSED" with the button's index (0 for the first). Dialogs shown
// while one is up wait and appear one after another, in order.
class NativeAlertSide : public NativeSide {
public:
    static inline const std::string EXTENSION_ID = "com.corvantis.extension.NativeAlert";
    // Above the other topmost overlays.
    static constexpr int OVERLAY_LEVEL = 100;

    struct Dialog {
        std::string title;
        std::string message;
        std::vector<std::string> labels;
    };

    NativeAlertSide();
    ~NativeAlertSide() override;

    // "showAlertWithTitleAndMessage" (title, message, first label, further
    // labels joined by commas).
    amf::Value call(const std::string& functionName, const Args& args) override;
    void dispose() override;

    // The dialog up now, if any, and how many wait behind it.
    std::optional<Dialog> shown() const;
    std::size_t queued() const { return mQueue.empty() ? 0 : mQueue.size() - 1; }
    // Answers the dialog up now as its button `index` would; false when
    // there is no such button.
    bool press(int index);
    // The drawing of the dialog up now on the overlay; null without a display.
    const std::shared_ptr<display::NativeSprite>& view() const { return mView; }

    // The dialog drawn for a stage of that size in pixels (also for renders).
    static std::shared_ptr<display::NativeSprite> makeView(const Dialog& dialog, int stageWidth, int stageHeight,
                                                           const std::function<void(int)>& onPress = {});

private:
    void present();
    void hide();

    std::deque<Dialog> mQueue;
    std::shared_ptr<display::NativeSprite> mView;
};

}  // namespace platform::native::desktop
