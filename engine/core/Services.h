#pragma once
// The one owner of a run's mutable state. Each module keeps what would otherwise be its globals
// in one state struct (a Service), reached through a thin accessor in its own source file:
//     struct Clock final : Service { float delta = 0.0f; ... };
//     Clock& TheClock() { return Services::Get<Clock>(); }
// A state is made on first use, with the values its members are declared with, and all of them
// are destroyed together, newest first, by Reset: at the end of a run (the app) and after every
// test (the test main), so neither a run nor a test sees another's leftovers. When the
// application goes to the background or comes back, every live state hears it in one place.
// Registration tables filled by static initialisers (component types, native classes) are not
// run state and stay where they are.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Service {
public:
    virtual ~Service() = default;
    /// The application goes to the background (true) or comes back (false).
    virtual void OnApplicationPause(bool paused) {}
};

class Services {
public:
    /// The live state of type T, made on first use.
    template <class T>
    static T& Get() {
        static const size_t slot = NewSlot();
        std::vector<std::unique_ptr<Service>>& states = States();
        if (slot < states.size() && states[slot]) return static_cast<T&>(*states[slot]);
        return static_cast<T&>(Adopt(slot, std::make_unique<T>()));
    }
    /// Destroys every state, the newest first; the next Get makes a fresh one.
    static void Reset();
    /// Tells every live state, oldest first (the runtime does this with OnApplicationPause).
    static void ApplicationPause(bool paused);
    /// How many states are live (tests).
    static size_t LiveCount();

private:
    static size_t NewSlot();
    static std::vector<std::unique_ptr<Service>>& States();
    static Service& Adopt(size_t slot, std::unique_ptr<Service> state);
};

} // namespace engine
