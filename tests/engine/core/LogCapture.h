// Test helper: records every engine log line while it lives (and keeps stderr quiet).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

// Log lines may come from several threads, so each access to the list takes the mutex. The
// subscription holds a pointer to this object, which is why it can't be copied.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
        std::string stack;
    };

    LogCapture() {
        Log::SetEcho(false);
        id_ = Log::Subscribe([this](LogLevel level, const std::string& text, const std::string& stack) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, text, stack});
        });
    }
    ~LogCapture() {
        // Unsubscribing waits for a call still running on another thread, so no callback can touch
        // the list or the mutex once the members are destroyed.
        Log::Unsubscribe(id_);
        Log::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Returns a copy, so a test can walk it while other threads go on logging.
    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    int Count(LogLevel level) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const Line& l : lines_) n += l.level == level ? 1 : 0;
        return n;
    }
    bool Contains(LogLevel level, const std::string& part) const {
        std::lock_guard lock(mutex_);
        // Matches any part of the text, case included, but only at the given level.
        for (const Line& l : lines_) {
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_ = 0;
};

}  // namespace engine::testing
