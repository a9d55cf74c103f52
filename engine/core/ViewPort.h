#pragma once

namespace engine::core {

// The layout record: the design size in design units and where the design's
// top-left corner lies on the screen, in screen pixels.
class ViewPort {
public:
    ViewPort(double x = 0, double y = 0, double width = 0, double height = 0)
        : mX(x), mY(y), mEngineWidth(width), mEngineHeight(height) {}

    double engineWidth() const { return mEngineWidth; }
    double engineHeight() const { return mEngineHeight; }
    int globalX() const { return mGlobalX; }
    int globalY() const { return mGlobalY; }
    double x() const { return mX; }
    double y() const { return mY; }

    // Engine-internal.
    void setEngineWidth(double w) { mEngineWidth = w; }
    void setEngineHeight(double h) { mEngineHeight = h; }
    void setGlobalX(int x) { mGlobalX = x; }
    void setGlobalY(int y) { mGlobalY = y; }
    int stageWidth() const { return mStageWidth; }
    int stageHeight() const { return mStageHeight; }
    void setInitialStageSize(int stageWidth, int stageHeight) {
        mStageWidth = stageWidth;
        mStageHeight = stageHeight;
    }

private:
    double mX, mY;
    double mEngineWidth, mEngineHeight;
    int mGlobalX = 0, mGlobalY = 0;
    int mStageWidth = 0, mStageHeight = 0;
};

}  // namespace engine::core
