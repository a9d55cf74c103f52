#pragma once
#include <any>
#include <string>
#include <vector>

namespace engine::gui {

class OWindow;

// The base of the field tags Resourse<T> and res<T>: a member object of a
// window that receives the object built for one resource of the window's
// screen. An instance field registers with its window; a static field
// registers under its class's qualified name. The id is the resource's id;
// without one the field's name is the id. The tag's name decides which
// description versions bind the field.
class ResourseField {
public:
    static inline const std::string TAG = "Resourse";
    // The tag's name under description version "3" and above.
    static inline const std::string TAG_RES = "res";

    // One tagged field as the binding sees it.
    struct Info {
        std::string varName;
        std::string id;
        bool isStatic = false;
        std::string tag = TAG;
    };
    // Names the class of a static field.
    struct StaticOf {
        std::string className;
    };
    template <class W>
    static StaticOf staticOf() {
        return {W::className()};
    }

    ResourseField(const ResourseField&) = delete;
    ResourseField& operator=(const ResourseField&) = delete;

    const std::string& varName() const { return mVarName; }
    // The tag's id argument; empty for a bare tag.
    const std::string& idArgument() const { return mId; }
    bool isStatic() const { return !mClass.empty(); }
    const std::string& tag() const { return mTag; }
    Info info() const { return {mVarName, mId.empty() ? mVarName : mId, isStatic(), mTag}; }

    // Takes a created object (an empty one clears the field); false, leaving
    // the value as it was, when the object's type does not fit.
    virtual bool assign(const std::any& object) = 0;
    virtual void reset() = 0;

    // The static fields of a class ("::" or "." between names), in the order
    // they were made.
    static std::vector<ResourseField*> staticFields(const std::string& className);
    static ResourseField* findStatic(const std::string& className, const std::string& varName);

protected:
    ResourseField(gui::OWindow* owner, std::string varName, std::string id, std::string tag = TAG);
    ResourseField(StaticOf owner, std::string varName, std::string id, std::string tag = TAG);
    virtual ~ResourseField();

private:
    gui::OWindow* mOwner = nullptr;
    std::string mClass;
    std::string mVarName;
    std::string mId;
    std::string mTag;
};

}  // namespace engine::gui
