#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::develop {

// What the on-screen tools of a developer build show and hand out: the
// console's coloured lines, the mailed log, the error box's text and the
// measuring grid that reads design coordinates off the stage.
class DeveloperTools {
public:
    DeveloperTools() = delete;

    struct ConsoleLine {
        // "[mm:ss] "; uncoloured.
        std::string prefix;
        std::string message;
        // RGB of the message.
        std::uint32_t color = 0;
    };
    // Red for "Critical" and "Error", magenta for "Warning", dark blue for
    // "Developer", black for every other header and for none.
    static ConsoleLine consoleLine(const std::string& msg, const std::optional<std::string>& title,
                                   const std::string& appTime);
    // The console's HTML made fit for mail.
    static std::string mailBody(std::string html);
    static std::string mailSubject(const std::string& gameName, const std::string& dateTime);

    // The measuring grid over the stage.
    class Grid {
    public:
        Grid(int stageWidth, int stageHeight, double letterboxX, double letterboxY, double scale, double designWidth,
             double designHeight);

        // A new stage size or layout; the step, colour and rectangle stay.
        void setStage(int stageWidth, int stageHeight, double letterboxX, double letterboxY, double scale,
                      double designWidth, double designHeight);

        int stageWidth() const { return mStageW; }
        int stageHeight() const { return mStageH; }
        int centerX() const { return mCenterX; }
        int centerY() const { return mCenterY; }
        double letterboxX() const { return mLetterboxX; }
        double letterboxY() const { return mLetterboxY; }
        double scale() const { return mScale; }
        double designWidth() const { return mDesignW; }
        double designHeight() const { return mDesignH; }
        double pointerX() const { return mPointerX; }
        double pointerY() const { return mPointerY; }

        int designX(double stageX) const;
        int designY(double stageY) const;
        int stageLength(double designLength) const;
        // The grid line nearest to a stage position.
        double snapX(double stageX) const;
        double snapY(double stageY) const;

        void pointerMove(double stageX, double stageY);
        void press();
        void release();
        // A released key; Ctrl+C (67) answers the rectangle's attributes for the clipboard.
        std::optional<std::string> key(int code, bool ctrl);
        std::string infoText() const;

        int step() const { return mStep; }
        std::uint32_t color() const { return mColor; }
        bool rectangleMode() const { return mRectMode; }
        struct Rect {
            int x = 0, y = 0, width = 0, height = 0;
        };
        const Rect& rectangle() const { return mRect; }

    private:
        void clamp();

        int mStageW, mStageH, mCenterX, mCenterY;
        double mLetterboxX, mLetterboxY, mScale, mDesignW, mDesignH;
        int mStep = 64;
        std::uint32_t mColor = 0;
        bool mRectMode = false;
        Rect mRect;
        double mPointerX = 0, mPointerY = 0;
    };
};

}  // namespace engine::develop
