// The attribution SDK's callback component, on a scene object of its own kept across scene
// loads: it receives the install's attribution data (JSON text) and sets the manager's
// campaign name from it ("organic" for an organic install, else its "campaign"). The data
// names the device and its ad campaign, so only the names of its fields reach the log.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Vantrel {

class AttributionDataReceiver : public engine::Component {
public:
    static constexpr const char* kObjectName = "AttributionCallbacks";
    // Attribution data longer than this is not read.
    static constexpr std::size_t kMaxDataLength = 64 * 1024;

    void onConversionDataSuccess(const std::string& data);
};

} // namespace Vantrel
