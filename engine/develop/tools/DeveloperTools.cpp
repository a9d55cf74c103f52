/*
 * Formats console lines and mailed logs, and keeps the state of a measuring grid that turns stage
 * pixels into design coordinates. pointerMove records the pointer, press starts a rectangle at
 * that recorded position, further moves stretch it, and release ends the stretching but keeps the
 * result. key changes step and colour or hands out the rectangle as text. Nothing is drawn here;
 * the state is read through the getters and infoText.
 */
#include "engine/develop/tools/DeveloperTools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::develop {

namespace {

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, or the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// To the nearest integer, halves upwards.
double nearest(double v) { return std::floor(v + 0.5); }

}  // namespace

DeveloperTools::ConsoleLine DeveloperTools::consoleLine(const std::string& msg, const std::optional<std::string>& title,
                                                        const std::string& appTime) {
    std::uint32_t color = 0x000000;
    if (title == "Critical" || title == "Error") color = 0xFF0000;
    else if (title == "Warning") color = 0xFF00FF;
    else if (title == "Developer") color = 0x0000CC;
    return {"[" + appTime + "] ", msg, color};
}

std::string DeveloperTools::mailBody(std::string html) {
    replaceAll(html, "SIZE=\"18\"", "SIZE=\"3\"");
    replaceAll(html, "<P ALIGN=\"LEFT\">", "");
    replaceAll(html, "</P>", "</br>");
    return html;
}

std::string DeveloperTools::mailSubject(const std::string& gameName, const std::string& dateTime) {
    return "LOG [" + gameName + "] " + dateTime;
}

DeveloperTools::Grid::Grid(int stageWidth, int stageHeight, double letterboxX, double letterboxY, double scale,
                           double designWidth, double designHeight)
{
    setStage(stageWidth, stageHeight, letterboxX, letterboxY, scale, designWidth, designHeight);
}

void DeveloperTools::Grid::setStage(int stageWidth, int stageHeight, double letterboxX, double letterboxY,
                                    double scale, double designWidth, double designHeight) {
    mStageW = stageWidth;
    mStageH = stageHeight;
    mCenterX = stageWidth / 2;
    mCenterY = stageHeight / 2;
    mLetterboxX = letterboxX;
    mLetterboxY = letterboxY;
    // designX and designY divide by the scale, so zero, negative or NaN becomes 1.
    mScale = scale > 0 ? scale : 1;
    mDesignW = designWidth;
    mDesignH = designHeight;
}

// The cast drops the fraction towards zero: with letterbox 10 and scale 2, stage 25 gives 7.5 and
// so 7.
int DeveloperTools::Grid::designX(double stageX) const { return static_cast<int>((stageX - mLetterboxX) / mScale); }
int DeveloperTools::Grid::designY(double stageY) const { return static_cast<int>((stageY - mLetterboxY) / mScale); }
int DeveloperTools::Grid::stageLength(double designLength) const { return static_cast<int>(designLength * mScale); }

// Lines are counted from the stage centre, not from the left edge. With centre 400 and step 64,
// stage 350 is 0.78 steps away, rounds to 1 and snaps to 336.
double DeveloperTools::Grid::snapX(double stageX) const {
    return mCenterX - nearest((mCenterX - stageX) / mStep) * mStep;
}
double DeveloperTools::Grid::snapY(double stageY) const {
    return mCenterY - nearest((mCenterY - stageY) / mStep) * mStep;
}

// Only the upper bound of the size is limited, so a rectangle dragged left or up keeps its
// negative width or height. The design size must not be negative, as std::clamp needs ordered
// bounds.
void DeveloperTools::Grid::clamp() {
    mRect.width = std::min<int>(mRect.width, static_cast<int>(mDesignW));
    mRect.height = std::min<int>(mRect.height, static_cast<int>(mDesignH));
    mRect.x = std::clamp<int>(mRect.x, 0, static_cast<int>(mDesignW));
    mRect.y = std::clamp<int>(mRect.y, 0, static_cast<int>(mDesignH));
}

void DeveloperTools::Grid::pointerMove(double stageX, double stageY) {
    mPointerX = stageX;
    mPointerY = stageY;
    if (mRectMode) {
        mRect.width = designX(snapX(stageX)) - mRect.x;
        mRect.height = designY(snapY(stageY)) - mRect.y;
    } else if (mRect.width == 0 && mRect.height == 0) {
        mRect.x = designX(stageX);
        mRect.y = designY(stageY);
    }
    clamp();
}

void DeveloperTools::Grid::press() {
    // A repeated press while dragging must not move the starting corner.
    if (mRectMode) return;
    mRectMode = true;
    mRect = {designX(snapX(mPointerX)), designY(snapY(mPointerY)), 0, 0};
    clamp();
}

void DeveloperTools::Grid::release() {
    mRectMode = false;
    clamp();
}

std::optional<std::string> DeveloperTools::Grid::key(int code, bool ctrl) {
    switch (code) {
        case 67:
            if (!ctrl) return std::nullopt;
            {
                std::string text = "x=\"" + std::to_string(mRect.x) + "\" y=\"" + std::to_string(mRect.y) + "\"";
                if (mRect.width > 0 && mRect.height > 0)
                    text += " w=\"" + std::to_string(std::abs(mRect.width)) + "\" h=\"" +
                            std::to_string(std::abs(mRect.height)) + "\"";
                return text;
            }
        case 189:
        // Halving stops at 2, which also keeps the divisor in snapX and snapY from reaching zero.
        case 109: mStep = std::max(2, mStep / 2); break;
        case 187:
        // Doubling stops at 1 << 29, well before int would overflow.
        case 107: mStep = mStep < (1 << 29) ? mStep * 2 : mStep; break;
        case 49: mColor = 0x000000; break;
        case 50: mColor = 0xFFFFFF; break;
        case 51: mColor = 0xFF0000; break;
        default: break;
    }
    return std::nullopt;
}

std::string DeveloperTools::Grid::infoText() const {
    std::string text = "x=" + std::to_string(mRect.x) + ", y=" + std::to_string(mRect.y);
    // The size is signed after a drag to the left or up, so its absolute value is shown.
    if (mRect.width != 0 && mRect.height != 0)
        text += "\nw=" + std::to_string(std::abs(mRect.width)) + ", h=" + std::to_string(std::abs(mRect.height));
    return text;
}

}  // namespace engine::develop
