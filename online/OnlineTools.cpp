/*
 * Asks the network first; the configured address is read only when reachable.
 */
#include "online/OnlineTools.h"

#include "engine/net/Network.h"
#include "online/GameServerConfig.h"

namespace Vantrel {

bool OnlineTools::IsOnline() { return engine::Network::IsReachable() && !GameServerConfig::BaseAddress().empty(); }

} // namespace Vantrel
