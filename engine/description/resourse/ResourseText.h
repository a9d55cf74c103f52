#pragma once
#include "engine/description/resourse/ResourseDisplay.h"

namespace engine::description::resourse {

// A text field: "text" makes an OTextField, "text_input" the editable
// OTextFieldInput. Never rasterised here.
class ResourseText : public ResourseDisplay {
    O_CLASS(engine::description::resourse, ResourseText)

public:
    explicit ResourseText(std::shared_ptr<format::NodeAbstract> node, bool preload = false, bool autoPrepare = false);

    bool isBuildDone() override { return true; }
    std::any create() override;
    // The node's text id.
    std::string text() const;
};

}  // namespace engine::description::resourse
