// InputField: a one-line text field of the UI kit. A click on its object (its collider) gives
// it the keyboard: the window's text input is typed at the end of its text, backspace takes
// the last character off, and return, a click elsewhere or the field being hidden ends the
// editing. Typed text is UTF-8; line breaks, other control characters and malformed bytes are
// refused, so are characters the field's own check turns down and any beyond its character
// limit. The text shows on the field's text renderer (a caret while editing, the placeholder
// while empty). Headless runs and drivers type through Type and Backspace directly.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/IPointerHandler.h"
#include "engine/render/TextRenderer.h"

namespace engine {

class InputField : public Component, public IPointerHandler {
public:
    using TextHandler = std::function<void(const std::string&)>;
    static constexpr int kKeyBackspace = 8;
    static constexpr int kKeyReturn = 13;
    static constexpr int kKeyKeypadEnter = 0x40000058;

    Handle<TextRenderer> textComponent;
    std::string placeholder;
    // In characters (code points); 0 sets no limit.
    int characterLimit = 0;
    // Further characters to refuse; none set takes every printable character.
    std::function<bool(char32_t)> characterValidation;
    TextHandler onValueChanged;
    // The editing ended (with the text as it stands).
    TextHandler onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text; what typing would refuse is left out.
    void SetText(std::string_view text);
    // Appends what passes the checks, character by character; returns whether all of it did.
    bool Type(std::string_view utf8);
    void Backspace();

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;

    // The field that has the keyboard; none when no field does.
    static InputField* focused();
    // Window text and keys go to the focused field; a press elsewhere ends its editing.
    static void TypeIntoFocused(std::string_view utf8);
    static void KeyIntoFocused(int keyCode);
    static void PressedOn(const SceneObject* object);
    static void Reset();

private:
    bool Accepts(char32_t c) const;
    // Appends what passes the checks without telling anyone.
    bool Append(std::string_view utf8);
    int Length() const;
    void Refresh();
    void Changed();

    std::string text_;
};

}  // namespace engine
