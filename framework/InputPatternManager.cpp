/*
 * Turns a stroke into a string of zone digits and looks it up in a static map shared by all
 * instances. Start subscribes to InputManager's events; OnDown begins the string, OnDrag extends
 * it and OnUp runs the matching action. patternIndex holds the last zone entered and doubles as
 * the stroke's on/off switch.
 */
#include "framework/InputPatternManager.h"

#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "framework/Debugger.h"
#include "framework/InputManager.h"

namespace Vantrel {
namespace {

constexpr float kThird = 1.0f / 3.0f;
constexpr float kZoneReachDivisor = 10.0f;
constexpr int kZoneOfCentre = 5;

struct Registered {
    InputPatternManager::Action action;
};

std::map<std::string, Registered>& Map()
{
    static std::map<std::string, Registered> map;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&InputPatternManager::ClearPatterns);
    return map;
}

using PlainAction = void (*)();

// Actions cannot be compared; a plain function is the same by its address, any other callable
// by its type.
bool SameAction(const InputPatternManager::Action& a, const InputPatternManager::Action& b)
{
    // Past this test both types are equal, so the two pointers are either both set or both null.
    // Null means a callable that is no plain function, where the equal type already decides.
    if (a.target_type() != b.target_type()) return false;
    const PlainAction* pa = a.target<PlainAction>();
    const PlainAction* pb = b.target<PlainAction>();
    return !pa || !pb || *pa == *pb;
}

// Splits the range -half..half into thirds: with half 3, -2 gives -1, 0.5 gives 0 and 2 gives 1.
// Values beyond the edges fall into the outer cells.
int Cell(float v, float half)
{
    if (v < -half * kThird) return -1;
    if (v < half * kThird) return 0;
    return 1;
}

} // namespace

void InputPatternManager::RegisterPattern(const std::string& pattern, Action callback)
{
    Diagnostics::Debugger::Assert(!pattern.empty());
    Diagnostics::Debugger::Assert(static_cast<bool>(callback));
    if (pattern.empty() || !callback) return;
    Map().emplace(pattern, Registered{std::move(callback)});
}

void InputPatternManager::UnRegisterPattern(const std::string& pattern, const Action& callback)
{
    Diagnostics::Debugger::Assert(!pattern.empty());
    Diagnostics::Debugger::Assert(static_cast<bool>(callback));
    const auto found = Map().find(pattern);
    if (found == Map().end() || !callback) return;
    if (SameAction(callback, found->second.action)) Map().erase(found);
}

void InputPatternManager::ClearPatterns() { Map().clear(); }

void InputPatternManager::Start()
{
    if (!viewCamera) viewCamera = engine::Camera::main();
    downToken_ = InputManager::onMouseDown.Add([this](engine::Vec3 p) { OnDown(p); });
    dragToken_ = InputManager::onMouseDrag.Add([this](engine::Vec3 p) { OnDrag(p); });
    upToken_ = InputManager::onMouseUp.Add([this](engine::Vec3 p) { OnUp(p); });
}

void InputPatternManager::OnDestroy()
{
    // The handlers capture this and sit in static lists, so they have to go before the component
    // does. Tokens start at 1, so a component that never started removes nothing with its zeros.
    InputManager::onMouseDown.Remove(downToken_);
    InputManager::onMouseDrag.Remove(dragToken_);
    InputManager::onMouseUp.Remove(upToken_);
}

int InputPatternManager::ZoneOf(engine::Vec3 screen) const
{
    const engine::Camera* camera = viewCamera.get();
    if (!camera) return kNoZone;
    const engine::Vec3 point = camera->ScreenToWorldPoint(screen) - camera->transform().position();
    const float h = camera->orthographicSize();
    const float w = h * camera->aspect();
    const int c = Cell(point.x, w);
    const int r = Cell(point.y, h);
    // With h 5 and w 3, the point (2, 3) lies in cell c 1, r 1, whose centre is (2, 3.33). The
    // distance 0.33 is below the reach (3 + 5) / 10 = 0.8, so the zone is 1 + 3 + 5 = 9.
    const engine::Vec2 centre{2.0f * w * static_cast<float>(c) * kThird, 2.0f * h * static_cast<float>(r) * kThird};
    if (engine::Vec2::Distance(point.xy(), centre) >= (w + h) / kZoneReachDivisor) return kNoZone;
    return c + 3 * r + kZoneOfCentre;
}

void InputPatternManager::OnDown(engine::Vec3 screen)
{
    // A press outside the zones leaves kNoZone here, which makes OnDrag and OnUp ignore the rest
    // of the stroke.
    patternIndex = ZoneOf(screen);
    if (patternIndex != kNoZone) pattern = std::to_string(patternIndex);
}

void InputPatternManager::OnDrag(engine::Vec3 screen)
{
    if (patternIndex == kNoZone) return;
    const int zone = ZoneOf(screen);
    // Gaps keep the last zone and lingering adds nothing: 1, gap, 2, 2, 1 gives "121".
    if (zone == kNoZone || zone == patternIndex) return;
    pattern += std::to_string(zone);
    patternIndex = zone;
}

void InputPatternManager::OnUp(engine::Vec3 screen)
{
    if (patternIndex == kNoZone || ZoneOf(screen) == kNoZone) return;
    const auto found = Map().find(pattern);
    if (found != Map().end()) found->second.action();
}

} // namespace Vantrel
