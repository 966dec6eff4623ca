/*
 * Answers whether the internet counts as reachable from an atomic override first and, when that is
 * unset, from the offline setting, which is asked for again on each such call.
 */
#include "engine/native/Reachability.h"

#include "engine/storage/Settings.h"

#include <atomic>

namespace engine {
namespace {

enum class Override { None, Online, Offline };

std::atomic<Override>& State()
{
    static std::atomic<Override> state{ Override::None };
    return state;
}

} // namespace

bool Reachability::IsInternetReachable()
{
    switch (State().load()) {
    case Override::Online:
        return true;
    case Override::Offline:
        return false;
    case Override::None:
        break;
    }
    return !Settings::GetBool(OFFLINE_SETTING, false);
}

void Reachability::SetReachable(std::optional<bool> reachable)
{
    // An empty optional gives None; a held false gives Offline, not the absence of an override.
    State() = !reachable ? Override::None : (*reachable ? Override::Online : Override::Offline);
}

} // namespace engine
