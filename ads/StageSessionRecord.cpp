/*
 * Times one open stage and one session, and turns the results into text values. A pause stores the
 * open stage's seconds under the crash key and EndStage deletes them, so a record still present at
 * the next StartStage is reported there as a crash and removed. Stage events go to the report
 * function passed in, while the session's values are returned.
 */
#include "ads/StageSessionRecord.h"

#include <charconv>
#include <utility>

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "framework/Debugger.h"
#include "framework/Profile.h"

namespace Vantrel {
namespace {

constexpr const char* kNoStars = "-1";
constexpr const char* kCrashState = "-1";

double GameTime() { return engine::Time::time(); }

// Subtracts in double and narrows only the difference, so short spans stay exact late in a long
// run.
float SecondsSince(double start) { return static_cast<float>(GameTime() - start); }

} // namespace

StageSessionRecord::StageSessionRecord(std::string crashRecordKey)
    : crashRecordKey_(std::move(crashRecordKey))
{
}

std::string StageSessionRecord::FloatText(float value)
{
    char text[32] = {};
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the returned end sets the length.
    return std::string(text, result.ptr);
}

void StageSessionRecord::StartStage(const std::string& stage, const Report& report)
{
    if (engine::Preferences::HasKey(crashRecordKey_)) {
        const float paused = engine::Preferences::GetFloat(crashRecordKey_, 0.0f);
        // Has to come before SetLastStageName below, while the profile still names the interrupted
        // stage.
        report(STAGE_EVENT, { kCrashState, FloatText(paused), Profile::LastStageName(), kNoStars });
        engine::Preferences::DeleteKey(crashRecordKey_);
    }
    Diagnostics::Debugger::Assert(!stageOpen_, "stageEvent can only one at a time! : " + stageName_ + ", " + stage);
    stageOpen_ = true;
    stageName_ = stage;
    Profile::SetLastStageName(stage);
    startTime_ = GameTime();
}

void StageSessionRecord::EndStage(bool state, int starCount, const Report& report)
{
    if (!stageOpen_)
        return;
    stageOpen_ = false;
    // A stage that was not cleared reports -1 stars whatever was passed: false with 2 stars gives
    // "0" and "-1".
    report(STAGE_EVENT, { state ? "1" : "0", FloatText(SecondsSince(startTime_)), stageName_,
                          std::to_string(state ? starCount : -1) });
    stageName_.clear();
    engine::Preferences::DeleteKey(crashRecordKey_);
}

void StageSessionRecord::StartSession() { sessionStartTime_ = GameTime(); }

float StageSessionRecord::ElapseTime() const { return SecondsSince(sessionStartTime_); }

StageSessionRecord::Values StageSessionRecord::PauseAndEndSession()
{
    // The stage stays open, so a later EndStage still reports it and drops this record.
    if (stageOpen_)
        engine::Preferences::SetFloat(crashRecordKey_, SecondsSince(startTime_));
    const float elapsed = ElapseTime();
    const float daily = Profile::DailySessionTime();
    Profile::SetAccumSessionTime(Profile::AccumSessionTime());
    const Values values = { FloatText(elapsed), FloatText(daily), FloatText(Profile::UsedMemory()), FloatText(Profile::FPS()) };
    Profile::SetAccumSessionCount(Profile::AccumSessionCount() + 1);
    Profile::SetDailySessionCount(Profile::DailySessionCount() + 1);
    engine::Preferences::Save();
    return values;
}

} // namespace Vantrel
