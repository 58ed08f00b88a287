#pragma once
// Multicast callbacks, called in the order they were added. Add returns the Subscription that
// owns the handler's place; a handler that lives as long as the event itself (the no-op first
// entry, a component listening to its own event) is added with AddPermanent. Invoke works on a
// snapshot, so a handler may add or remove handlers while it runs.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Subscriptions belong to one event: a copy starts with the same handlers, all permanent,
    // and an assigned event drops its own (their subscriptions go quiet).
    Event(const Event& other) : _list(std::make_shared<List>(*other._list)) {}
    Event& operator=(const Event& other) {
        if (this != &other) _list = std::make_shared<List>(*other._list);
        return *this;
    }

    /// The handler stays until the returned subscription is destroyed or reset.
    Subscription Add(Handler handler) { return Subscription(_list, Insert(std::move(handler))); }
    /// The handler stays as long as the event.
    void AddPermanent(Handler handler) { Insert(std::move(handler)); }

    void Invoke(Args... args) const {
        const auto snapshot = _list->entries;
        for (const auto& e : snapshot) e.fn(args...);
    }
    void Clear() { _list->entries.clear(); }
    size_t Count() const { return _list->entries.size(); }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    struct List final : SubscriptionList {
        std::vector<Entry> entries;
        int nextId = 1;
        void Remove(int id) override {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->id == id) {
                    entries.erase(it);
                    return;
                }
            }
        }
    };
    int Insert(Handler handler) {
        const int id = _list->nextId++;
        _list->entries.push_back({id, std::move(handler)});
        return id;
    }

    std::shared_ptr<List> _list = std::make_shared<List>();
};

} // namespace engine
