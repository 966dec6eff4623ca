// Turns the first touch into static press, hold, drag and release events and the back key into
// an escape event, at most one per timeEscapeInterval of game time. Nothing happens while the
// game's time scale is 0. A scene that wants these events carries one; the game's own input
// goes through the pieces' colliders and the scene manager's back-key handling instead.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantrel {

// A static event with handlers added and removed by the token Add returns.
template <class... Args>
class InputEvent {
public:
    using Handler = std::function<void(Args...)>;
    int Add(Handler handler)
    {
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void Remove(int token)
    {
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    void Invoke(Args... args) const
    {
        const auto handlers = handlers_;  // a handler may change the list
        for (const auto& [token, handler] : handlers) handler(args...);
    }
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
};

class InputManager : public engine::Component {
public:
    static constexpr const char* kFullTypeName = "VTCommon.InputManager";

    static InputEvent<engine::Vec3> onMouseDown;
    static InputEvent<engine::Vec3> onMouseUp;
    static InputEvent<engine::Vec3> onMousePress;
    static InputEvent<engine::Vec3> onMouseDrag;
    static InputEvent<> onEscape;
    static float timeEscapeInterval;

    bool buttonDown = false;
    engine::Vec3 mousePosition;
    double timeEscape = 0.0;

    void Update() override;
    // The next back key within timeEscapeInterval from now is ignored.
    void ResetAndroidEscapeKeyState();

    // Forgets every handler and restores the interval. For tests.
    static void ResetEvents();

private:
    void UpdateTouch();
    void UpdateEscape();
};

} // namespace Vantrel
