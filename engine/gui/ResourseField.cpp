/*
 * Makes tagged fields findable for binding: an instance field reports to its window, a static one
 * goes into a process-wide table keyed by the parsed class name. Constructor and destructor mirror
 * each other, so a table entry lasts exactly as long as its field.
 */
#include "engine/gui/ResourseField.h"

#include <algorithm>
#include <map>

#include "engine/gui/OWindow.h"
#include "engine/utils/Utils.h"

namespace engine::gui {

namespace {
// Built inside the first static field's constructor, so it is ready whatever the initialisation
// order and outlives those fields at exit.
std::map<std::string, std::vector<ResourseField*>>& statics() {
    static std::map<std::string, std::vector<ResourseField*>> fields;
    return fields;
}
}  // namespace

ResourseField::ResourseField(gui::OWindow* owner, std::string varName, std::string id, std::string tag)
    : mOwner(owner), mVarName(std::move(varName)), mId(std::move(id)), mTag(std::move(tag)) {
    // Only the base part exists here, so addField must not call assign or reset.
    if (mOwner) mOwner->addField(this);
}

ResourseField::ResourseField(StaticOf owner, std::string varName, std::string id, std::string tag)
    : mClass(utils::Utils::parseClassName(owner.className)), mVarName(std::move(varName)), mId(std::move(id)),
      mTag(std::move(tag)) {
    statics()[mClass].push_back(this);
}

ResourseField::~ResourseField() {
    if (mOwner) mOwner->removeField(this);
    if (!mClass.empty()) {
        auto it = statics().find(mClass);
        if (it != statics().end()) std::erase(it->second, this);
    }
}

std::vector<ResourseField*> ResourseField::staticFields(const std::string& className) {
    auto it = statics().find(utils::Utils::parseClassName(className));
    return it == statics().end() ? std::vector<ResourseField*>{} : it->second;
}

ResourseField* ResourseField::findStatic(const std::string& className, const std::string& varName) {
    for (ResourseField* f : staticFields(className))
        if (f->varName() == varName) return f;
    return nullptr;
}

}  // namespace engine::gui
