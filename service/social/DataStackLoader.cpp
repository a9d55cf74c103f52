/*
 * Runs queued requests one after another: execute starts the head, its answer reaches finish, and
 * finish removes it and calls execute again. A run number ties each answer to the run that asked
 * for it.
 */
#include "service/social/DataStackLoader.h"

#include <algorithm>

namespace service::social {

bool DataStackLoader::contains(const std::string& name) const {
    return std::any_of(mStack.begin(), mStack.end(), [&](const Entry& e) { return e.name == name; });
}

void DataStackLoader::addToStack(Request request, const std::string& name, Callback complete, Callback fail,
                                 bool first) {
    // The running request stays in the stack until it answers, so its name counts too. A duplicate
    // is dropped without calling either callback.
    if (contains(name)) return;
    Entry e{name, std::move(request), std::move(complete), std::move(fail)};
    if (first)
        mStack.push_front(std::move(e));
    else
        mStack.push_back(std::move(e));
}

void DataStackLoader::execute() {
    if (mStack.empty() || mRunning) return;
    mRunning = true;
    const std::size_t run = ++mRun;
    // A copy, because an answer given during the call removes the entry that holds the original.
    Request request = mStack.front().request;
    Callback complete([this, run](std::any a) { finish(run, true, {a}); });
    Callback fail([this, run](std::any a) { finish(run, false, {a}); });
    if (request) request(complete, fail);
}

void DataStackLoader::finish(std::size_t run, bool ok, const engine::utils::Args& args) {
    // Ignores a second answer, or one arriving after resetStack raised the run number.
    if (run != mRun || !mRunning || mStack.empty()) return;
    Entry head = std::move(mStack.front());
    mStack.pop_front();
    mRunning = false;
    if (ok && head.complete) head.complete(args);
    if (!ok && head.fail) head.fail(args);
    execute();
}

void DataStackLoader::resetStack(bool failQueued, bool includeFirst) {
    auto stack = std::move(mStack);
    mStack.clear();
    mRunning = false;
    ++mRun;
    if (!failQueued) return;
    for (std::size_t i = includeFirst ? 0 : 1; i < stack.size(); ++i)
        if (stack[i].fail) stack[i].fail({std::string("no login")});
}

}  // namespace service::social
