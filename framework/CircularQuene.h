// A list bounded to MaxCount entries that drops its oldest entry when a new one overflows
// it. The scene manager keeps the names of the scenes it left in one, newest last, and
// pops the newest to go back.
#pragma once

#include <cstddef>
#include <deque>
#include <stdexcept>

namespace Vantrel {

template <class T>
class CircularQuene {
public:
    explicit CircularQuene(std::size_t maxCount) : maxCount_(maxCount) {}

    std::size_t MaxCount() const { return maxCount_; }
    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

    void Add(T variable)
    {
        items_.push_back(std::move(variable));
        if (items_.size() > maxCount_) {
            items_.pop_front();
        }
    }

    // Removes and returns the newest entry; popping an empty list is a caller's error.
    T Pop()
    {
        if (items_.empty()) {
            throw std::out_of_range("CircularQuene::Pop on an empty list");
        }
        T newest = std::move(items_.back());
        items_.pop_back();
        return newest;
    }

    void Clear() { items_.clear(); }

    // Oldest first.
    const T& operator[](std::size_t index) const { return items_.at(index); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::size_t maxCount_;
    std::deque<T> items_;
};

} // namespace Vantrel
