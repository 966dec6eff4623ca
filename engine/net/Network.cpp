/*
 * Answers whether the network counts as reachable: a forced state held in one process-wide atomic
 * wins, and only without one is the setting read.
 */
#include "engine/net/Network.h"

#include <atomic>

#include "engine/storage/Settings.h"

namespace engine {
namespace {

enum class Forced { No, Online, Offline };

std::atomic<Forced>& ForcedState()
{
    static std::atomic<Forced> state{Forced::No};
    return state;
}

}  // namespace

bool Network::IsReachable()
{
    switch (ForcedState().load()) {
    case Forced::Online:
        return true;
    case Forced::Offline:
        return false;
    case Forced::No:
        break;
    }
    // Read anew on each unforced call, so nothing is cached here.
    return !Settings::GetBool(kOfflineSetting, false);
}

void Network::ForceReachable(std::optional<bool> reachable)
{
    ForcedState() = !reachable ? Forced::No : (*reachable ? Forced::Online : Forced::Offline);
}

}  // namespace engine
