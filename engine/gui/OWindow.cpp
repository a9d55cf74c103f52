/*
 * Takes a window from its resource description to a live display object and back. construct()
 * claims the screen and starts a frame poll; onInternalEnterFrame() then waits for documents,
 * texts and the build before it flushes the screen, and ready() creates the resources, fills the
 * tagged fields and runs init(). A failed flush resets the build so that the poll can try once
 * more. Flags such as mFlushStarted, mReady and mDisposed gate these steps, because flush answers
 * and game code can arrive or dispose the window in between.
 */
#include "engine/gui/OWindow.h"

#include <algorithm>

#include "engine/core/OApplication.h"
#include "engine/core/OLoaderInfo.h"
#include "engine/description/ClassRegistry.h"
#include "engine/description/OResourseManager.h"
#include "engine/description/format/NodeScreen.h"
#include "engine/description/resourse/IResourseContainer.h"
#include "engine/description/resourse/ResourseDisplay.h"
#include "engine/description/resourse/ResourseScreen.h"
#include "engine/description/resourse/VectorDocuments.h"
#include "engine/description/resourse/WindowTextures.h"
#include "engine/develop/Developer.h"
#include "engine/display/IDisplayObject.h"
#include "engine/develop/Developer.h"
#include "engine/develop/EmptyWindow.h"
#include "engine/errors/OError.h"
#include "engine/localize/OLocalizer.h"
#include "engine/utils/Log.h"
#include "engine/gui/ResourseField.h"
#include "engine/utils/Utils.h"
#include "platform/display/NativeObject.h"
#include "platform/runtime/Runtime.h"

