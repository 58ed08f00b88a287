/*
 * Runs submitted jobs on a few threads fed from two queues under one mutex, handing each result
 * back through a future.
 */
#include "engine/render/RasterWorkers.h"

#include <algorithm>

namespace engine {

RasterWorkers::RasterWorkers(int threads) : _maxThreads(std::max(1, threads)) {}

RasterWorkers::~RasterWorkers() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        // Destroying a queued task breaks its promise, so whoever waits on its future gets an
        // exception instead of blocking for ever.
        _queue = {};
        _later = {};
    }
    _wake.notify_all();
    for (std::thread& t : _threads) t.join();
}

int RasterWorkers::DefaultThreads() {
    // May be 0 when the count is unknown: the clamp turns that -1 into 1, and 16 cores into 4.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

std::future<std::string> RasterWorkers::Submit(Job job, bool later) {
    std::packaged_task<std::string()> task(std::move(job));
    std::future<std::string> result = task.get_future();
    {
        std::lock_guard lock(_mutex);
        (later ? _later : _queue).push(std::move(task));
        while (static_cast<int>(_threads.size()) < _maxThreads) _threads.emplace_back([this] { Work(); });
    }
    _wake.notify_one();
    return result;
}

void RasterWorkers::Work() {
    for (;;) {
        std::packaged_task<std::string()> task;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty() || !_later.empty(); });
            if (_stopping) return;
            auto& from = _queue.empty() ? _later : _queue;
            task = std::move(from.front());
            from.pop();
        }
        // Run with the mutex released, so Submit and the other workers are not held up.
        task();
    }
}

} // namespace engine
