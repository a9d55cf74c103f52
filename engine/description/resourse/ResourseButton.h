#pragma once
#include "engine/description/resourse/ResoursePreloader.h"
#include "engine/display/OButton.h"

namespace engine::description::resourse {

// A button of an up picture, an optional down picture, an optional label and
// extra contents, each a child resource.
class ResourseButton : public ResoursePreloader {
    O_CLASS(engine::description::resourse, ResourseButton)

public:
    explicit ResourseButton(std::shared_ptr<format::NodeAbstract> node, bool preload = false, bool autoPrepare = false);

    void prepare() override;
    std::any create() override;
    void disposeDataImage() override;
    void dispose() override;

protected:
    // The placement, then the node's hit margin.
    void applyDisplayParams(display::IDisplayObject& obj) override;

private:
    ResourseDisplay* state(std::size_t position) const;
    // The state's texture, else its picture; none when it has neither.
    static std::optional<display::OButton::Picture> picture(const ResourseDisplay* state);

    std::size_t mDown = 0;
    std::size_t mText = 0;
    std::size_t mItems = 1;
    bool mPrepared = false;
};

}  // namespace engine::description::resourse
