// Installing a set of hooks: several installers fill different hooks of one set at start-up,
// so each hook they leave empty keeps whatever an earlier installer put there.
#pragma once

#include <utility>

namespace engine {

// Moves `offered` over `installed` only when it is set.
template <class Hook>
void ReplaceWhenSet(Hook& installed, Hook& offered)
{
    if (offered) {
        installed = std::move(offered);
    }
}

} // namespace engine
