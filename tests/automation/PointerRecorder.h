// Test helper: a pointer handler that records every event it receives with its position
// ("Down(3,4)", "Drag(5,6)", "Up(3,4)", "Click(3,4)"), and the press position of clicks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/IPointerHandler.h"

namespace automationtest {

class PointerRecorder : public engine::Component, public engine::IPointerHandler {
public:
    std::vector<std::string> events;
    std::vector<std::string> pressPositions;

    void OnPointerDown(const engine::PointerEventData& data) override { Record("Down", data); }
    void OnPointerDrag(const engine::PointerEventData& data) override { Record("Drag", data); }
    void OnPointerUp(const engine::PointerEventData& data) override { Record("Up", data); }
    void OnPointerClick(const engine::PointerEventData& data) override { Record("Click", data); }

private:
    static std::string At(engine::Vec2 p)
    {
        auto number = [](float v) { return std::to_string(static_cast<int>(v)); };
        return "(" + number(p.x) + "," + number(p.y) + ")";
    }
    void Record(const std::string& kind, const engine::PointerEventData& data)
    {
        events.push_back(kind + At(data.position));
        pressPositions.push_back(At(data.pressPosition));
    }
};

}  // namespace automationtest
