// The stage and session bookkeeping that every analytics channel keeps under its own crash
// record key: one open stage (a game) with its start in game time, a crash record stored when
// the app pauses mid-stage and reported by the next stage start, and the session, whose end
// advances the profile's session counts and times. The channel decides what its events become.
// Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Vantrel {

class StageSessionRecord {
public:
    using Values = std::vector<std::string>;
    using Report = std::function<void(const std::string& eventName, const Values& values)>;

    static constexpr const char* STAGE_EVENT = "clearinfo";

    explicit StageSessionRecord(std::string crashRecordKey);

    // Reports a stored crash record first; a stage already open is replaced without an event.
    void StartStage(const std::string& stage, const Report& report);
    // Nothing when no stage is open.
    void EndStage(bool state, int starCount, const Report& report);
    void StartSession();
    // Stores the crash record of an open stage, then ends the session: the values
    // [elapsed, today's total, used memory, frame rate], the profile advanced and saved.
    Values PauseAndEndSession();

    bool StageOpen() const { return stageOpen_; }
    const std::string& StageName() const { return stageName_; }
    double StartTime() const { return startTime_; }
    // Game seconds since the session began.
    float ElapseTime() const;

    // A float in its shortest round-trip text ("40", "40.5").
    static std::string FloatText(float value);

private:
    std::string crashRecordKey_;
    std::string stageName_;
    bool stageOpen_ = false;
    double startTime_ = 0.0;
    double sessionStartTime_ = 0.0;
};

} // namespace Vantrel
