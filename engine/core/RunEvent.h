#pragma once
// A class-wide event whose handlers belong to the run: it reads like a static Event
// (`Owner::Changed.Add(...)`), but its entries live in the run's Services, so a new run (or test)
// starts with only the entries the event's state puts there. `Get` returns the live Event.
#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class RunEvent {
public:
    using Getter = Event<Args...>& (*)();
    using Handler = typename Event<Args...>::Handler;

    constexpr explicit RunEvent(Getter get) : _get(get) {}

    Subscription Add(Handler handler) const { return _get().Add(std::move(handler)); }
    void AddPermanent(Handler handler) const { _get().AddPermanent(std::move(handler)); }
    void Invoke(Args... args) const { _get().Invoke(args...); }
    size_t Count() const { return _get().Count(); }

private:
    Getter _get;
};

} // namespace engine
