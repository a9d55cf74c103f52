/*
 * Runs queued requests one at a time and decides what follows each outcome. The add functions only
 * fill mStack; execute starts the head as a numbered run and hands the request two functions bound
 * to that number. Success removes the element and starts the next one, while a failure goes
 * through errorReaction to a silent retry, a reset or the alert, whose answer arrives in onAnswer.
 * mLiveRun tells whether a run is in flight, and mCurrent keeps its element even after the run has
 * ended, because error handling still needs it.
 */
#include "net/data/DataStackLoader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/SystemInfo.h"
#include "engine/events/Any.h"
#include "engine/utils/Log.h"

namespace net::data {

using engine::utils::Args;
using engine::utils::Log;

// Releases whatever the functions captured, even if mCurrent or a local variable still holds the
// element; callers must copy a callback out before this runs.
void DataStackLoader::StackElement::clear() {
    requestFunction = nullptr;
    name.clear();
    connectionSettings.reset();
    callbackCompleate = nullptr;
    callbackError = nullptr;
    onDropped = nullptr;
}

DataStackLoader::DataStackLoader(bool isBGExecute) : mIsBG(isBGExecute) {}

DataStackLoader::~DataStackLoader() {
    stopTimer();
    if (mRetryTimer) engine::core::OTimer::clear(mRetryTimer);
}

void DataStackLoader::pauseUrlMonitor(bool) {}

void DataStackLoader::addToStack(RequestFunction func, const std::string& name,
                                 const ConnectionSettings* connectionSetting, Callback callBackCompleate,
                                 Callback callBackError, bool callItFirst) {
    auto element = std::make_shared<StackElement>();
    element->requestFunction = std::move(func);
    element->name = name;
    // The preset is copied, so the caller's pointer need not outlive this call.
    element->connectionSettings.emplace(connectionSetting ? *connectionSetting : ConnectionSettings::defaultConnection);
    element->callbackCompleate = std::move(callBackCompleate);
    element->callbackError = std::move(callBackError);
    add(std::move(element), callItFirst);
}

void DataStackLoader::addBgSyncToStack(RequestFunction func, const std::string& name,
                                       const ConnectionSettings* connectionSetting, bool callItFirst,
                                       Callback onDropped) {
    auto element = std::make_shared<StackElement>();
    element->onDropped = std::move(onDropped);
    element->requestFunction = std::move(func);
    element->name = name;
    element->connectionSettings.emplace(connectionSetting ? *connectionSetting : ConnectionSettings::defaultConnection);
    element->bgSync = true;
    add(std::move(element), callItFirst);
}

void DataStackLoader::add(Element element, bool callItFirst) {
    // A refused duplicate is discarded whole: none of its callbacks is ever called, onDropped
    // included. The name becomes free again once its element leaves the queue.
    for (const auto& queued : mStack) {
        if (queued->name == element->name) {
            Log::d("element with name " + element->name + "was not added to stack because already in list");
            return;
        }
    }
    // A request pushed to the front may overtake one that is already running, which is why a
    // finished run removes its own element and not simply the head.
    if (callItFirst)
        mStack.push_front(std::move(element));
    else
        mStack.push_back(std::move(element));
}

bool DataStackLoader::isQueued(const std::string& name) const {
    return std::any_of(mStack.begin(), mStack.end(), [&](const Element& e) { return e && e->name == name; });
}

void DataStackLoader::execute() {
    if (mStack.empty() || mLiveRun) return;
    // This run takes the place of a pending silent retry, which would otherwise fire later and
    // call execute once more.
    if (mRetryTimer) {
        engine::core::OTimer::clear(mRetryTimer);
        mRetryTimer = 0;
    }
    Element head = mStack.front();
    mCurrent = head;
    mOfflineHead = nullptr;
    if (!engine::core::SystemInfo::online()) {
        // No run has started here, yet errorReaction needs mCurrent to find the settings.
        // Afterwards the element is remembered in mOfflineHead only if an alert is open, so that
        // giving up can still reach its error function.
        errorReaction(NO_INTERNET_CONNECTION);
        mCurrent = nullptr;
        if (mAlertShowing) mOfflineHead = head;
        return;
    }
    const ConnectionSettings& settings = *head->connectionSettings;
    // Numbers start at 1, leaving 0 to mean no run. If run 1 times out and the retry is run 2, a
    // late answer from run 1 compares 1 with 2 and is ignored.
    const RunId run = ++mRunSeq;
    mLiveRun = run;
    mRunShowsOverlay = settings.withWaitingWindow;
    if (mRunShowsOverlay) showWaiting(true);
    stopTimer();
    if (settings.isTimed()) {
        std::weak_ptr<int> life = mLife;
        // Seconds become milliseconds: a preset of 20 gives 20000.
        mTimer = engine::core::OTimer::setTimeout(settings.timeOut * 1000, [this, life, run] {
            if (!life.lock()) return;
            mTimer = 0;
            onTimeOut(run);
        });
    }
    mErrorId.clear();
    // A copy: the request may empty the queue while it runs.
    RequestFunction func = head->requestFunction;
    Callback complete = runComplete(run, head->bgSync);
    Callback fail = runFail(run, head->bgSync);
    // Comes last because the request may answer before it returns, and by then the run number,
    // overlay and timer must be in place.
    if (func) func(complete, fail);
}

DataStackLoader::Callback DataStackLoader::runComplete(RunId run, bool bgSync) {
    std::weak_ptr<int> life = mLife;
    if (bgSync)
        return Callback([this, life, run] {
            if (life.lock()) onBgSync(run);
        });
    // The operation's result, when it gives one, goes on to the caller.
    return Callback([this, life, run](std::any result) {
        if (!life.lock()) return;
        Args args;
        if (result.has_value()) args.push_back(std::move(result));
        onComplete(run, args);
    });
}

DataStackLoader::Callback DataStackLoader::runFail(RunId run, bool bgSync) {
    std::weak_ptr<int> life = mLife;
    if (bgSync)
        return Callback([this, life, run] {
            if (life.lock()) onBgSync(run);
        });
    return Callback([this, life, run](std::string errorId) {
        if (life.lock()) onFail(run, errorId);
    });
}

void DataStackLoader::onComplete(RunId run, const Args& args) {
    if (run != mLiveRun) return;
    showWaiting(false);
    Element element = mCurrent;
    if (mAlertShowing) {
        // The alert decides; the request stays at the head.
        endRun();
        return;
    }
    std::weak_ptr<int> life = mLife;
    // Copied because the caller's function may reset the queue, which clears the element while
    // that function is still running. It may also destroy the loader, hence the life check after
    // it. The run stays live during the call, so an execute from inside starts nothing.
    Callback complete = element->callbackCompleate;
    complete(args);
    if (!life.lock()) return;
    if (mLiveRun == run) endRun();
    removeElement(element, true);
}

void DataStackLoader::onFail(RunId run, const std::string& errorId) {
    if (run != mLiveRun) return;
    // Ended before the error is handled, since execute refuses to start a retry while a run is
    // live. mCurrent stays set for errorReaction.
    endRun();
    errorReaction(errorId);
}

void DataStackLoader::onBgSync(RunId run) {
    if (run != mLiveRun) return;
    Element element = mCurrent;
    if (element) Log::d(element->name);
    // Read first, because endRun clears the flag.
    const bool overlay = mRunShowsOverlay;
    endRun();
    if (overlay) showWaiting(false);
    removeElement(element, true);
}

void DataStackLoader::onTimeOut(RunId run) {
    if (run != mLiveRun) return;
    if (mIsBG) {
        Element element = mCurrent;
        const bool overlay = mRunShowsOverlay;
        endRun();
        if (overlay) showWaiting(false);
        // A background time-out moves on to the next request and calls neither the error function
        // nor onDropped.
        removeElement(element, true);
    } else {
        endRun();
        errorReaction(FINISHED_REQUEST_TIME);
    }
}

void DataStackLoader::errorReaction(const std::string& errorId) {
    showWaiting(false);
    if (mStack.empty() || !mCurrent) {
        Log::d("No element for error showing");
        return;
    }
    mErrorId = errorId;
    stopTimer();
    const ConnectionSettings& settings = *mCurrent->connectionSettings;
    // Tried before the error id is looked at; if no timer could be set, handling goes on below as
    // for a preset without silent retry.
    if (settings.withSilentRetray && scheduleRetry()) return;
    if (errorId == USER_CANCEL_OPERATION) {
        // Emptied first, so what the caller queues in its error function stays.
        Callback error = mCurrent->callbackError;
        resetStack();
        error({std::any(errorId)});
        return;
    }
    if (!mAlertShowing) {
        mAlertShowing = true;
        openAlert(errorId, settings.withCancel);
    }
}

void DataStackLoader::openAlert(const std::string& errorId, bool withCancel) {
    auto view = mView.lock();
    if (!view) {
        Log::d("No alert for error " + errorId);
        onAnswer(ANSWER_CANCEL);
        return;
    }
    std::weak_ptr<int> life = mLife;
    // Shared by all copies of the answer function, so only the first answer counts.
    auto answered = std::make_shared<bool>(false);
    view->showRequestAlert(errorId, withCancel, [this, life, answered](const std::string& answer) {
        if (*answered || !life.lock()) return;
        *answered = true;
        onAnswer(answer);
    });
}

void DataStackLoader::onAnswer(const std::string& answer) {
    mAlertShowing = false;
    // Closing without an answer leaves the request queued, and a later execute runs it again.
    if (answer.empty()) return;
    if (answer == ANSWER_RETRAY) {
        execute();
        return;
    }
    Callback error;
    // After an offline stop mCurrent is null, and mOfflineHead names the request to fail instead.
    const Element failed = mCurrent ? mCurrent : mOfflineHead;
    mOfflineHead = nullptr;
    if (failed && failed->callbackError && !mErrorId.empty()) error = failed->callbackError;
    // Both the function and the id are copied before the reset: it clears the element, and an
    // onDropped callback may start a new run, which empties mErrorId.
    const std::string errorId = mErrorId;
    resetStack();
    error({std::any(errorId)});
}

void DataStackLoader::removeFromStack(bool isExecute) {
    if (mStack.empty()) return;
    removeElement(mStack.front(), isExecute);
}

void DataStackLoader::removeElement(const Element& element, bool isExecute) {
    // Compares pointers, not names. If a callback has already reset the queue, the element is not
    // found and nothing is started here.
    auto it = std::find(mStack.begin(), mStack.end(), element);
    if (it == mStack.end()) return;
    Log::d("Remove stack element");
    mStack.erase(it);
    if (mCurrent == element) {
        if (mLiveRun) {
            if (mRunShowsOverlay) showWaiting(false);
            endRun();
        }
        mCurrent = nullptr;
    }
    if (!mStack.empty() && isExecute)
        execute();
    else
        stopTimer();
}

void DataStackLoader::resetStack(bool failValidateSession, bool forClose) {
    std::deque<Element> queued;
    queued.swap(mStack);
    std::vector<Callback> toFail;
    std::vector<Callback> dropped;
    int count = 0;
    for (const auto& element : queued) {
        ++count;
        // With three requests queued in the foreground and failValidateSession set, the second and
        // third get "no login" and the first is spared; forClose fails all three. Requests without
        // an error function are passed over.
        if (element->callbackError && failValidateSession && !mIsBG && (count != 1 || forClose))
            toFail.push_back(element->callbackError);
        if (element->onDropped) dropped.push_back(element->onDropped);
        element->clear();
    }
    mOfflineHead = nullptr;
    endRun();
    if (mRetryTimer) {
        engine::core::OTimer::clear(mRetryTimer);
        mRetryTimer = 0;
    }
    showWaiting(false);
    Log::d("Reset stack");
    mCurrent = nullptr;
    // Told after the queue is empty, so what they queue now stays queued.
    std::weak_ptr<int> life = mLife;
    for (const auto& settle : dropped) {
        if (!life.lock()) return;
        settle();
    }
    for (const auto& error : toFail) {
        if (!life.lock()) return;
        error({std::any(NO_LOGIN)});
    }
}

void DataStackLoader::endRun() {
    mLiveRun = 0;
    mRunShowsOverlay = false;
    stopTimer();
}

void DataStackLoader::stopTimer() {
    if (mTimer) engine::core::OTimer::clear(mTimer);
    mTimer = 0;
}

bool DataStackLoader::scheduleRetry() {
    // On the next timer pass, so a request that fails at once cannot recurse.
    std::weak_ptr<int> life = mLife;
    mRetryTimer = engine::core::OTimer::setTimeout(0, [this, life] {
        if (!life.lock()) return;
        // Zeroed first, so execute does not try to clear a timer that has already fired.
        mRetryTimer = 0;
        execute();
    });
    return mRetryTimer != 0;
}

void DataStackLoader::showWaiting(bool value) {
    if (auto view = mView.lock()) view->showWaitingWindow(value);
}

}  // namespace net::data
