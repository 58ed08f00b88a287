#pragma once
// A few threads that rasterise art off the main thread: the renderer hands them every sprite a
// frame needs and has not got, so a screen's art is made in parallel (and, under a fade, ahead
// of the frame that shows it), and it uploads the results on the main thread.
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class RasterWorkers {
public:
    /// A job draws into a picture its submitter holds and returns why it could not (empty
    /// when it did).
    using Job = std::function<std::string()>;

    /// Threads start with the first job; at most `threads` run at once.
    explicit RasterWorkers(int threads);
    /// Waits for the jobs running now; the queued ones are dropped.
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    /// Jobs `later` run when no other job waits (art made ahead of any need for it).
    std::future<std::string> Submit(Job job, bool later = false);
    /// Threads for this machine: one core is left to the game's own thread.
    static int DefaultThreads();

private:
    void Work();

    int _maxThreads;
    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::queue<std::packaged_task<std::string()>> _queue;
    std::queue<std::packaged_task<std::string()>> _later;
    bool _stopping = false;
};

} // namespace engine
