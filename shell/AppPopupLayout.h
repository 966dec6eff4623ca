// The look of the app-level popups' templates: a panel in the middle of the popup's view, a
// text on it, toggles, and buttons whose click sends a method name to the popup's root (where the
// handler answers it). Sizes are in world units of a popup camera that shows the 640 × 960
// design at 100 pixels a unit.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {
class TextRenderer;
}

namespace Vantrel {

class ToggleButton;

class AppPopupLayout {
public:
    static constexpr float kPixelsPerUnit = 100.0f;
    static constexpr engine::Vec2 kPanelSize{5.6f, 4.2f};
    // The panel of the full-height popups (lists, the check-in, the cards).
    static constexpr engine::Vec2 kTallPanelSize{6.2f, 9.2f};
    static constexpr engine::Vec2 kButtonSize{2.2f, 0.8f};
    static constexpr float kButtonRow = -1.3f;
    static constexpr float kTextSize = 0.4f;

    static void AddPanel(engine::SceneObject& root, engine::Vec2 size = kPanelSize);
    // A text at local position `at` of the root; font sizes are given in design pixels.
    static engine::TextRenderer* AddText(engine::SceneObject& root, const std::string& name, const std::string& text,
                                         engine::Vec2 at, float fontPixels);
    // A text at the local position `at` of the parent (depth included), in the given colour.
    static engine::TextRenderer* AddLabel(engine::SceneObject& parent, const std::string& name, const std::string& text,
                                          engine::Vec3 at, float fontPixels,
                                          engine::Color colour = engine::Color::White());
    // A sprite at `at`, scaled evenly.
    static engine::SceneObject* AddSprite(engine::SceneObject& parent, const std::string& name,
                                          const std::string& sprite, engine::Vec3 at, float scale = 1.0f);
    // A nine-sliced sprite of `size` centred at `at`, tinted.
    static engine::SceneObject* AddSliced(engine::SceneObject& parent, const std::string& name,
                                          const std::string& sprite, engine::Vec3 at, engine::Vec2 size,
                                          engine::Color colour = engine::Color::White());
    // A button at `at` whose click sends `method` to the root; its label shrinks to fit inside.
    static engine::SceneObject* AddButton(engine::SceneObject& root, const std::string& name, const std::string& label,
                                          engine::Vec2 at, const std::string& method,
                                          const std::string& sprite = "button_green");
    // Gives a button of AddButton a new size: its picture, its collider and the box its label
    // shrinks into.
    static void ResizeButton(engine::SceneObject& button, engine::Vec2 size);
    // Marks a button of AddButton as one that plays a rewarded video: a camera badge on its
    // left rim.
    static engine::SceneObject* AddVideoMark(engine::SceneObject& button);
    // A toggle button at `at` whose tap flips it and sends `method` with the toggle to the root.
    static ToggleButton* AddToggle(engine::SceneObject& root, const std::string& name, const std::string& caption,
                                   engine::Vec2 at, const std::string& method);
    // Buttons sit in front of the panel, the panel in front of nothing; the curtain is nearer.
    static constexpr float kPanelZ = 0.5f;
    static constexpr float kButtonZ = 0.2f;
};

}  // namespace Vantrel
