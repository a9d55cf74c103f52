#pragma once
#include "engine/description/resourse/ResoursePreloader.h"

namespace engine::description::resourse {

// A frame animation: a list of frame resources, or the frames of its own source.
class ResourseMovie : public ResoursePreloader {
    O_CLASS(engine::description::resourse, ResourseMovie)

public:
    explicit ResourseMovie(std::shared_ptr<format::NodeAbstract> node, bool preload = false, bool autoPrepare = false);

    void build() override;
    void prepare() override;
    std::any create() override;
    void dispose() override;

private:
    // The frame pictures, in order: filed under the key, else collected.
    std::vector<Bitmap> frames() const;

    bool mFrameList = false;
};

}  // namespace engine::description::resourse
