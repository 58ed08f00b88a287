#pragma once
// Delayed calls: a routine that waits game seconds (held at time scale 0) and then calls its
// callback with the arguments captured when it was built. Start it on a component:
//   owner->StartRoutine(ComponentExtentsion::DelayMethod(owner, 0.5f, [] { ... }));
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ComponentExtentsion {
public:
    static engine::Routine DelayMethod(engine::Component* owner, float waitTime, std::function<void()> action) {
        co_await engine::WaitForSeconds{waitTime};
        if (action) action();
    }
    template <class T>
    static engine::Routine DelayMethod(engine::Component* owner, float waitTime, std::function<void(T)> action, T t) {
        co_await engine::WaitForSeconds{waitTime};
        if (action) action(t);
    }
    template <class T1, class T2>
    static engine::Routine DelayMethod(engine::Component* owner, float waitTime, std::function<void(T1, T2)> action, T1 t1,
                                       T2 t2) {
        co_await engine::WaitForSeconds{waitTime};
        if (action) action(t1, t2);
    }
    template <class T1, class T2, class T3>
    static engine::Routine DelayMethod(engine::Component* owner, float waitTime, std::function<void(T1, T2, T3)> action,
                                       T1 t1, T2 t2, T3 t3) {
        co_await engine::WaitForSeconds{waitTime};
        if (action) action(t1, t2, t3);
    }
};
