/*
 * Forwards the call unchanged, so callers need not name the Android bridge.
 */
#include "shell/NetworkBridge.h"

#include "shell/NetworkAndroidBridge.h"

namespace Vantrel {

void NetworkBridge::OpenNetwork() { NetworkAndroidBridge::OpenNetwork(); }

}  // namespace Vantrel
