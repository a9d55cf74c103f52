#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/display/OSprite.h"
#include "engine/events/OEvent.h"
#include "engine/utils/ClassName.h"
#include "engine/gui/ResourseField.h"
#include "platform/amf/Value.h"

namespace engine::description::format {
class NodeScreen;
}
namespace engine::description::resourse {
class ResourseAbstract;
class ResourseScreen;
}  // namespace engine::description::resourse

namespace engine::gui {

// The base of every screen, pop-up and resource library, and of the
// application root. A window names a screen of the resource description (its
// target) and builds itself: it waits for the vector-art documents (and, but
// for the application, the localised texts), lets the resource manager build
// its screen, has the screen's atlases flushed, centres itself, creates one
// object per resource, binds them to its Resourse fields, adds the visible
// ones as children and calls init. dispose undoes all of it.
//
// Windows are made with create<T>(...): the object is constructed first, so a
// subclass's constructor can queue description edits (editRes, addRes), and
// then the base construction work runs, which may call init at once.
class OWindow : public display::OSprite {
    O_CLASS(engine::gui, OWindow)
public:
    // `window` names the screen; empty means the window's own class.
    explicit OWindow(std::string window = {});
    ~OWindow() override;

    template <class T, class... A>
    static std::shared_ptr<T> create(A&&... args) {
        auto window = std::make_shared<T>(std::forward<A>(args)...);
        window->construct();
        return window;
    }
    // Makes the tagged fields of window class T known before its first
    // window is made (a tree cache lists them): a window of T made with no
    // arguments, and never built, reports them when they are first asked for.
    template <class T>
    static void registerClass() {
        registerFields(T::className(), [] { return std::make_shared<T>()->fieldInfo(); });
    }

    // 1 once inited; before that the screen's progress, never more than 0.99.
    double percentLoaded() const;
    // Runs once, when the window is built and bound.
    virtual void init() {}
    bool inited() const { return mInited; }
    // The build failed again after its rebuild without the atlas cache; the window stays unbuilt.
    bool failed() const { return mFailed; }
    // Every frame from init on.
    virtual void onEnterFrame(events::OEvent& event) { (void)event; }
    void dispose() override;

    // Engine-internal.
    const std::string& target() const { return mTarget; }
    // Positions and binds, then init.
    void ready();
    virtual void initInternal();
    // The base construction work; create() runs it.
    void construct();
    bool isApplication() const;
    bool isDisposed() const { return mDisposed; }
    // The Resourse fields of this window register here.
    void addField(gui::ResourseField* field);
    void removeField(gui::ResourseField* field);
    // The instance fields tagged in this window, in the order they were made.
    std::vector<gui::ResourseField::Info> fieldInfo() const;
    // Whether a live window has this target.
    static bool isThereAnInstance(const std::string& target);

    // The build poll, run on every native frame until the window is ready.
    void onInternalEnterFrame();

protected:
    // Queue a change of this window's description; only while a subclass is
    // being constructed, before construct() runs.
    void editRes(const std::string& resId, const std::string& paramName, platform::amf::Value paramValue,
                 int vectorIndex = -1);
    void addRes(pugi::xml_node data, const std::string& id = {});
    // A new, unbound object of the resource of that id; empty with a logged
    // error for an id the window does not have or after dispose. Only from init on.
    std::any createRes(const std::string& id);

private:
    static void registerFields(const std::string& className,
                               std::function<std::vector<gui::ResourseField::Info>()> probe);

    struct Edit {
        std::string resId;
        std::string paramName;
        platform::amf::Value paramValue;
        int vectorIndex;
    };
    struct Addition {
        std::shared_ptr<pugi::xml_document> data;
        std::string id;
    };
    struct Bound {
        std::optional<std::string> field;
        std::shared_ptr<description::resourse::ResourseAbstract> resourse;
        bool isStatic = false;
    };

    void onResourseFlushComplete();
    void onResourseFlushError();
    void position();
    void setVar(const std::shared_ptr<description::resourse::ResourseAbstract>& resourse,
                const std::optional<std::string>& field, bool isStatic);
    gui::ResourseField* findField(const std::string& name) const;
    bool isMoreGames() const;
    void startPolling();
    void stopPolling();

    std::string mWindowArg;
    std::string mTarget;
    std::string mTargetClass;
    bool mConstructed = false;
    bool mBuildStarted = false;
    bool mFlushStarted = false;
    // The one rebuild without the atlas cache has run.
    bool mRetried = false;
    bool mFailed = false;
    bool mReady = false;
    bool mInited = false;
    bool mDisposed = false;
    // Flush answers of an earlier build are ignored.
    std::uint64_t mBuild = 0;
    std::optional<std::vector<Bound>> mBound;
    std::shared_ptr<description::resourse::ResourseScreen> mScreenResourse;
    std::shared_ptr<description::format::NodeScreen> mScreenNode;
    std::vector<std::any> mFullScreen;
    std::vector<Edit> mEdits;
    std::vector<Addition> mAdditions;
    std::vector<gui::ResourseField*> mFields;
    std::uint64_t mPoll = 0;
};

}  // namespace engine::gui
