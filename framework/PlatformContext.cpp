/*
 * Tracks when the app was installed and last played, and turns the system's pause and resume into
 * OnGamePause messages sent from its own scene object. Awake restores both times from Preferences
 * and starts the endless routines that sample the frame rate and, if the profile asks for it, log
 * the pointer. A recover point set before a pause marks it as a planned detour: game pause, resume
 * ad and control-centre poll are then left out once.
 */
#include "framework/PlatformContext.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/routine/Routines.h"
#include "engine/storage/Preferences.h"
#include "framework/Context.h"
#include "framework/ControlCenter.h"
#include "framework/Debugger.h"
#include "framework/Profile.h"

#include <charconv>
#include <cmath>

namespace Vantrel {
namespace {

using Diagnostics::Debugger;
using engine::Preferences;

// "lastPlayed" and "installed" hold UTC in one fixed form; an unreadable text counts as absent.
std::optional<DateText::Instant> ReadStoredUtc(const char* key)
{
    const std::optional<std::string> text = Preferences::FindStringKeepingOther(key);
    if (!text)
        return std::nullopt;
    const auto when = DateText::ParseUtc(*text, DateForm::DateTime);
    if (!when)
        Preferences::KeepUnreadable(key, *text, "not a date-time");
    return when;
}

std::string PlainNumber(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The desktop has one pointer: its phase is read from this frame's pointer state.
std::string TouchPhase()
{
    // A press and a release in the same frame read as Began, since the press is tested first.
    if (engine::Input::pointerPressedThisFrame())
        return "Began";
    if (engine::Input::pointerReleasedThisFrame())
        return "Ended";
    const engine::Vec2 delta = engine::Input::pointerDelta();
    return delta.x != 0.0f || delta.y != 0.0f ? "Moved" : "Stationary";
}

} // namespace

void PlatformContext::Awake()
{
    Context::SetVTPlatform(this);
    Profile::Start();
    const auto storedLastPlayed = ReadStoredUtc(LAST_PLAYED_KEY);
    // The key is written at pause and quit, so a first run that ended without either is followed
    // by another first run; an unreadable value counts the same.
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
    sceneObject()->BroadcastMessage("OnGamePause", paused);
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
            // A video ad shown before this resume takes the place of the interstitial; the flag is
            // then cleared, so it holds back only one.
            if (!adManager->VideoAdShown())
                adManager->ShowInterstitial("resume", true, nullptr);
        }
        if (IAdManager* adManager = Context::AdManager())
            adManager->SetVideoAdShown(false);
        SendGamePause(false);
        ControlCenter::GetControlCenterInfo();
    }
    // Cleared on every resume, so the next pause is an ordinary one unless a new point is set.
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
        // Divides by the measured time, as the wait may run past FPS_SAMPLE_SECONDS: 119 frames in
        // 2.02 seconds give 58.9, recorded as 59. The test keeps out a division by zero.
        if (elapsed > 0.0)
            Profile::UpdateFPSHistory(
                static_cast<float>(std::round(static_cast<double>(engine::Time::frameCount() - startFrame) / elapsed)));
    }
}

engine::Routine PlatformContext::coEchoInput()
{
    for (;;) {
        if (engine::Input::touchCount() > 0) {
            const engine::Vec2 at = engine::Input::pointerPosition();
            Debugger::Log("EI] " + TouchPhase() + " (" + PlainNumber(at.x) + "," + PlainNumber(at.y) + ")");
        }
        // Without this wait the endless loop would never hand control back to the engine.
        co_await engine::NextFrame{};
    }
}

} // namespace Vantrel
