#pragma once
// One handler's place in an Event, held by whoever added it. Destroying (or resetting) the
// subscription removes the handler from the very event it was added to; if that event is gone
// first, the subscription just goes quiet. Move-only, so a handler has exactly one owner:
// keep it as a member and the handler ends with the component, with no ids or flags to track.
#include <memory>

namespace engine {

/// What an Event exposes to its subscriptions: the removal of one entry.
class SubscriptionList {
public:
    virtual ~SubscriptionList() = default;
    virtual void Remove(int id) = 0;
};

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<SubscriptionList> list, int id) : _list(std::move(list)), _id(id) {}
    Subscription(Subscription&& other) noexcept : _list(std::move(other._list)), _id(other._id) { other._id = 0; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _list = std::move(other._list);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Removes the handler now (if its event still exists); afterwards the subscription is empty.
    void Reset() {
        if (auto list = _list.lock()) list->Remove(_id);
        _list.reset();
        _id = 0;
    }
    /// True while the handler is in a live event.
    bool Active() const { return _id != 0 && !_list.expired(); }

private:
    std::weak_ptr<SubscriptionList> _list;
    int _id = 0;
};

} // namespace engine
