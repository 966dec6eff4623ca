/*
 * Edits a UTF-8 string at its end and decides which field receives the keyboard. Typed and
 * assigned text both run through Append, which decodes one code point at a time and keeps those
 * that Accepts allows; a real change then refreshes the shown text and calls onValueChanged. A
 * single file-wide focus handle links the static entry points, called with window input and
 * presses, to the field being edited. Activating, deactivating and disabling fields all go through
 * that handle, so at most one field is focused.
 */
#include "engine/input/InputField.h"

#include <optional>

#include "engine/core/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

constexpr const char* kCaret = "|";
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1Control = 0x9F;
constexpr char32_t kLineSeparator = 0x2028;
constexpr char32_t kParagraphSeparator = 0x2029;
const Color kPlaceholderColour{1, 1, 1, 0.5f};

Handle<InputField> focus;

// One code point read from the front of text, which loses its bytes; none for a malformed or
// overlong sequence, a surrogate or a value past U+10FFFF (one byte is dropped then).
std::optional<char32_t> NextCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // The leading bits give the number of bytes that follow: 0x41 has none, 0xC3 one, 0xE2 two,
    // 0xF0 three. A stray continuation byte such as 0x82 matches nothing and yields -1.
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || text.size() < static_cast<std::size_t>(extra) + 1) {
        text.remove_prefix(1);
        return std::nullopt;
    }
    // The shift strips the length bits from the lead byte: for E2 82 AC the mask is 0x0F, leaving
    // 2, and the two later bytes bring it to 0x20AC.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            text.remove_prefix(1);
            return std::nullopt;
        }
        c = (c << 6) | (next & 0x3F);
    }
    text.remove_prefix(static_cast<std::size_t>(extra) + 1);
    // Smallest value that needs each length; C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

bool IsControl(char32_t c) {
    return c < kFirstPrintable || (c >= kDelete && c <= kLastC1Control) || c == kLineSeparator ||
           c == kParagraphSeparator;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void ShowKeyboard(bool shown) { Window::SetTextInput(shown); }

[[maybe_unused]] const bool kResets = ProcessState::Register(&InputField::Reset);

}  // namespace

bool InputField::Accepts(char32_t c) const {
    if (IsControl(c)) return false;
    // Checked before each character is added, so a long paste fills the field up to the limit and
    // loses the rest.
    if (characterLimit > 0 && Length() >= characterLimit) return false;
    return !characterValidation || characterValidation(c);
}

int InputField::Length() const {
    int length = 0;
    for (char c : text_) length += IsContinuationByte(c) ? 0 : 1;
    return length;
}

bool InputField::Append(std::string_view utf8) {
    bool all = true;
    while (!utf8.empty()) {
        const std::string_view rest = utf8;
        const std::optional<char32_t> c = NextCodePoint(utf8);
        if (!c || !Accepts(*c)) {
            all = false;
            continue;
        }
        // Copies the original bytes just consumed: the difference between the two lengths is the
        // size of this character.
        text_.append(rest.substr(0, rest.size() - utf8.size()));
    }
    return all;
}

bool InputField::Type(std::string_view utf8) {
    const std::size_t before = text_.size();
    const bool all = Append(utf8);
    // Append only ever adds, so an equal size means nothing was accepted and no callback is due.
    if (text_.size() != before) Changed();
    return all;
}

void InputField::SetText(std::string_view text) {
    const std::string before = std::move(text_);
    text_.clear();
    Append(text);
    // Compared after filtering, so setting text that reduces to the present content stays silent.
    if (text_ != before) Changed();
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuationByte(text_[end])) --end;
    // Cuts from the character's lead byte, so a three-byte character goes in one step and no
    // partial sequence remains.
    text_.erase(end);
    Changed();
}

void InputField::Changed() {
    Refresh();
    if (onValueChanged) onValueChanged(text_);
}

void InputField::Refresh() {
    TextRenderer* shown = textComponent.get();
    if (!shown) return;
    if (text_.empty() && !isFocused()) {
        shown->SetText(placeholder);
        shown->SetColor(kPlaceholderColour);
        return;
    }
    shown->SetText(isFocused() ? text_ + kCaret : text_);
    shown->SetColor(Color::White());
}

bool InputField::isFocused() const { return focus.get() == this; }

void InputField::ActivateInputField() {
    if (isFocused()) return;
    // The other field finishes first; in the opposite order its deactivation would find itself
    // unfocused and return without calling onEndEdit.
    if (InputField* other = focus.get()) other->DeactivateInputField();
    focus = this;
    ShowKeyboard(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Focus is cleared before Refresh, so the caret disappears, and before onEndEdit, so the
    // callback already finds the field unfocused.
    focus.reset();
    ShowKeyboard(false);
    Refresh();
    if (onEndEdit) onEndEdit(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnEnable() { Refresh(); }

void InputField::OnDisable() { DeactivateInputField(); }

InputField* InputField::focused() { return focus.get(); }

void InputField::TypeIntoFocused(std::string_view utf8) {
    if (InputField* field = focus.get()) field->Type(utf8);
}

void InputField::KeyIntoFocused(int keyCode) {
    InputField* field = focus.get();
    if (!field) return;
    if (keyCode == kKeyBackspace) field->Backspace();
    if (keyCode == kKeyReturn || keyCode == kKeyKeypadEnter) field->DeactivateInputField();
}

void InputField::PressedOn(const SceneObject* object) {
    InputField* field = focus.get();
    // A press on the field's own object keeps the editing going; null, for empty space, ends it.
    if (field && field->sceneObject() != object) field->DeactivateInputField();
}

// Drops the focus without calling onEndEdit or hiding the keyboard.
void InputField::Reset() { focus.reset(); }

}  // namespace engine