namespace engine::gui {

using description::OResourseManager;
using platform::display::DisplayObject;
using platform::display::NativeObject;

namespace {

// Calls `each` with every display or native object held by a created object.
template <class F>
void forEachObject(const std::any& value, F&& each) {
    // any_cast matches the exact stored type, so a shared_ptr to a derived class is not found
    // here. The callback gets one pointer and a null for the other kind, and even the first may be
    // null, so it has to test both.
    if (auto* d = std::any_cast<std::shared_ptr<DisplayObject>>(&value)) each(d->get(), static_cast<NativeObject*>(nullptr));
    if (auto* n = std::any_cast<std::shared_ptr<NativeObject>>(&value)) each(static_cast<DisplayObject*>(nullptr), n->get());
    if (auto* list = std::any_cast<std::vector<std::shared_ptr<DisplayObject>>>(&value))
        for (const auto& d : *list) each(d.get(), static_cast<NativeObject*>(nullptr));
    if (auto* list = std::any_cast<std::vector<std::shared_ptr<NativeObject>>>(&value))
        for (const auto& n : *list) each(static_cast<DisplayObject*>(nullptr), n.get());
}

}  // namespace

OWindow::OWindow(std::string window) : mWindowArg(std::move(window)) {}

// The frame listener holds only a weak pointer and could not reach a dead window, but it would
// stay registered on the stage.
OWindow::~OWindow() { stopPolling(); }

bool OWindow::isThereAnInstance(const std::string& target) {
    return OResourseManager::instance().isThereAnInstance(target);
}

// Depends on the dynamic type, so during OWindow's own constructor or destructor it is false even
// for the application.
bool OWindow::isApplication() const { return dynamic_cast<const core::OApplication*>(this) != nullptr; }

bool OWindow::isMoreGames() const {
    const std::string& name = qualifiedClassName();
    // The leading colons make this match a whole class name: game::OMoreGames fits,
    // game::NotOMoreGames does not. The size test comes first, as the subtraction would wrap
    // around for a shorter name.
    static const std::string suffix = "::OMoreGames";
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Stores a bare pointer, so a field must be taken out with removeField() before it is destroyed.
void OWindow::addField(gui::ResourseField* field) { mFields.push_back(field); }

void OWindow::removeField(gui::ResourseField* field) { std::erase(mFields, field); }

std::vector<gui::ResourseField::Info> OWindow::fieldInfo() const {
    std::vector<gui::ResourseField::Info> fields;
    for (const gui::ResourseField* f : mFields) fields.push_back(f->info());
    return fields;
}

void OWindow::registerFields(const std::string& className,
                             std::function<std::vector<gui::ResourseField::Info>()> probe) {
    description::ClassRegistry::registerFields(className, std::move(probe));
}

gui::ResourseField* OWindow::findField(const std::string& name) const {
    for (gui::ResourseField* f : mFields)
        if (f->varName() == name) return f;
    return nullptr;
}

void OWindow::editRes(const std::string& resId, const std::string& paramName, platform::amf::Value paramValue,
                      int vectorIndex) {
    // A filled mTarget means construct() has begun and the queued edits may already have been
    // applied, so a later edit would have no effect.
    if (!mTarget.empty()) throw OError("[OWindow] Функцию editRes нужно использовать на стадии конструктора до super.");
    mEdits.push_back({resId, paramName, std::move(paramValue), vectorIndex});
}

void OWindow::addRes(pugi::xml_node data, const std::string& id) {
    if (!mTarget.empty()) throw OError("[OWindow] Функцию addRes нужно использовать на стадии конструктора до super.");
    // A pugi node is only a handle into its document. The copy lets the caller's document go away
    // before construct() uses the data.
    auto copy = std::make_shared<pugi::xml_document>();
    if (data) copy->append_copy(data);
    mAdditions.push_back({std::move(copy), id});
}

// The window must already be owned by a shared_ptr. Otherwise weak_from_this() is empty, and the
// frame listener and flush answers would silently do nothing.
void OWindow::construct() {
    if (mConstructed) return;
    mConstructed = true;
    mTargetClass = qualifiedClassName();
    // The two names can differ: mTargetClass finds the tagged fields, while mTarget names the
    // screen and may come from the constructor argument.
    mTarget = utils::Utils::parseClassName(mWindowArg.empty() ? mTargetClass : mWindowArg);
    // The class's tagged fields, as its windows declare them.
    description::ClassRegistry::setFields(mTargetClass, fieldInfo());

    OResourseManager& manager = OResourseManager::instance();
    // The snapshot builds screens alone: no stack, no edits, no start-up progress.
    if (develop::Developer::snapshotMode()) {
        mEdits.clear();
        mAdditions.clear();
        startPolling();
        onInternalEnterFrame();
        return;
    }
    // Screens are looked up by name, so two windows with one target would share and overwrite the
    // same entry. The test must precede setCurrentScreen().
    if (manager.isThereAnInstance(mTarget))
        throw OError("[" + mTarget + "] Нельзя создавать два экземпляра одного окна, описанного в системе ресурсов.");
    manager.setCurrentScreen(mTarget);
    auto edits = std::move(mEdits);
    mEdits.clear();
    // Edits and then additions are applied before the first onInternalEnterFrame() call below,
    // which fetches the screen node and starts the build.
    for (const Edit& e : edits) OResourseManager::editScreen(mTarget, e.resId, e.paramName, e.paramValue, e.vectorIndex);
    auto additions = std::move(mAdditions);
    mAdditions.clear();
    for (const Addition& a : additions) OResourseManager::addResToScreen(mTarget, a.data->document_element(), a.id);
    if (!core::OLoaderInfo::isComplete())
        if (auto self = std::static_pointer_cast<OWindow>(weak_from_this().lock())) core::OLoaderInfo::addWindow(self);
    startPolling();
    // Takes the first step at once instead of waiting for a frame. If everything needed is ready,
    // the build starts inside construct().
    onInternalEnterFrame();
}

// Does nothing without a stage or when a listener is already registered; an mPoll of 0 stands for
// no listener.
void OWindow::startPolling() {
    auto* stage = core::OApplication::stage();
    if (!stage || mPoll) return;
    // A strong pointer in the listener would keep the window alive for as long as the stage holds
    // the listener.
    std::weak_ptr<events::OEventDispatcher> weak = weak_from_this();
    mPoll = stage->addFrameListener([weak] {
        if (auto w = weak.lock()) static_cast<OWindow*>(w.get())->onInternalEnterFrame();
    });
}

// May be called repeatedly: the identifier is cleared even if the stage has gone, so later calls
// return at once.
void OWindow::stopPolling() {
    if (!mPoll) return;
    if (auto* stage = core::OApplication::stage()) stage->removeListener(mPoll);
    mPoll = 0;
}

void OWindow::onInternalEnterFrame() {
    // Runs once a frame and moves forward when the next condition holds; otherwise it returns and
    // waits for another frame.
    if (!mConstructed || mDisposed || mReady || mFailed) return;
    if (!description::resourse::VectorDocuments::current().isComplete()) return;
    // The application does not wait for the localised texts, while other windows do.
    if (!isApplication() && !localize::OLocalizer::isComplete()) return;
    OResourseManager& manager = OResourseManager::instance();
    // Entered once per build attempt. onResourseFlushError() clears the flag, which makes the next
    // frame fetch the node and resource again.
    if (!mBuildStarted) {
        mBuildStarted = true;
        mScreenNode = manager.getScreenNode(mTarget);
        mScreenResourse = manager.getScreenResourse(mTarget);
        if (mScreenResourse) mScreenResourse->init();
    }
    // A target without a screen resource still becomes ready, and its init() runs.
    if (!mScreenResourse) {
        stopPolling();
        ready();
        return;
    }
    // Polling goes on while the flush is pending, so the flag keeps later frames from flushing
    // again.
    if (mFlushStarted || !mScreenResourse->isBuildDone()) return;
    mFlushStarted = true;
    // Numbers each flush so that a late answer can be told apart. After a retry the second flush
    // has number 2, and an answer still carrying 1 is dropped.
    const std::uint64_t build = ++mBuild;
    std::weak_ptr<events::OEventDispatcher> weak = weak_from_this();
    auto answer = [weak, build](void (OWindow::*step)()) {
        return [weak, build, step] {
            // Holding the locked pointer keeps the window alive until the step returns, even if
            // game code drops its last other reference.
            auto self = weak.lock();
            auto* w = static_cast<OWindow*>(self.get());
            if (!w || w->mDisposed || w->mBuild != build || !w->mFlushStarted || w->mReady) return;
            (w->*step)();
        };
    };
    mScreenResourse->flush(answer(&OWindow::onResourseFlushComplete), answer(&OWindow::onResourseFlushError));
}

void OWindow::onResourseFlushComplete() {
    stopPolling();
    ready();
}

// The first failure clears the cached textures and all build state but leaves the poll running, so
// the next frame begins again. The second marks the window as failed and stops.
void OWindow::onResourseFlushError() {
    utils::Log::e("[" + mTarget + "] Не удалось построить окно.");
    if (mRetried) {
        // Not the cache's fault: building again would fail again, every frame.
        mFailed = true;
        stopPolling();
        return;
    }
    mRetried = true;
    utils::Log::i("[" + mTarget + "] Попытка построить окно без возможности использования кэша текстур.");
    res().clear();
    mBuildStarted = false;
    mBound.reset();
    mScreenResourse.reset();
    mScreenNode.reset();
    mFlushStarted = false;
    mFullScreen.clear();
    description::resourse::WindowTextures::current().clearWindowCache(mTarget);
    OResourseManager::instance().disposeWindow(mTarget);
}

// Needs mScreenNode to be set, which ready() checks. An engine width of 800 and a node width of
// 600 give x = 100; a width of 0 leaves x alone. With globalX 40 and scale 2, an edge setting then
// shifts by 20, to 80 for left or 120 for right.
void OWindow::position() {
    const core::ViewPort& vp = core::OApplication::viewPort();
    const double scale = core::OApplication::scale();
    const auto& node = *mScreenNode;
    if (node.w > 0) setPrX(static_cast<int>((vp.engineWidth() - node.w) / 2));
    if (node.h > 0) setPrY(static_cast<int>((vp.engineHeight() - node.h) / 2));
    if (node.globalX == "left") setPrX(prX() - vp.globalX() / scale);
    if (node.globalX == "right") setPrX(prX() + vp.globalX() / scale);
    if (node.globalY == "top") setPrY(prY() - vp.globalY() / scale);
    if (node.globalY == "bottom") setPrY(prY() + vp.globalY() / scale);
}

void OWindow::ready() {
    if (mReady || mDisposed) return;
    // Set before any resource is created, so a repeated flush answer or a nested call cannot run
    // this twice.
    mReady = true;
    if (!isApplication() && mScreenResourse && mScreenNode) position();
    std::vector<Bound> bound;
    for (auto& b : OResourseManager::getResourses(mTargetClass, mScreenNode, mScreenResourse))
        bound.push_back({std::move(b.field), std::move(b.resourse), b.isStatic});
    // Stored before the loop because createRes() searches this list. Entries the loop skips stay
    // in it and can still be created by id.
    mBound = std::move(bound);
    for (const Bound& b : *mBound) {
        if (!b.resourse || b.resourse->INTERNAL || b.resourse->skip()) continue;
        setVar(b.resourse, b.field, b.isStatic);
        // Creating or assigning an object may run code that disposes this window. dispose() resets
        // mBound, so going on would iterate over a destroyed vector.
        if (mDisposed) return;
    }
    initInternal();
    if (mDisposed) return;
    // Full-screen objects stay put relative to the application root.
    for (const std::any& value : mFullScreen)
        forEachObject(value, [this](DisplayObject* d, NativeObject* n) {
            // With the window at x = 100, an object at 0 moves to -100 and so appears at the
            // root's 0. This comes after init(), so positions set there are shifted too.
            if (d) {
                d->setX(d->x() - x());
                d->setY(d->y() - y());
            }
            if (n) {
                n->setX(n->x() - x());
                n->setY(n->y() - y());
            }
        });
    // createRes() keeps working after this, since mBound holds its own shared pointers to the
    // resources.
    mScreenResourse.reset();
    mScreenNode.reset();
}

// Creates the object, then hands it to the tagged field, the res() map and, if asked, the display
// list. A field of the wrong type only brings a warning; the object is still stored and shown.
void OWindow::setVar(const std::shared_ptr<description::resourse::ResourseAbstract>& resourse,
                     const std::optional<std::string>& field, bool isStatic) {
    std::any instance = resourse->create();
    auto* display = dynamic_cast<description::resourse::ResourseDisplay*>(resourse.get());
    // The application is left out, as the shift in ready() is relative to that root.
    if (instance.has_value() && display && display->fullScreen() && !isApplication()) mFullScreen.push_back(instance);
    if (field) {
        gui::ResourseField* f =
            isStatic ? gui::ResourseField::findStatic(mTargetClass, *field) : findField(*field);
        if (f && !f->assign(instance))
            utils::Log::w("Переменная " + *field + " должна иметь тип " + resourse->type());
    }
    const std::string& id = resourse->id();
    if (develop::Developer::enabled && res().contains(id))
        utils::Log::w("Ресурс с id = " + id + " уже был добавлен. В дальнейшем это может вызвать ошибки.");
    // A later resource with the same id takes the earlier one's place in the map.
    res()[id] = instance;
    if (auto* container = dynamic_cast<description::resourse::IResourseContainer*>(resourse.get())) {
        auto* object = std::any_cast<std::shared_ptr<DisplayObject>>(&instance);
        // Children of a container are copied into the sprite's own map, so they are found by id on
        // the sprite and not on the window.
        if (auto sprite = object ? std::dynamic_pointer_cast<display::OSprite>(*object) : nullptr)
            for (const auto& [childId, child] : container->getResourses()) sprite->res()[childId] = child;
    }
    if (display && display->autoAdding()) {
        if (auto* d = std::any_cast<std::shared_ptr<DisplayObject>>(&instance); d && *d) addChildInternal(*d);
        if (auto* n = std::any_cast<std::shared_ptr<NativeObject>>(&instance); n && *n) addChildInternal(*n);
        if (auto* list = std::any_cast<std::vector<std::shared_ptr<DisplayObject>>>(&instance))
            for (const auto& d : *list)
                if (d) addChildInternal(d);
        if (auto* list = std::any_cast<std::vector<std::shared_ptr<NativeObject>>>(&instance))
            for (const auto& n : *list)
                if (n) addChildInternal(n);
    }
}

void OWindow::initInternal() {
    if (develop::Developer::snapshotMode() && !isApplication()) {
        // Built and written: no window runs its game code in the snapshot.
        if (dynamic_cast<develop::EmptyWindow*>(this)) develop::Developer::onSnapshotWindowBuilt();
        return;
    }
    addEventListener(events::OEvent::ENTER_FRAME, events::Listener(this, &OWindow::onEnterFrame));
    // Set before init() because createRes() throws until then, and init() is where it is first
    // usable.
    mInited = true;
    init();
    // The application is told only after the window's own init() has returned. Neither the
    // application itself nor the more-games window is reported.
    if (!isApplication() && !isMoreGames())
        if (auto* app = core::OApplication::instanse()) app->onWindowInitInternal(*this);
}

double OWindow::percentLoaded() const {
    if (mInited) return 1.0;
    if (!mScreenResourse) return 0.0;
    // Holds the result at 0.99 until init() begins, so a full 1.0 means more than finished
    // loading: a screen resource at 1.0 still gives 0.99 here.
    return std::min(mScreenResourse->percentLoaded(), 0.99);
}

// The first bound resource with the id is used. The new object is neither added to the display
// list nor stored in res() here, so the caller has to keep it. An unknown id or a disposed window
// logs an error and gives an empty value.
std::any OWindow::createRes(const std::string& id) {
    if (!mInited) throw OError("[OWindow] Функцию createRes нужно использовать на стадии инициализации после super.init()");
    if (!mBound) {
        utils::Log::e("[OWindow] Невозможно создать ресурс, так как это окно уже было разрушено.");
        return {};
    }
    for (const Bound& b : *mBound)
        if (b.resourse && b.resourse->id() == id) return b.resourse->create();
    utils::Log::e("[OWindow] Не удалось найти ресурс с id=" + id + " в окне " + mTarget);
    return {};
}

void OWindow::dispose() {
    if (mDisposed) return;
    // Set first, so calls that come back here during the teardown return at once and pending flush
    // answers are ignored.
    mDisposed = true;
    OResourseManager& manager = OResourseManager::instance();
    if (mConstructed && manager.isThereAnInstance(mTarget)) manager.removeScreen(mTarget);
    // Keeps the window alive to the end of this method, since the steps below may release the last
    // outside reference.
    auto keep = weak_from_this().lock();
    for (auto& [id, value] : res()) {
        forEachObject(value, [this](DisplayObject* d, NativeObject* n) {
            if (d) {
                d->dispose();
                // Objects without auto-adding may never have joined the display list, so
                // membership is tested before removal.
                if (containsInternal(d)) removeChildInternal(d);
            }
            if (n) {
                if (auto* object = dynamic_cast<display::IDisplayObject*>(n)) object->dispose();
                if (containsInternal(n)) removeChildInternal(n);
            }
        });
    }
    OSprite::dispose();
    if (mBound) {
        for (const Bound& b : *mBound) {
            if (!b.field) continue;
            // Both the member and the static field of this name are reset. A static one outlives
            // the window and would otherwise go on holding the disposed object.
            if (gui::ResourseField* f = findField(*b.field)) f->reset();
            if (gui::ResourseField* f = gui::ResourseField::findStatic(mTargetClass, *b.field)) f->reset();
        }
    }
    // From here createRes() takes its destroyed-window path instead of reaching resources that are
    // gone.
    mBound.reset();
    mScreenResourse.reset();
    mScreenNode.reset();
    mFullScreen.clear();
    mEdits.clear();
    mAdditions.clear();
    // The listener is rebuilt from the same object and method as in initInternal(), which is what
    // identifies it for removal.
    removeEventListener(events::OEvent::ENTER_FRAME, events::Listener(this, &OWindow::onEnterFrame));
    stopPolling();
    // Comes last, so the application hears of the disposal when the window's state is already
    // cleared.
    if (!isApplication())
        if (auto* app = core::OApplication::instanse()) app->onWindowDisposeInternal(*this);
}

}  // namespace engine::gui
