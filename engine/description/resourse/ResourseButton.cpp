/*
 * Assembles a button from child resources kept in one list: the up picture, then the optional down
 * picture and label, then the extra contents. The constructor records where each part starts and
 * the other methods find the children by those positions, so the order of the pushes must not
 * change alone. prepare files the state pictures with the window's textures, create builds the
 * OButton from textures or bitmaps, and dispose releases what was filed.
 */
#include "engine/description/resourse/ResourseButton.h"

#include "engine/core/OApplication.h"
#include "engine/description/format/NodeButton.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/utils/Log.h"

namespace engine::description::resourse {

// In mDown and mText 0 means absent, since position 0 belongs to the up picture. With a down
// picture, a label and two items the positions are 0 to 4 and mItems is 3; without the down
// picture the label moves to 1 and mItems to 2.
ResourseButton::ResourseButton(std::shared_ptr<format::NodeAbstract> node, bool preload, bool autoPrepare)
    : ResoursePreloader(node, preload, autoPrepare) {
    auto button = std::dynamic_pointer_cast<format::NodeButton>(node);
    if (!button || !button->up) return;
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
}

// Gives null both past the end of the list and for a child that is no ResourseDisplay, so callers
// have one case to test.
ResourseDisplay* ResourseButton::state(std::size_t position) const {
    if (position >= resourses().size()) return nullptr;
    return dynamic_cast<ResourseDisplay*>(resourses()[position].get());
}

std::optional<display::OButton::Picture> ResourseButton::picture(const ResourseDisplay* state) {
    if (!state) return std::nullopt;
    if (auto entry = state->texture(); entry && entry->texture) return display::OButton::Picture(entry->texture);
    if (const Bitmap* bitmap = state->picture()) return display::OButton::Picture(*bitmap);
    return std::nullopt;
}

void ResourseButton::prepare() {
    if (mPrepared || !mNodeDisplay || mNodeDisplay->skip) return;
    // Set before any filing, so a second call returns at once.
    mPrepared = true;
    WindowTextures& textures = WindowTextures::current();
    if (textures.isWindowCached(screenName())) return;
    // Data already filed under the child's key is left alone, so states that share a picture file
    // it once.
    auto file = [&](ResourseDisplay* child) {
        if (!child || !child->dataImage || child->dataImage->empty()) return;
        if (!textures.getData(child->screenName(), child->key()))
            textures.addData(child->screenName(), WindowTextures::single(child->dataImage->front()), child->key());
    };
    file(state(0));
    if (mDown) file(state(mDown));
    // The items file their data through their own prepare. The label lies before mItems and is not
    // reached here.
    for (std::size_t i = mItems; i < resourses().size(); ++i)
        if (resourses()[i] && !resourses()[i]->skip()) resourses()[i]->prepare();
}

std::any ResourseButton::create() {
    auto node = std::dynamic_pointer_cast<format::NodeButton>(mNode);
    ResourseDisplay* upState = node ? state(0) : nullptr;
    ResourseDisplay* downState = node && mDown ? state(mDown) : nullptr;
    std::optional<display::OButton::Picture> up = picture(upState);
    if (!up) {
        utils::Log::e("Кнопка с id: " + id() + " не была создана.");
        return {};
    }
    std::optional<display::OButton::Picture> down = picture(downState);
    // With an up texture but a down bitmap this is false, and the children's bitmaps are kept.
    const bool fromTextures = up->texture && (!down || down->texture);

    display::OButton::Label label;
    if (mText && mText < resourses().size() && resourses()[mText] && node->text) {
        // One zero side is enough to set both again. Node sizes are in design units, so a
        // picture's pixels are divided by the application scale: 300 pixels at a scale of 1.5 give
        // 200. The result is written into the node, so a later create finds it there.
        if (node->text->w == 0 || node->text->h == 0) {
            const double scale = core::OApplication::scale();
            const double upWidth = up->texture ? up->texture->width() : up->bitmap->width();
            const double upHeight = up->texture ? up->texture->height() : up->bitmap->height();
            node->text->w = node->w != 0 ? node->w : static_cast<std::int32_t>(upWidth / scale);
            node->text->h = node->h != 0 ? node->h : static_cast<std::int32_t>(upHeight / scale);
        }
        std::any made = resourses()[mText]->create();
        if (auto* object = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&made))
            label = display::OButton::Label(*object);
    }

    std::shared_ptr<display::OButton> button;
    try {
        // A throwing constructor leaves the pointer null, and the test below ends the call with an
        // empty value.
        button = std::make_shared<display::OButton>(*up, label, down ? *down : display::OButton::Picture());
    } catch (const std::exception& e) {
        utils::Log::e(e.what());
    }
    if (!button) {
        utils::Log::e("Кнопка с id: " + id() + " не была создана.");
        return {};
    }
    // With its textures in the atlas the children's pictures are no longer needed.
    if (fromTextures) disposeDataImage();

    applyDisplayParams(*button);
    if (upState) button->setUpOffset(upState->offsetX, upState->offsetY);
    if (downState) button->setDownOffset(downState->offsetX, downState->offsetY);
    for (std::size_t i = mItems; i < resourses().size(); ++i) {
        const auto& child = resourses()[i];
        if (!child || child->skip()) continue;
        std::any made = child->create();
        // The pointer form of any_cast gives null instead of throwing, so an item that made
        // nothing, or something else, is left out and the button is still built.
        auto* object = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&made);
        if (!object || !*object) continue;
        (*object)->setName(child->id());
        button->addObject(*object);
    }
    return std::shared_ptr<platform::display::DisplayObject>(button);
}

void ResourseButton::applyDisplayParams(display::IDisplayObject& obj) {
    ResoursePreloader::applyDisplayParams(obj);
    auto node = std::dynamic_pointer_cast<format::NodeButton>(mNode);
    if (auto* button = dynamic_cast<display::IButton*>(&obj); button && node) button->setHitMargin(node->hitMargin);
}

void ResourseButton::disposeDataImage() {
    ResoursePreloader::disposeDataImage();
    for (const auto& child : resourses())
        if (child) child->disposeDataImage();
}

void ResourseButton::dispose() {
    WindowTextures& textures = WindowTextures::current();
    // The keys come from the children, so the filed data is released before the base class is
    // disposed of.
    if (ResourseDisplay* up = state(0)) textures.disposeData(up->screenName(), up->key());
    if (ResourseDisplay* down = mDown ? state(mDown) : nullptr) textures.disposeData(down->screenName(), down->key());
    ResoursePreloader::dispose();
}

}  // namespace engine::description::resourse
