/*
 * Runs draw tasks on worker threads fed from one queue. submit() hands a job to enqueue() and
 * returns its future, while work() is the loop that takes tasks out in order. resize() and the
 * destructor go through stop(), which lets the queue drain. mThreads is used without the mutex, so
 * resize() must not overlap a submit from another thread or run on a worker.
 */
#include "platform/vector/RasterPool.h"

#include <algorithm>

namespace platform::vector {

RasterPool& RasterPool::shared() {
    // hardware_concurrency() may return 0 when the count is unknown; the clamp makes that one
    // worker.
    static RasterPool pool(std::clamp(std::thread::hardware_concurrency(), 1u, kDefaultWorkers));
    return pool;
}

RasterPool::RasterPool(unsigned workers) { start(workers); }

RasterPool::~RasterPool() { stop(); }

void RasterPool::resize(unsigned workers) {
    if (workers == mThreads.size()) return;
    stop();
    start(workers);
}

void RasterPool::start(unsigned workers) {
    // Without this reset, workers started after a stop() would leave as soon as the queue was
    // empty.
    mStopping = false;
    for (unsigned i = 0; i < workers; ++i) mThreads.emplace_back([this] { work(); });
}

void RasterPool::stop() {
    {
        std::lock_guard lock(mMutex);
        // Set under the mutex so that a worker between testing the condition and going to sleep
        // cannot miss the wake-up.
        mStopping = true;
    }
    mWake.notify_all();
    for (std::thread& t : mThreads) t.join();
    mThreads.clear();
}

std::future<display::Bitmap> RasterPool::submit(DrawJob job) {
    if (job.svg.empty()) {
        std::promise<display::Bitmap> done;
        try {
            done.set_value(job.run());
        } catch (...) {
            done.set_exception(std::current_exception());
        }
        return done.get_future();
    }
    return run<display::Bitmap>([job = std::move(job)] { return job.run(); });
}

void RasterPool::enqueue(std::function<void()> task) {
    if (mThreads.empty()) {
        task();
        return;
    }
    {
        std::lock_guard lock(mMutex);
        mQueue.push_back(std::move(task));
    }
    mWake.notify_one();
}

void RasterPool::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mMutex);
            // Jobs in hand are finished before the workers stop.
            mWake.wait(lock, [this] { return mStopping || !mQueue.empty(); });
            if (mQueue.empty()) return;
            task = std::move(mQueue.front());
            mQueue.pop_front();
        }
        task();
    }
}

}  // namespace platform::vector
