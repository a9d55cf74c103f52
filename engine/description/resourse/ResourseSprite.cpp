/*
 * Builds one sprite out of child resources. prepare() passes down to the children, and create()
 * makes each child's object, shows it in the sprite if the child asks for that, and files it under
 * the child's id for getResources(). Skipped children and children that give no object leave no
 * trace in the result.
 */
#include "engine/description/resourse/ResourseSprite.h"

#include "engine/description/format/NodeSprite.h"
#include "engine/display/OSprite.h"
#include "platform/display/NativeObject.h"

namespace engine::description::resourse {

namespace {

void addTo(display::OSprite& sprite, const std::any& object) {
    using platform::display::DisplayObject;
    using platform::display::NativeObject;
    // any_cast matches the exact stored type, so at most one of the four forms applies. An object
    // of another type is not shown.
    if (auto* d = std::any_cast<std::shared_ptr<DisplayObject>>(&object); d && *d) sprite.addChildInternal(*d);
    if (auto* n = std::any_cast<std::shared_ptr<NativeObject>>(&object); n && *n) sprite.addChildInternal(*n);
    if (auto* list = std::any_cast<std::vector<std::shared_ptr<DisplayObject>>>(&object))
        for (const auto& d : *list)
            if (d) sprite.addChildInternal(d);
    if (auto* list = std::any_cast<std::vector<std::shared_ptr<NativeObject>>>(&object))
        for (const auto& n : *list)
            if (n) sprite.addChildInternal(n);
}

}  // namespace

ResourseSprite::ResourseSprite(std::shared_ptr<format::NodeAbstract> node, bool preload, bool autoPrepare)
    : ResoursePreloader(node, preload, autoPrepare) {
    if (auto sprite = std::dynamic_pointer_cast<format::NodeSprite>(node)) variables = sprite->variables;
}

void ResourseSprite::prepare() {
    if (!mNode || mNode->skip) return;
    for (const auto& child : resourses())
        if (child && !child->skip()) child->prepare();
}

std::any ResourseSprite::create() {
    if (!mNode || mNode->skip) return {};
    // The pairs describe the sprite made last; those of an earlier create() are dropped.
    mPairs.clear();
    auto sprite = std::make_shared<display::OSprite>();
    for (const auto& child : resourses()) {
        if (!child || child->skip()) continue;
        std::any object = child->create();
        if (!object.has_value()) continue;
        // A nested sprite gets its own children's objects by id here, from its parent. The sprite
        // made by this call leaves its pairs in mPairs.
        if (auto* container = dynamic_cast<IResourseContainer*>(child.get())) {
            auto* made = std::any_cast<std::shared_ptr<platform::display::DisplayObject>>(&object);
            if (auto nested = made ? std::dynamic_pointer_cast<display::OSprite>(*made) : nullptr)
                for (const auto& [childId, childObject] : container->getResourses()) nested->res()[childId] = childObject;
        }
        if (auto* shown = dynamic_cast<ResourseDisplay*>(child.get()); shown && shown->autoAdding())
            addTo(*sprite, object);
        // Comes last because the move empties object.
        mPairs.emplace_back(child->id(), std::move(object));
    }
    applyDisplayParams(*sprite);
    return std::shared_ptr<platform::display::DisplayObject>(sprite);
}

}  // namespace engine::description::resourse
