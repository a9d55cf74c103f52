/*
 * Makes the objects of a list of child resources and returns them as one list. The child type
 * declared by the node, not the objects themselves, decides whether that is a list of native
 * objects, of display objects or of plain std::any values.
 */
#include "engine/description/resourse/ResourseVector.h"

#include "engine/description/SupportType.h"
#include "engine/description/format/NodeVector.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/NativeObject.h"

namespace engine::description::resourse {

ResourseVector::ResourseVector(std::shared_ptr<format::NodeAbstract> node, bool preload, bool autoPrepare)
    : ResoursePreloader(node, preload, autoPrepare) {
    // With a node of another type mChildType stays empty, so create() falls through to the plain
    // list.
    if (auto vector = std::dynamic_pointer_cast<format::NodeVector>(node)) {
        mChildType = vector->getChildType();
        variables = vector->items;
    }
}

void ResourseVector::prepare() {
    if (!mNode || mNode->skip || resourses().empty()) return;
    for (const auto& child : resourses())
        if (child && !child->skip()) child->prepare();
}

std::any ResourseVector::create() {
    using platform::display::DisplayObject;
    using platform::display::NativeObject;
    if (!mNode || mNode->skip) return {};
    std::vector<std::any> objects;
    for (const auto& child : resourses()) {
        if (!child || child->skip()) continue;
        std::any object = child->create();
        // Children without an object leave no gap: three children with the second skipped give two
        // entries, and the third moves to index 1.
        if (object.has_value()) objects.push_back(std::move(object));
    }
    static const std::vector<std::string> display = {
        SupportType::IMAGE,     SupportType::MOVIE,     SupportType::TEXT,   SupportType::BUTTON,
        SupportType::SPRITE,    SupportType::BONES,     SupportType::RECTANGLE, SupportType::CIRCLE,
        SupportType::ELIPSE};
    // Editable fields are native objects, so they need a list type of their own. Objects of
    // another type are left out.
    if (mChildType == SupportType::TEXT_INPUT) {
        std::vector<std::shared_ptr<NativeObject>> list;
        for (auto& o : objects)
            if (auto* n = std::any_cast<std::shared_ptr<NativeObject>>(&o)) list.push_back(*n);
        return list;
    }
    // With no objects this still returns an empty typed list, whereas a skipped node returns an
    // empty any.
    if (std::find(display.begin(), display.end(), mChildType) != display.end()) {
        std::vector<std::shared_ptr<DisplayObject>> list;
        for (auto& o : objects)
            if (auto* d = std::any_cast<std::shared_ptr<DisplayObject>>(&o)) list.push_back(*d);
        return list;
    }
    return objects;
}

}  // namespace engine::description::resourse
