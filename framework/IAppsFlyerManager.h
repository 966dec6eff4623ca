// What the consent setter needs of the attribution manager registered in Context: switch
// tracking off or on. The ads subsystem's attribution component implements it.
#pragma once

namespace Vantrel {

class IAppsFlyerManager {
public:
    virtual ~IAppsFlyerManager() = default;

    virtual void TrackingONOFF(bool turnOff) = 0;
};

} // namespace Vantrel
