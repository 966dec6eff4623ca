/*
 * Install and Apply share two static members, so either may run first; a new receiver replaces the
 * old one.
 */
#include "puzzle/AnalyticsPrefixHook.h"

#include <utility>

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
    }
}

} // namespace puzzle
