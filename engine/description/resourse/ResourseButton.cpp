#include "engine/description/resourse/ResourseButton.h"

#include "engine/core/OApplication.h"
#include "engine/description/format/NodeButton.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/display/OButton.h"
#include "engine/utils/Log.h"

namespace engine::description::resourse {

ResourseButton::ResourseButton(std::shared_ptr<format::NodeAbstract> node, bool preload, bool autoPrepare)
    : ResoursePreloader(node, preload, autoPrepare) {
    auto button = std::dynamic_pointer_cast<format::NodeButton>(node);
    if (!button) return;
    variables.push_back(button->up);
    if (button->down) {
        mDown = variables.size();
        variables.push_back(button->down);
    }
    if (button->text) {
        mText = variables.size();
        variables.push_back(button->text);
    }
    mItems = variables.size();
    for (const auto& item : button->items) variables.push_back(item);
    // A button without an up node has nothing to show.
    if (!button->up) variables.clear();
}

const FileLoader::Bitmap* ResourseButton::statePicture(std::size_t position) const {
    if (position >= resourses().size()) return nullptr;
    auto child = std::dynamic_pointer_cast<ResourseDisplay>(resourses()[position]);
    if (!child) return nullptr;
    if (const auto* filed = WindowTextures::current().getData(child->screenName(), child->key());
        filed && !filed->empty())
        return &filed->front();
    if (child->dataImage && !child->dataImage->empty()) return &child->dataImage->front();
    return nullptr;
}

void ResourseButton::prepare() {
    if (mPrepared || !mNodeDisplay || mNodeDisplay->skip) return;
    mPrepared = true;
    WindowTextures& textures = WindowTextures::current();
    if (textures.isWindowCached(screenName())) return;
    auto file = [&](std::size_t position) {
        if (position >= resourses().size()) return;
        auto child = std::dynamic_pointer_cast<ResourseDisplay>(resourses()[position]);
        if (!child || !child->dataImage || child->dataImage->empty()) return;
        if (!textures.getData(child->screenName(), child->key()))
            textures.addData(child->screenName(), {child->dataImage->front()}, child->key());
    };
    file(0);
    if (mDown) file(mDown);
    for (std::size_t i = mItems; i < resourses().size(); ++i)
        if (resourses()[i] && !resourses()[i]->skip()) resourses()[i]->prepare();
}

std::any ResourseButton::create() {
    auto node = std::dynamic_pointer_cast<format::NodeButton>(mNode);
    const Bitmap* up = node ? statePicture(0) : nullptr;
    if (!up) {
        utils::Log::e("Кнопка с id: " + id() + " не была создана.");
        return {};
    }
    const Bitmap* down = mDown ? statePicture(mDown) : nullptr;
    display::OButton::Label label;
    if (mText && mText < resourses().size() && resourses()[mText]) {
        if (node->text->w == 0 || node->text->h == 0) {
            const double scale = core::OApplication::scale();
            node->text->w = node->w != 0 ? node->w : static_cast<int>(up->width() / scale);
            node->text->h = node->h != 0 ? node->h : static_cast<int>(up->height() / scale);
        }
        std::any made = resourses()[mText]->create();
        if (auto* object = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&made))
            label = display::OButton::Label(*object);
    }
    auto button = down ? std::make_shared<display::OButton>(*up, label, *down)
                       : std::make_shared<display::OButton>(*up, label);
    applyDisplayParams(*button);
    if (resourses()[0]) button->setUpOffset(resourses()[0]->offsetX, resourses()[0]->offsetY);
    if (mDown && resourses()[mDown]) button->setDownOffset(resourses()[mDown]->offsetX, resourses()[mDown]->offsetY);
    for (std::size_t i = mItems; i < resourses().size(); ++i) {
        const auto& child = resourses()[i];
        if (!child || child->skip()) continue;
        std::any made = child->create();
        auto* object = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&made);
        if (!object || !*object) continue;
        (*object)->setName(child->id());
        button->addObject(*object);
    }
    return std::shared_ptr<platform::display::DisplayObject>(button);
}

void ResourseButton::applyDisplayParams(display::IDisplayObject& obj) {
    ResoursePreloader::applyDisplayParams(obj);
    if (auto* button = dynamic_cast<display::IButton*>(&obj); button && mNodeDisplay) {
        if (auto node = std::dynamic_pointer_cast<format::NodeButton>(mNode)) button->setHitMargin(node->hitMargin);
    }
}

void ResourseButton::disposeDataImage() {
    ResoursePreloader::disposeDataImage();
    for (const auto& child : resourses())
        if (child) child->disposeDataImage();
}

void ResourseButton::dispose() {
    WindowTextures& textures = WindowTextures::current();
    auto release = [&](std::size_t position) {
        if (position >= resourses().size()) return;
        if (auto child = std::dynamic_pointer_cast<ResourseDisplay>(resourses()[position]))
            textures.disposeData(child->screenName(), child->key());
    };
    release(0);
    if (mDown) release(mDown);
    ResoursePreloader::dispose();
}

}  // namespace engine::description::resourse
