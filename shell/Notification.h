// A static event of the shell: handlers subscribe (getting an id back), unsubscribe by that id,
// and Raise calls every handler subscribed at that moment, in subscription order. A handler
// unsubscribed while a raise runs is not called afterwards. Main thread.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Vantrel {

template <class... Args>
class Notification {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        const int id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }

    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }

    void Raise(Args... args) const {
        std::vector<int> ids;
        ids.reserve(handlers_.size());
        for (const auto& entry : handlers_) ids.push_back(entry.first);
        for (const int id : ids) {
            if (const Handler* handler = Find(id)) (*handler)(args...);
        }
    }

    std::size_t size() const { return handlers_.size(); }

private:
    const Handler* Find(int id) const {
        for (const auto& entry : handlers_) {
            if (entry.first == id) return &entry.second;
        }
        return nullptr;
    }

    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace Vantrel
