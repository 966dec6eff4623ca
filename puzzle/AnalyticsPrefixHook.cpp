#include "puzzle/AnalyticsPrefixHook.h"

#include <utility>

#include "engine/core/Log.h"

namespace puzzle {

void AnalyticsPrefixHook::Install(Receiver receiver)
{
    receiver_ = std::move(receiver);
    if (receiver_ && lastPrefix_) {
        receiver_(*lastPrefix_);
    }
}

void AnalyticsPrefixHook::Apply(const std::string& prefix)
{
    lastPrefix_ = prefix;
    if (receiver_) {
        receiver_(prefix);
    } else if (!warned_) {
        warned_ = true;
        engine::Log::Info("AnalyticsPrefixHook: no analytics installed yet; the event prefix is kept");
    }
}

} // namespace puzzle
