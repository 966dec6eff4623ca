// The engine log: Info, Warning and Error lines written to stderr and handed to every
// subscriber (level, text, and for errors the call stack as text where one can be had).
// Safe from any thread; subscribers run on the logging thread, outside the log's lock.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Subscriber = std::function<void(LogLevel, const std::string& text, const std::string& stack)>;
    using TextSubscriber = std::function<void(LogLevel, const std::string& text)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for Unsubscribe.
    static int Subscribe(Subscriber subscriber);
    static int Subscribe(TextSubscriber subscriber);
    // Once it returns the subscriber is never called again: it waits for lines that other
    // threads are handing to it at that moment.
    static void Unsubscribe(int id);

    // Turns the stderr copy off and on (subscribers are always called).
    static void SetEcho(bool echo);

    // The current call stack, one frame a line (empty when unavailable).
    static std::string StackText();
};

}  // namespace engine
