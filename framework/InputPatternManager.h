// Recognises patterns drawn over a 3 x 3 grid of screen zones from InputManager's press, drag
// and release events, and calls the action registered for the pattern when the stroke is
// released inside a zone. Zones are numbered 1 to 9 from the bottom-left, row by row; a point
// belongs to a zone only near its centre (closer than (w + h) / 10 for a view of half-size
// w x h), and the pattern is the text of the zone digits visited ("123"). A scene that wants
// patterns carries one; patterns are registered statically.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace Vantrel {

class InputPatternManager : public engine::Component {
public:
    static constexpr const char* kFullTypeName = "VTCommon.InputPatternManager";
    static constexpr int kNoZone = -1;
    using Action = std::function<void()>;

    engine::Handle<engine::Camera> viewCamera;
    int patternIndex = kNoZone;
    std::string pattern;

    // The first registration of a pattern wins.
    static void RegisterPattern(const std::string& pattern, Action callback);
    // Removes the pattern when it is registered with this very action (a plain function by its
    // address, another callable by its type).
    static void UnRegisterPattern(const std::string& pattern, const Action& callback);
    static void ClearPatterns();

    // The zone (1..9) of a screen position, or kNoZone.
    int ZoneOf(engine::Vec3 screen) const;

    void Start() override;
    void OnDestroy() override;

private:
    void OnDown(engine::Vec3 screen);
    void OnDrag(engine::Vec3 screen);
    void OnUp(engine::Vec3 screen);

    int downToken_ = 0;
    int dragToken_ = 0;
    int upToken_ = 0;
};

} // namespace Vantrel
