#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/OTimer.h"
#include "engine/utils/Callback.h"
#include "engine/utils/ClassName.h"
#include "net/data/ConnectionSettings.h"
#include "net/data/IDataStackView.h"

namespace net::data {

// A named first-in first-out queue of requests to the social service. One
// request runs at a time; a name already queued is refused; a failure opens
// the error alert, whose answer runs the request again or gives it up.
//
// Each run of a request gets its own completion and failure functions and
// its own timer: an answer from a run that the queue has already ended
// (timed out, dropped, reset) is ignored, and a request in flight is never
// started a second time.
class DataStackLoader {
    O_CLASS(net::data, DataStackLoader)
public:
    using Callback = engine::utils::Callback;
    // Starts the request; it answers once, through one of the two functions.
    // The completion may carry the operation's result, the failure carries
    // one error id.
    using RequestFunction = std::function<void(const Callback& complete, const Callback& fail)>;

    static inline const std::string NO_INTERNET_CONNECTION = "no internet connection";
    static inline const std::string FINISHED_REQUEST_TIME = "finished request time";
    static inline const std::string NO_DATA_FROM_SOCIAL_SERVICE = "no data from social service";
    static inline const std::string SERVICE_NOT_SUPPORTED = "service not supported";
    static inline const std::string NO_LOGIN = "no login";
    static inline const std::string INVALID_INPUT = "invalid input";
    static inline const std::string USER_CANCEL_OPERATION = "user cancel operation";
    static inline const std::string TURN_OFF_FACEBOOKAPP = "turn off facebookapp";
    static inline const std::string FB_PASSWORD_CHANGED_WARNING = "fb password changed warning";
    static inline const std::string INVALID_SESSION = "invalid session";
    static inline const std::string INVITE_LIMIT_WARNING = "invite limit warning";
    static inline const std::string INVITE_TO_SAME_RECIPIENT_WARNING = "invite to same recipient warning";
    static inline const std::string INVITE_BLOCKED_WARNING = "invite blocked warning";
    static inline const std::string MESSAGE_BLOCKED_WARNING = "message blocked warning";
    static inline const std::string MESAGE_LIMIT_WARNING = "mesage limit warning";

    static inline const std::string ANSWER_RETRAY = "retray";
    static inline const std::string ANSWER_CANCEL = "cancel";

    // true makes it the background queue: a time-out drops the request
    // silently and a lost session fails nothing.
    explicit DataStackLoader(bool isBGExecute = false);
    ~DataStackLoader();
    DataStackLoader(const DataStackLoader&) = delete;
    DataStackLoader& operator=(const DataStackLoader&) = delete;

    // Where the overlay and the alerts go; none shows nothing (an error is
    // then given up as if cancelled).
    void setView(std::weak_ptr<IDataStackView> view) { mView = std::move(view); }

    // Queues a request whose answers reach the caller's completion and error
    // functions. Runs nothing. A null preset is the default one.
    void addToStack(RequestFunction func, const std::string& name, const ConnectionSettings* connectionSetting,
                    Callback callBackCompleate, Callback callBackError, bool callItFirst = false);
    // Queues background work: whether it completes or fails, the queue simply
    // moves on to the next request.
    void addBgSyncToStack(RequestFunction func, const std::string& name, const ConnectionSettings* connectionSetting,
                          bool callItFirst = false,
                          Callback onDropped = {});

    // A request of that name is queued (running or waiting).
    bool isQueued(const std::string& name) const;
    // Runs the head, again if it already ran; nothing while a run is in flight.
    void execute();
    // A request is in flight.
    bool checkExecute() const { return mLiveRun != 0; }
    // Drops the head (ending its run, if any); with isExecute the next one runs.
    void removeFromStack(bool isExecute = false);
    // Empties the queue. With failValidateSession the foreground queue fails
    // its requests with "no login", sparing the head unless forClose is set.
    void resetStack(bool failValidateSession = false, bool forClose = false);
    int getStackLength() const { return static_cast<int>(mStack.size()); }

    bool isBackground() const { return mIsBG; }
    const std::string& currentError() const { return mErrorId; }
    bool isAlertShowing() const { return mAlertShowing; }

    // Kept for the application's lifecycle calls; watches nothing.
    static void pauseUrlMonitor(bool type = true);

private:
    struct StackElement {
        RequestFunction requestFunction;
        std::string name;
        std::optional<ConnectionSettings> connectionSettings;
        Callback callbackCompleate;
        Callback callbackError;
        bool bgSync = false;
        // Told when a reset drops the request before it settled.
        Callback onDropped;
        void clear();
    };
    using Element = std::shared_ptr<StackElement>;
    using RunId = std::uint64_t;

    void add(Element element, bool callItFirst);
    Callback runComplete(RunId run, bool bgSync);
    Callback runFail(RunId run, bool bgSync);
    void onComplete(RunId run, const engine::utils::Args& args);
    void onFail(RunId run, const std::string& errorId);
    void onBgSync(RunId run);
    void onTimeOut(RunId run);
    void onAnswer(const std::string& answer);
    void errorReaction(const std::string& errorId);
    void removeElement(const Element& element, bool isExecute);
    void endRun();
    void stopTimer();
    bool scheduleRetry();
    void showWaiting(bool value);
    void openAlert(const std::string& errorId, bool withCancel);

    bool mIsBG;
    std::deque<Element> mStack;
    Element mCurrent;
    // The head that the offline check stopped: a "cancel" of its alert fails it.
    Element mOfflineHead;
    RunId mRunSeq = 0;
    RunId mLiveRun = 0;
    bool mRunShowsOverlay = false;
    engine::core::OTimer::TimerId mTimer = 0;
    engine::core::OTimer::TimerId mRetryTimer = 0;
    std::string mErrorId;
    bool mAlertShowing = false;
    std::weak_ptr<IDataStackView> mView;
    // Functions handed out check it, so none reaches a queue that is gone.
    std::shared_ptr<int> mLife = std::make_shared<int>(0);
};

}  // namespace net::data
