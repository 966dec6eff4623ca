// Collects the engine log lines written while it lives, so a test can check what was
// reported (and that no secret ever was).
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

class LogCapture {
public:
    LogCapture() {
        id_ = Log::Subscribe(Log::TextSubscriber([this](LogLevel level, const std::string& text) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, text});
        }));
    }
    ~LogCapture() { Log::Unsubscribe(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(LogLevel level) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                              [level](const Line& line) { return line.level == level; }));
    }
    bool Mentions(std::string_view text) const {
        std::lock_guard lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [text](const Line& line) { return line.text.find(text) != std::string::npos; });
    }
    std::string All() const {
        std::lock_guard lock(mutex_);
        std::string all;
        for (const Line& line : lines_) {
            all += line.text + "\n";
        }
        return all;
    }

private:
    struct Line {
        LogLevel level;
        std::string text;
    };
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_ = 0;
};

}  // namespace engine::test
