#pragma once
// Timed routines as C++20 coroutines. A routine function returns Routine and waits with
//   co_await WaitForSeconds{t};          // game seconds (held at time scale 0)
//   co_await WaitForSecondsRealtime{t};  // unscaled seconds
//   co_await WaitForFrames{n};           // n frames
// and is started with Component::StartRoutine. Keep captured state in parameters (they are
// copied into the coroutine), never in lambda captures.
#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

class Routine {
public:
    enum class WaitKind { None, GameSeconds, RealSeconds, Frames };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        int64_t untilFrame = 0;
        int64_t suspendedFrame = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = o._handle;
            o._handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    /// Hands the coroutine over (to the runtime's scheduler).
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

namespace detail {
int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();
} // namespace detail

struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.kind = Routine::WaitKind::GameSeconds;
        p.until = detail::CurrentGameTime() + seconds;
        p.suspendedFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.kind = Routine::WaitKind::RealSeconds;
        p.until = detail::CurrentRealTime() + seconds;
        p.suspendedFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

struct WaitForFrames {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.kind = Routine::WaitKind::Frames;
        p.suspendedFrame = detail::CurrentFrame();
        p.untilFrame = p.suspendedFrame + (frames < 1 ? 1 : frames);
    }
    void await_resume() const noexcept {}
};

} // namespace engine
