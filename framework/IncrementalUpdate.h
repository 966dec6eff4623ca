// A staged roll-out test: a feature id becomes active on a day fixed per installation, at
// once for a player who installed today and otherwise within `days` days, the delay taken
// from the advertiser id. Each feature's start day is kept under its id in the store.
#pragma once

#include <string>

namespace Vantrel {

class IncrementalUpdate {
public:
    static bool IsActive(const std::string& id, int days);
    static int GetSeedIdx(int index);
};

} // namespace Vantrel
