#include "framework/PlatformContext.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routines.h"
#include "engine/storage/Preferences.h"
#include "framework/Context.h"
#include "framework/ControlCenter.h"
#include "framework/Debugger.h"
#include "framework/Profile.h"

#include <cmath>

namespace Vantrel {
namespace {

using Diagnostics::Debugger;
using engine::Preferences;

PlatformContext::TouchSource& Touches()
{
    static PlatformContext::TouchSource source;
    return source;
}

// "lastPlayed" and "installed" hold UTC in one fixed form; an unreadable text counts as absent.
std::optional<DateText::Instant> ReadStoredUtc(const char* key)
{
    if (!Preferences::HasKey(key))
        return std::nullopt;
    return DateText::ParseUtc(Preferences::GetString(key), DateForm::DateTime);
}

std::string PlainNumber(float value)
{
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

void PlatformContext::SetTouchSource(TouchSource source)
{
    Touches() = std::move(source);
}

void PlatformContext::Awake()
{
    Context::SetVTPlatform(this);
    Profile::Start();
    const auto storedLastPlayed = ReadStoredUtc(LAST_PLAYED_KEY);
    isFirstRun = !storedLastPlayed;
    lastPlayed = storedLastPlayed.value_or(DateText::Now());
    if (const auto storedInstalled = ReadStoredUtc(INSTALLED_KEY)) {
        installed = *storedInstalled;
    } else {
        installed = DateText::Now();
        Preferences::SetString(INSTALLED_KEY, DateText::FormatUtc(installed, DateForm::DateTime));
    }
    if (Profile::IsEchoInput())
        engine::Routines::Start(this, coEchoInput());
    engine::Routines::Start(this, coRecordFPS());
}

void PlatformContext::WriteLastPlayed()
{
    Preferences::SetString(LAST_PLAYED_KEY, DateText::FormatUtc(DateText::Now(), DateForm::DateTime));
}

void PlatformContext::SendGamePause(bool paused)
{
    gameObject()->BroadcastMessage("OnGamePause", paused);
}

void PlatformContext::OnApplicationPause(bool pause)
{
    Debugger::Log(std::string("OnApplicationPause: ") + (pause ? "True" : "False") + " recoverPoint: " + recoverPoint);
    if (pause) {
        WriteLastPlayed();
        if (recoverPoint.empty())
            SendGamePause(true);
        return;
    }
    if (recoverPoint.empty()) {
        if (IAdManager* adManager = Context::AdManager()) {
            if (!adManager->VideoAdShown())
                adManager->ShowInterstitial("resume", true, nullptr);
        }
        if (IAdManager* adManager = Context::AdManager())
            adManager->SetVideoAdShown(false);
        SendGamePause(false);
        ControlCenter::GetControlCenterInfo();
    }
    recoverPoint.clear();
}

void PlatformContext::OnApplicationQuit()
{
    Debugger::Log("OnApplicationQuit : recoverPoint:" + recoverPoint);
    WriteLastPlayed();
}

engine::Routine PlatformContext::coRecordFPS()
{
    for (;;) {
        const auto startFrame = engine::Time::frameCount();
        const double startTime = engine::Time::realtimeSinceStartup();
        co_await engine::WaitSeconds{ FPS_SAMPLE_SECONDS };
        const double elapsed = engine::Time::realtimeSinceStartup() - startTime;
        if (elapsed > 0.0)
            Profile::UpdateFPSHistory(
                static_cast<float>(std::round(static_cast<double>(engine::Time::frameCount() - startFrame) / elapsed)));
    }
}

engine::Routine PlatformContext::coEchoInput()
{
    for (;;) {
        if (const auto& source = Touches()) {
            if (const auto touch = source())
                Debugger::Log("EI] " + touch->phase + " (" + PlainNumber(touch->x) + "," + PlainNumber(touch->y) + ")");
        }
        co_await engine::NextFrame{};
    }
}

} // namespace Vantrel
