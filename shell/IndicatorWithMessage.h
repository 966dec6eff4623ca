// The full-screen busy indicator: a dark panel with one line of text drawn over everything
// (a screen-space canvas above every camera and the fade veil), shown together with the
// device's native activity indicator. The scene lock shows it with a message and the unlock
// hides it. One lives at a time; it is made on first use and dies with its engine scene.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class UIText;
}

namespace Vantrel {

class IndicatorWithMessage : public engine::Component {
public:
    static constexpr const char* kObjectName = "__IndicatorWithMessage__";
    static constexpr float kPanelAlpha = 0.8f;
    static constexpr float kMaxFontSize = 30.0f;

    // The text element shown; a template may bring its own, else Awake builds panel and text.
    engine::Handle<engine::UIText> message;

    static void Show(const std::string& text);
    static void Hide();
    // Makes the indicator when none lives.
    static void Initialize();
    // The live indicator, or null.
    static IndicatorWithMessage* instance();

    std::string Text() const;
    void SetText(const std::string& text);

    void Awake() override;

private:
    void BuildPanelAndText();
};

}  // namespace Vantrel
