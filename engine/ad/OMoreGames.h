#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ad/OAdController.h"
#include "engine/display/OButton.h"
#include "engine/display/OImage.h"
#include "engine/display/OSprite.h"
#include "engine/display/OTextField.h"
#include "engine/gui/OWindow.h"
#include "engine/gui/Resourse.h"
#include "engine/shader/OShaderShadow.h"

namespace engine::animation {
class IAnimatable;
}

namespace engine::ad {

// The soft shadow under the cross-promotion window's pictures.
class OMoreGamesShaderShadow : public shader::OShader {
public:
    static inline const std::string NAME = "mgss";
    shader::OShaderShadow shadow{3, 90, 0, 0.7, 12, 12};

    shader::BitmapDataInfo apply(const std::shared_ptr<platform::display::Bitmap>& bitmapData, const OShader& params,
                                 const std::optional<platform::display::Rectangle>& sourseRect = std::nullopt)
        const override;
};

// The full-screen cross-promotion window: the game's own icon and name, one
// featured screenshot and a paged strip of icons of the other games. A tap
// on a picture reports it and opens the game's store address.
class OMoreGames : public gui::OWindow {
    O_CLASS(engine::ad, OMoreGames)
public:
    static inline const std::string ASPECT_RATIO_LANDSCAPE = "landscape";
    static inline const std::string ASPECT_RATIO_PORTRAIT = "portrait";
    static constexpr int iPageLength = 4;
    static constexpr int iIconIndent = 10;
    static constexpr int iSensitivity = 25;
    static constexpr int containerOffsetY = 25;
    static constexpr int pageIndicatorIntend = 55;
    static constexpr int intentTextFromIcon = -2;
    // Layout units.
    static constexpr double ICON_SIZE = 159;
    static constexpr double ICON_STEP = ICON_SIZE + iIconIndent;
    static constexpr double STRIP_WIDTH = iPageLength * ICON_SIZE + (iPageLength - 1) * iIconIndent;
    static constexpr double STRIP_HEIGHT = iPageLength * ICON_SIZE;
    static constexpr double SCREEN_WIDTH = 668, SCREEN_HEIGHT = 343;
    static constexpr double DOT_SIZE = 28;
    static constexpr double PAGE_TIME = 0.7;

    // Where the window takes its games from; tests replace it. By default
    // the cross-promotion controller.
    struct Source {
        std::function<std::optional<OAdController::Game>()> featured;
        std::function<std::optional<std::vector<OAdController::Game>>()> list;
    };
    static void setSource(Source source);
    // Opens a store address; tests replace it. By default the device's browser.
    static void setUrlOpener(std::function<void(const std::string&)> opener);

    // The argument is ignored.
    explicit OMoreGames(const std::string& gameName = {});
    ~OMoreGames() override;
    // The window class the support system shows.
    static std::shared_ptr<gui::OWindow> make(const std::string& gameName);

    // From the initial stage size.
    static std::string aspectRatio();
    // Scroll position of a page of a strip of `entries` icons.
    static double pageScrollX(int page, int numberOfPages, int entries);

    void init() override;
    void onTap(events::OTouchEvent& event) override;
    void dispose() override;
    void showPage(unsigned page, bool animated = true);

    double windowScale() const { return mWindowScale; }
    int numberOfPages() const { return mNumberOfPages; }
    unsigned currentPage() const { return mCurrentPage; }
    double scrollX() const { return mScrollRectX; }
    const std::vector<OAdController::Game>& games() const { return mGames; }
    bool stripBuilt() const { return mStripBuilt; }
    display::OSprite* strip() const { return mImageContainer.get(); }
    display::OSprite* pageDots() const { return mPages.get(); }
    display::OImage* screenImage() const { return mScreen.get(); }
    display::OImage* ownIcon() const { return mOwnIcon.get(); }
    // Layout units, from the window's origin.
    struct Layout {
        double width, height;
        double screenX, screenY;
        double containerX, containerY;
        double dotsTop;
        double iconX, iconY;  // placeholder own icon, design units
    };
    const Layout& layout() const { return mLayout; }

    template <class T>
    using Res = gui::Resourse<T>;
    Res<display::OImage> mbg{this, "bg"};
    Res<display::OImage> mPanel{this, "panel"};
    Res<display::OImage> mIcon{this, "icon"};
    Res<display::OTextField> mHeader{this, "header"};
    Res<display::OImage> mDot{this, "dot"};
    Res<display::OImage> mDotActive{this, "dotActive"};
    Res<display::OButton> mPlay{this, "play"};
    Res<display::OButton> mClose{this, "close"};
    Res<display::OImage> mCornerSmall{this, "cornerSmall"};
    Res<display::OImage> mBorderHorizontal{this, "borderHorizontal"};
    Res<display::OImage> mCornerBig{this, "cornerBig"};

private:
    struct Loaded {
        std::string url;
        shader::BitmapDataInfo picture;
    };
    std::optional<shader::BitmapDataInfo> loadPicture(const std::string& url, const char* failure);
    void buildFrame();
    void showScreen(const shader::BitmapDataInfo& picture);
    void buildStrip(std::vector<Loaded> loaded);
    void drawDots();
    void setScroll(double x);
    void stopTween();
    template <class T>
    std::shared_ptr<T> copyOf(const std::string& id);
    // Finger position in device pixels from the window's origin.
    platform::display::Point finger(const events::OTouchEvent& e) const;
    void onBegin(events::OTouchEvent& e);
    void onMove(events::OTouchEvent& e);
    void onEnd(events::OTouchEvent& e);
    void onScreenBegin(events::OTouchEvent& e);
    void onScreenEnd(events::OTouchEvent& e);
    void open(const OAdController::Game& game, int position);

    Layout mLayout{};
    double mWindowScale = 1;
    std::optional<OAdController::Game> mScreenGame;
    std::shared_ptr<display::OImage> mScreen;
    std::shared_ptr<display::OImage> mOwnIcon;
    std::vector<OAdController::Game> mGames;
    std::vector<std::shared_ptr<display::OImage>> mMiniIcons;
    std::vector<int> mMiniIconsId;
    std::shared_ptr<display::OSprite> mPages;
    std::shared_ptr<display::OSprite> mImageContainer;
    std::vector<std::shared_ptr<platform::display::DisplayObject>> mFrame;
    int mNumberOfPages = 0;
    unsigned mCurrentPage = 0;
    double mScrollRectX = 0;
    int mLastX = 0;
    bool mPossibleClick = false;
    bool mTracking = false;
    bool mStripBuilt = false;
    double mAnchor = 0;
    platform::display::Point mScreenPoint{};
    std::shared_ptr<animation::IAnimatable> mTween;
};

}  // namespace engine::ad
