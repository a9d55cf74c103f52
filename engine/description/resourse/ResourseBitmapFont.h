#pragma once
#include <memory>
#include <string>

#include "engine/description/resourse/ResourseAbstract.h"

namespace engine::description::format {
class NodeBitmapFont;
}

namespace engine::description::resourse {

// Glyphs of a bitmap font generated for the node's window, once the
// localiser is complete (polled every millisecond). A window served by the
// atlas cache, or a skipped node, generates nothing. Creates nothing.
class ResourseBitmapFont : public ResourseAbstract {
    O_CLASS(engine::description::resourse, ResourseBitmapFont)

public:
    explicit ResourseBitmapFont(std::shared_ptr<format::NodeAbstract> node, bool preload = false,
                                bool autoPrepare = false);

    void build() override;
    // Generated, nothing to do, or failed.
    bool isBuildDone() override { return mDone || mError; }
    void onTimer() override;

    // The character set and the size the font is generated with.
    std::string characterSet() const;
    int fontSize() const;

private:
    void generate();

    std::shared_ptr<format::NodeBitmapFont> mFont;
    bool mDone = false;
    int mTicks = 0;
};

}  // namespace engine::description::resourse
