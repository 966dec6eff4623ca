/*
 * Runs one press as a state machine spread over frames. Construction checks and stores the
 * duration; the first Process sends the pointer-down and fixes the end time. Later calls return
 * null until game time reaches that end, then the pointer-up is sent and a reply is returned.
 */
#include "automation/Requests/TouchLongClickElement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "automation/PointerEvents.h"
#include "automation/RequestError.h"
#include "automation/Responses/StringResponse.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"

namespace Orvane::Requests {

TouchLongClickElement::TouchLongClickElement(const nlohmann::json* params) : JobRequest(params)
{
    const double limit = engine::Settings::GetDouble(kMaxDurationSetting, kDefaultMaxDurationSeconds);
    const float duration = Number("duration");
    // NaN compares false with any limit, so finiteness needs its own test.
    if (!std::isfinite(duration) || duration > limit)
        throw RequestError(kBadDuration + std::to_string(limit) + " seconds");
    // A negative press is as long as none, as it always was.
    duration_ = std::max(duration, 0.0f);
}

std::unique_ptr<JobResponse> TouchLongClickElement::Process()
{
    engine::SceneObject& target = *TargetElement().object();
    const engine::Vec2 position{Number("x"), Number("y")};
    const auto now = static_cast<float>(engine::Time::time());
    if (state_ == EState::STAGE_1) {
        m_startTime = now;
        m_endTime = m_startTime + duration_;
        state_ = EState::STAGE_2;
        PointerEvents::Send(target, PointerEvents::Kind::Down, position, true);
        return nullptr;
    }
    // Pressed at 12.0 for 1.5 s, calls before 13.5 return null; a duration of 0 releases on the
    // second call.
    if (now < m_endTime)
        return nullptr;
    m_startTime = 0.0f;
    m_endTime = 0.0f;
    state_ = EState::STAGE_3;
    PointerEvents::Send(target, PointerEvents::Kind::Up, position, true);
    return std::make_unique<Responses::StringResponse>();
}

}  // namespace Orvane::Requests
