#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/vector/Document.h"

namespace platform::vector {

// A few worker threads that run draw jobs: pixel work only, each job with a
// librsvg handle and a cairo surface of its own. Results come back through
// futures to the thread that waits for them. With no workers a job runs on
// the calling thread when it is submitted.
class RasterPool {
public:
    // The pool the engine rasterises through; its size starts at the
    // machine's cores, at most kDefaultWorkers.
    static RasterPool& shared();
    static constexpr unsigned kDefaultWorkers = 4;

    explicit RasterPool(unsigned workers);
    ~RasterPool();
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    // Waits for the jobs in hand, then runs with that many workers.
    void resize(unsigned workers);
    unsigned workers() const { return static_cast<unsigned>(mThreads.size()); }

    // A job whose svg is empty gives its transparent bitmap at once.
    std::future<display::Bitmap> submit(DrawJob job);

    // Runs pixel work on a worker (with no workers, at once on this thread).
    template <class Result>
    std::future<Result> run(std::function<Result()> work) {
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        std::future<Result> result = task->get_future();
        enqueue([task] { (*task)(); });
        return result;
    }

private:
    void start(unsigned workers);
    void stop();
    void work();
    void enqueue(std::function<void()> task);

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::function<void()>> mQueue;
    std::vector<std::thread> mThreads;
    bool mStopping = false;
};

}  // namespace platform::vector
