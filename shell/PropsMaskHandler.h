// The mask behind the booster pages: it only notes in the engine log that a page closed.
#pragma once

#include "engine/core/Component.h"

namespace Vantrel {

class PropsMaskHandler : public engine::Component {
public:
    static constexpr const char* TAG = "PropsMaskHandler";

    void OnClosePage();
};

}  // namespace Vantrel
