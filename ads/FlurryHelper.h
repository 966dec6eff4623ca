// The component of the third analytics service on the framework's template object: it
// registers itself in the service locator and asks the device whether it is a tablet when it
// wakes, starts and resumes; the service itself is never started, so nothing is sent.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Vantrel {

class FlurryHelper : public engine::Component {
public:
    // Settings of the template.
    std::string API_KEY = "flurry-phone";
    std::string API_KEY_tablet = "flurry-tablet";

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void onStartSession();
};

} // namespace Vantrel
