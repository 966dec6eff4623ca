// AnalyticsPrefixHook carries the event-name prefix that the level-data set gives the analytics
// event logs ("." + postfix). The analytics subsystem sits above the puzzle, so it installs its
// receiver here at start-up; until then the latest prefix is kept, and an installed receiver is
// handed it at once.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace puzzle {

class AnalyticsPrefixHook {
public:
    using Receiver = std::function<void(const std::string& prefix)>;

    static void Install(Receiver receiver);
    static void Apply(const std::string& prefix);

private:
    static inline Receiver receiver_;
    static inline std::optional<std::string> lastPrefix_;
};

} // namespace puzzle
