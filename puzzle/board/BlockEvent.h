// A static event of the piece and the hand (press, drag, release, rotation finished, rotate
// mode armed): listeners are added and removed by the token Add returns and are invoked in the
// order added. A listener may add or remove listeners while the event runs; the change applies
// from the next Invoke. Main thread only.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace puzzle {

template <class... Args>
class BlockEvent {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener)
    {
        listeners_.emplace_back(++lastToken_, std::move(listener));
        return lastToken_;
    }

    void Remove(int token)
    {
        std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
    }

    void Clear() { listeners_.clear(); }
    bool HasListeners() const { return !listeners_.empty(); }

    void Invoke(Args... args) const
    {
        const auto listeners = listeners_;
        for (const auto& entry : listeners) {
            entry.second(args...);
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastToken_ = 0;
};

} // namespace puzzle
