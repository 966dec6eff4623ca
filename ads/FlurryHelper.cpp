/*
 * Publishes the component through Context in Awake and asserts that both keys are set. Start and
 * each resume run onStartSession, which calls NativeInterface::IsTablet and keeps no result; a
 * pause does nothing.
 */
#include "ads/FlurryHelper.h"

#include "framework/Context.h"
#include "framework/Debugger.h"
#include "framework/NativeInterface.h"
#include "framework/Profile.h"

namespace Vantrel {

void FlurryHelper::Awake()
{
    Context::SetFlurry(this);
    Profile::ADID();
    Diagnostics::Debugger::Assert(!API_KEY.empty(), "FlurryHelper: API_KEY is not set");
    Diagnostics::Debugger::Assert(!API_KEY_tablet.empty(), "FlurryHelper: API_KEY_tablet is not set");
    NativeInterface::IsTablet();
}

void FlurryHelper::Start() { onStartSession(); }

void FlurryHelper::OnApplicationPause(bool paused)
{
    if (!paused)
        onStartSession();
}

void FlurryHelper::onStartSession() { NativeInterface::IsTablet(); }

} // namespace Vantrel
