#pragma once
#include <vector>

#include "engine/description/resourse/ResoursePreloader.h"

namespace engine::description::resourse {

// A frame animation: every frame of its own source's symbol, or a list of
// frame resources, each one picture shown for its `dur` frame times. A frame
// of a list draws the frame its node names (the first by default).
class ResourseMovie : public ResoursePreloader {
    O_CLASS(engine::description::resourse, ResourseMovie)

public:
    explicit ResourseMovie(std::shared_ptr<format::NodeAbstract> node, bool preload = false, bool autoPrepare = false);

    void build() override;
    void prepare() override;
    std::any create() override;
    void disposeDataImage() override;
    void dispose() override;

protected:
    void adoptChild(ResourseAbstract& child) override;

private:
    // The frame pictures in order (filed under the key, else collected) and,
    // for a frame list, the position in the list of each picture's frame.
    std::vector<Bitmap> frames(std::vector<std::size_t>* positions) const;

    bool mFrameList = false;
    // The list positions of the frames filed by prepare.
    std::vector<std::size_t> mFiled;
};

}  // namespace engine::description::resourse
