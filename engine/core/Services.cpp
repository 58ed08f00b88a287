#include "engine/core/Services.h"

#include <algorithm>

namespace engine {
namespace {
// The owner itself: one table for the process, indexed by each state type's slot, and the order
// in which the states were made.
struct Table {
    std::vector<std::unique_ptr<Service>> states;
    std::vector<size_t> order;
    size_t slots = 0;
};
Table& TheTable() {
    static Table table;
    return table;
}
} // namespace

size_t Services::NewSlot() { return TheTable().slots++; }

std::vector<std::unique_ptr<Service>>& Services::States() { return TheTable().states; }

Service& Services::Adopt(size_t slot, std::unique_ptr<Service> state) {
    Table& t = TheTable();
    if (t.states.size() <= slot) t.states.resize(slot + 1);
    t.states[slot] = std::move(state);
    t.order.push_back(slot);
    return *t.states[slot];
}

void Services::Reset() {
    Table& t = TheTable();
    // A state's destructor may still ask for another (a store flushing writes to the log, say):
    // each is taken out of the table only when its turn comes, so those still live answer.
    while (!t.order.empty()) {
        const size_t slot = t.order.back();
        t.order.pop_back();
        std::unique_ptr<Service> state = std::move(t.states[slot]);
        state.reset();
    }
}

void Services::ApplicationPause(bool paused) {
    Table& t = TheTable();
    const std::vector<size_t> order = t.order;
    for (size_t slot : order) {
        if (slot < t.states.size() && t.states[slot]) t.states[slot]->OnApplicationPause(paused);
    }
}

size_t Services::LiveCount() {
    const Table& t = TheTable();
    return static_cast<size_t>(std::count_if(t.states.begin(), t.states.end(), [](const auto& s) { return s != nullptr; }));
}

} // namespace engine
