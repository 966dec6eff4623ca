// The completion event of the task library: plain actions added and removed by the token
// that Add returns, invoked in the order added.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Vantrel::Tasks {

class Event {
public:
    using Action = std::function<void()>;

    int Add(Action action)
    {
        handlers_.emplace_back(++lastToken_, std::move(action));
        return lastToken_;
    }

    void Remove(int token)
    {
        std::erase_if(handlers_, [token](const auto& handler) { return handler.first == token; });
    }

    bool IsSet() const { return !handlers_.empty(); }

    void Invoke() const
    {
        const auto handlers = handlers_; // an action may change the list
        for (const auto& [token, action] : handlers) {
            action();
        }
    }

private:
    std::vector<std::pair<int, Action>> handlers_;
    int lastToken_ = 0;
};

} // namespace Vantrel::Tasks
