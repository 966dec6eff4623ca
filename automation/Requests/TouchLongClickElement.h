// Presses the element's object at ("x", "y"), keeps it pressed for "duration" seconds of
// game time (a paused game holds the press) and then releases it there. The job stays at the
// head of the queue across frames and the driver's request stays open until the release.
// A duration that is not a finite number or is longer than the setting
// "automation.maxDurationSeconds" (60 s unless set) is refused before it is queued, since it
// would hold the queue.
#pragma once

#include <memory>

#include "automation/JobRequest.h"

namespace Orvane::Requests {

class TouchLongClickElement : public JobRequest {
public:
    // STAGE_1: not pressed yet; STAGE_2: pressed, waiting; STAGE_3: released.
    enum class EState { STAGE_1, STAGE_2, STAGE_3 };

    static constexpr const char* kMaxDurationSetting = "automation.maxDurationSeconds";
    static constexpr double kDefaultMaxDurationSeconds = 60.0;
    static constexpr const char* kBadDuration = "TouchLongClickElement: duration must be a number up to ";

    explicit TouchLongClickElement(const nlohmann::json* params);
    std::unique_ptr<JobResponse> Process() override;
    EState State() const { return state_; }

    float m_startTime = 0.0f;
    float m_endTime = 0.0f;

private:
    // Kept apart from the times: a press at game time 0 lasting 0 s ends at 0 as well.
    EState state_ = EState::STAGE_1;
    float duration_ = 0.0f;
};

}  // namespace Orvane::Requests
