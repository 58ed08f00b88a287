#pragma once
// Multicast callbacks, called in the order they were added. Removal is by the id Add returns.
// Invoke works on a snapshot, so a handler may add or remove handlers while it runs.
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        const int id = _nextId++;
        _entries.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(int id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->id == id) {
                _entries.erase(it);
                return;
            }
        }
    }
    void Invoke(Args... args) const {
        const auto snapshot = _entries;
        for (const auto& e : snapshot) e.fn(args...);
    }
    void Clear() { _entries.clear(); }
    size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    std::vector<Entry> _entries;
    int _nextId = 1;
};

} // namespace engine
