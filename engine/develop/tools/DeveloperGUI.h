#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/develop/tools/DeveloperTools.h"
#include "platform/display/NativePanel.h"
#include "platform/display/NativeSprite.h"
#include "platform/display/NativeTextField.h"

namespace engine::develop {

// The console of the tools: coloured lines behind an uncoloured time prefix,
// long ones wrapped under their message, scrolled by whole lines (scroll
// line 1 shows the first line).
class DeveloperConsole : public platform::display::NativeSprite {
public:
    static constexpr double FONT_SIZE = 18;
    static constexpr double LINE_HEIGHT = 22;

    void setSize(double width, double height);
    double width() const override { return mWidth; }
    double height() const override { return mHeight; }
    platform::display::Rectangle localBounds() const override { return {0, 0, mWidth, mHeight}; }

    void append(DeveloperTools::ConsoleLine line);
    void clear();
    int numLines() const { return static_cast<int>(mLines.size()); }
    const std::vector<DeveloperTools::ConsoleLine>& lines() const { return mLines; }
    int visibleLines() const;
    int scrollV() const { return mScrollV; }
    int maxScrollV() const;
    // Clamped to 1..maxScrollV.
    void setScrollV(int line);
    double textHeight() const { return mTextHeight; }

    // The text as the log's HTML (one paragraph a line) and as plain text.
    std::string htmlText() const;
    std::string text() const;

private:
    void rebuild();
    // The prefix's width and the line's height at the console's width.
    std::pair<double, double> measure(const DeveloperTools::ConsoleLine& line) const;

    std::vector<DeveloperTools::ConsoleLine> mLines;
    std::vector<double> mHeights;
    double mTextHeight = 0;
    double mWidth = 100, mHeight = 100;
    int mScrollV = 1;
};

// A rounded button of the tools with a centred label.
class DeveloperButton : public platform::display::NativePanel {
public:
    DeveloperButton(const std::string& name, const std::string& label, double width, double height);
    platform::display::NativeTextField& label() { return *mLabel; }

private:
    std::shared_ptr<platform::display::NativeTextField> mLabel;
};

// The tools layer: the toggle button `dev` and, inside `tools`, the title
// strip, the console with its scroll bar, the grid view and the buttons.
// It arranges and wires its parts; what the buttons mean is its owner's.
class DeveloperGUI : public platform::display::NativeSprite {
public:
    static inline const std::string TOOLS_ACTIVATE = "toolsactivate";
    static inline const std::string TOOLS_DEACTIVATE = "toolsdeactivate";
    static inline const std::string GRID_ACTIVATE = "gridactivate";
    static inline const std::string GRID_DEACTIVATE = "griddeactivate";
    // A click on `send`, `copy`, `minus`, `plus` or a colour button; the data is its name.
    static inline const std::string TOOLS_BUTTON = "toolsbutton";

    // The parts, made for a stage of this size; init() arranges them.
    static std::shared_ptr<DeveloperGUI> create(int stageWidth, int stageHeight);

    void init();
    // The scroll bar pressed at a stage y: the drag starts.
    void onBarPress(double stageY);
    void onBarMove(double stageY);
    void onBarStop();
    void appendText(DeveloperTools::ConsoleLine line);
    void enableClear(bool on);
    void enableGrid(bool on);
    void updateBar(bool dragging = false);
    void logEnabled(bool on);
    // Lines of scrolling asked by the wheel.
    void scrollBy(int lines);

    bool isOpen() const;
    bool gridShown() const;
    bool dragging() const { return mDragging; }
    bool isLogEnabled() const { return mLogEnabled; }
    int stageWidth() const { return mStageW; }
    int stageHeight() const { return mStageH; }

    platform::display::NativeSprite& tools() { return *mTools; }
    platform::display::NativeSprite& top() { return *mTop; }
    platform::display::NativePanel& bar() { return *mBar; }
    platform::display::NativeSprite& log() { return *mLog; }
    DeveloperConsole& tf() { return *mTf; }
    // The grid view and, inside it, the layers the grid, the rectangle and the info box draw on.
    platform::display::NativeSprite& other() { return *mOther; }
    platform::display::NativeSprite& gridLayer() { return *mGridLines; }
    platform::display::NativeSprite& rectLayer() { return *mRect; }
    platform::display::NativeSprite& infoLayer() { return *mInfo; }
    platform::display::NativeTextField& infoText() { return *mInfoText; }
    platform::display::NativeObject& gridActive() { return *mGridActive; }
    // `dev`, `grid`, `clear`, `send`, `copy`, `minus`, `plus`, `color1`..`color3`; null for others.
    DeveloperButton* button(const std::string& name) const;

private:
    DeveloperGUI(int stageWidth, int stageHeight);
    void build();
    std::shared_ptr<DeveloperButton> addButton(platform::display::NativeSprite& parent, const std::string& name,
                                               const std::string& label, double x, double width);
    void onClick(const std::string& name);
    void setOpen(bool open);
    void setGridShown(bool shown);

    int mStageW, mStageH;
    bool mLogEnabled = true;
    double mDragStart = 0;
    bool mDragging = false;
    std::shared_ptr<platform::display::NativeSprite> mTools, mTop, mLog, mOther, mGridLines, mRect, mInfo;
    std::shared_ptr<platform::display::NativePanel> mBar, mGridActive;
    std::shared_ptr<DeveloperConsole> mTf;
    std::shared_ptr<platform::display::NativeTextField> mInfoText;
    std::map<std::string, std::shared_ptr<DeveloperButton>> mButtons;
};

}  // namespace engine::develop
