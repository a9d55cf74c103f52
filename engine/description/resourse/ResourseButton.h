#pragma once
#include "engine/description/resourse/ResoursePreloader.h"

namespace engine::description::resourse {

// A button of an up picture, an optional down picture, an optional label and
// extra contents, each a child resource.
class ResourseButton : public ResoursePreloader {
    O_CLASS(engine::description::resourse, ResourseButton)

public:
    explicit ResourseButton(std::shared_ptr<format::NodeAbstract> node, bool preload = false,
                            bool autoPrepare = false);

    void prepare() override;
    std::any create() override;
    void disposeDataImage() override;
    void dispose() override;

protected:
    void applyDisplayParams(display::IDisplayObject& obj) override;

private:
    // The state picture of the child at the position: filed data, else its own.
    const Bitmap* statePicture(std::size_t position) const;

    std::size_t mDown = 0;
    std::size_t mText = 0;
    std::size_t mItems = 1;
    bool mPrepared = false;
};

}  // namespace engine::description::resourse
