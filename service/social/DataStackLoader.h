#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "engine/utils/Callback.h"

namespace service::social {

// The named first-in first-out request queue: one request runs at a time; a
// request receives the queue's completion and failure wrappers, which end it
// and run the next.
class DataStackLoader {
public:
    using Callback = engine::utils::Callback;
    // Runs one request; it answers through one of the two wrappers.
    using Request = std::function<void(const Callback& complete, const Callback& fail)>;

    explicit DataStackLoader(bool background = false) : mBackground(background) {}

    bool background() const { return mBackground; }
    // Queues unless a request of that name is queued; `first` puts it at the front.
    void addToStack(Request request, const std::string& name, Callback complete = {}, Callback fail = {},
                    bool first = false);
    // True while a request runs.
    bool checkExecute() const { return mRunning; }
    // The connectivity monitor is never paused in this edition.
    static void pauseUrlMonitor(bool pause = true) { (void)pause; }
    // Runs the head request.
    void execute();
    // Drops every queued request; with `failQueued` each one's failure is
    // called with "no login", the head one only with `includeFirst`.
    void resetStack(bool failQueued = false, bool includeFirst = false);
    std::size_t size() const { return mStack.size(); }
    bool contains(const std::string& name) const;

private:
    struct Entry {
        std::string name;
        Request request;
        Callback complete;
        Callback fail;
    };
    void finish(std::size_t run, bool ok, const engine::utils::Args& args);

    bool mBackground;
    bool mRunning = false;
    std::size_t mRun = 0;
    std::deque<Entry> mStack;
};

}  // namespace service::social
