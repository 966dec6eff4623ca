// The third analytics service's agent for the device, as a static facade. The service is
// never started in this game, so every operation does nothing; nothing calls it.
#pragma once

#include "ads/FlurryAgentBase.h"

namespace Vantrel {

class FlurryAgentAndroid : public FlurryAgentBase {};

} // namespace Vantrel
