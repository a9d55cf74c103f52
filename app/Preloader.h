#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LogoPictures.h"
#include "platform/display/NativeSprite.h"
#include "platform/display/Rectangle.h"

namespace platform::runtime {
class Runtime;
}
namespace platform::display {
class NativeBitmap;
}
namespace platform::vector {
class Document;
}

namespace app {

// A native container whose drawing can be cut to a rectangle of its own space.
class MaskedSprite : public platform::display::NativeSprite {
public:
    const std::optional<platform::display::Rectangle>& mask() const { return mMask; }
    void setMask(std::optional<platform::display::Rectangle> mask);

protected:
    void drawContent(cairo_t* cr) const override;

private:
    std::optional<platform::display::Rectangle> mMask;
};

// The start-up splash on the native overlay, before and above the engine's
// own drawing: the maker's logo wiped from white to colour in step with the
// start-up, then its letters fall (every run after the first), or the first
// run asks once about notifications. It ends when the start-up is complete,
// its animation is over and the start screen is ready; taps count from then.
class Preloader : public platform::display::NativeSprite {
public:
    static constexpr int ST_NORMAL = 0;
    static constexpr int ST_SHOW_WHITE = 1;
    static constexpr int ST_LOADING = 2;
    static constexpr int ST_REMOVE = 3;
    static constexpr int ST_END = 4;

    static constexpr double WIPE_MS = 3000;
    static constexpr double MASK_LEFT = -235, MASK_TOP = -70, MASK_WIDTH = 467, MASK_HEIGHT = 150;

    Preloader();
    ~Preloader() override;

    // The splash is on the stage: it builds the logo and follows the runtime's frames.
    // appStartMs: the runtime clock when the application started.
    void addedToStage(platform::runtime::Runtime& runtime, double appStartMs);
    // One frame: the state step, then the end test.
    void onFrame();

    int state() const { return mState; }
    bool ended() const { return mEnded; }
    bool loadingFinished() const { return mLoadingFinished; }
    int screenWidth() const { return mScreenWidth; }
    int screenHeight() const { return mScreenHeight; }
    // The seam's offset last applied (0 to 450).
    int wipeOffset() const { return mOffset; }
    // Whether the logo's pictures come from those drawn ahead in the application folder.
    bool logoDrawnAhead() const { return mPictures.has_value(); }
    MaskedSprite* whiteLogo() const { return mWhite.get(); }
    MaskedSprite* colorLogo() const { return mColor.get(); }
    // The letter groups of the colour logo and their counters.
    const std::vector<std::shared_ptr<platform::display::NativeSprite>>& groups() const { return mGroups; }
    const std::vector<std::vector<int>>& counters() const { return mCounters; }

private:
    double nowMs() const;
    double progress() const;
    void buildLogo();
    // An element of the logo drawn for the screen: from the pictures drawn
    // ahead when there are some, else from the vector art (may throw).
    std::shared_ptr<platform::display::NativeBitmap> logoPicture(const std::string& path) const;
    void splitLetters();
    void startFall();
    void stepFall();
    void firstRun();
    void endIntro();
    void end();

    platform::runtime::Runtime* mRuntime = nullptr;
    std::uint64_t mFrameListener = 0;
    double mStartMs = 0;
    int mState = ST_NORMAL;
    int mScreenWidth = 0, mScreenHeight = 0;
    double mWipeStart = 0;
    bool mLoadingFinished = false;
    bool mLoaderLookedUp = false;
    bool mEnded = false;
    int mOffset = 0;
    std::shared_ptr<platform::display::NativeSprite> mBackground;
    std::shared_ptr<MaskedSprite> mWhite;
    std::shared_ptr<MaskedSprite> mColor;
    std::vector<std::shared_ptr<platform::display::NativeSprite>> mGroups;
    std::vector<std::vector<int>> mCounters;
    std::shared_ptr<platform::vector::Document> mDocument;
    std::optional<LogoPictures> mPictures;
};

}  // namespace app
