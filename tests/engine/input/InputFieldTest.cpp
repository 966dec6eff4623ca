// The one-line text field: what typing keeps and refuses, backspace over any character, the
// listeners, and who has the keyboard (a click on the field takes it, a press elsewhere or
// hiding the field ends the editing).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputField.h"
#include "engine/input/PointerDispatcher.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::testing {
namespace {

class InputFieldTest : public InputFixture {
protected:
    InputFieldTest() {
        camera = MakeCamera("cam", 5, 0);
        field = MakeField("field", {0, 1, 0});
        other = MakeBox("elsewhere", {0, -2, 0}, {2, 1});
    }
    // A field hidden by the world's reset ends its editing: while the lists it reports to live.
    ~InputFieldTest() override { World::Reset(); }

    // Builds a clickable field from a box collider, the field itself and a child text for display.
    // All fields made here report into the same two lists, so a test with two fields must clear
    // them at the right moment.
    InputField* MakeField(const std::string& name, Vec3 at) {
        BoxCollider* box = MakeBox(name, at, {4, 1});
        auto* made = box->sceneObject()->AddComponent<InputField>();
        made->textComponent = World::Create("text", box->sceneObject())->AddComponent<TextRenderer>(std::string());
        made->onValueChanged = [this](const std::string& text) { changes.push_back(text); };
        made->onEndEdit = [this](const std::string& text) { ends.push_back(text); };
        return made;
    }

    void TapOn(Vec3 world) {
        ScriptedInput::Tap(ScreenOf(*camera, world));
        // Enough frames for the press, the release and one more after them.
        runtime.StepFrames(3);
    }

    Camera* camera = nullptr;
    InputField* field = nullptr;
    BoxCollider* other = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingKeepsWhatPassesTheChecks) {
    // Returns true for characters to keep, so this check drops the digits.
    const auto noDigits = [](char32_t c) { return c < U'0' || c > U'9'; };
    struct Case {
        const char* what;
        std::string before;
        std::string typed;
        // Counted in characters, not bytes; 0 means no limit.
        int limit;
        std::function<bool(char32_t)> check;
        std::string after;
        // What Type returns: false as soon as anything typed was refused or cut off.
        bool allTaken;
    };
    // With "abc" and a limit of 5 there is room for two more, so "defgh" leaves "abcde". "Zoë 玉"
    // fills a limit of 5 although it takes 8 bytes in UTF-8. Some literals are split in two
    // because a hex escape would otherwise swallow a following b or c as another digit.
    const Case cases[] = {
        {"plain text", "", "Ann Lee", 0, nullptr, "Ann Lee", true},
        {"appended at the end", "Ann", "ie", 0, nullptr, "Annie", true},
        {"accented and wide characters count as one each", "", "Zoë 玉", 5, nullptr, "Zoë 玉", true},
        {"the limit cuts what does not fit", "abc", "defgh", 5, nullptr, "abcde", false},
        {"a full field takes nothing", "abcde", "f", 5, nullptr, "abcde", false},
        {"line breaks and tabs are refused", "", "a\nb\tc\r", 0, nullptr, "abc", false},
        {"delete and C1 controls are refused", "", "a\x7F" "b\xC2\x85", 0, nullptr, "ab", false},
        {"malformed UTF-8 is dropped byte by byte", "", "a\xC3(b\xFF" "c\xE2\x82", 0, nullptr, "a(bc", false},
        {"overlong and surrogate forms are refused", "", "\xC0\xAFx\xED\xA0\x80y", 0, nullptr, "xy", false},
        {"the field's own check", "", "r2d2 c3po", 0, noDigits, "rd cpo", false},
    };
    for (const Case& c : cases) {
        // The limit and the check are set before the starting text, as SetText obeys them too and
        // would otherwise apply those of the previous row.
        field->characterLimit = c.limit;
        field->characterValidation = c.check;
        field->SetText(c.before);
        // Drops the change reported by SetText, so what is counted below comes from Type alone.
        changes.clear();
        EXPECT_EQ(field->Type(c.typed), c.allTaken) << c.what;
        EXPECT_EQ(field->text(), c.after) << c.what;
        // One report for the whole typed string, not one per character, and none when the text
        // stays the same.
        EXPECT_EQ(changes.size(), c.after == c.before ? 0u : 1u) << c.what;
    }
}

TEST_F(InputFieldTest, SetTextHoldsTheSameChecksAsTyping) {
    field->characterLimit = 4;
    field->SetText("line\nbreak");
    EXPECT_EQ(field->text(), "line");
    field->SetText("");
    EXPECT_EQ(field->text(), "");
    // Emptying the field is a change like any other and is reported as well.
    EXPECT_EQ(changes, (std::vector<std::string>{"line", ""}));
    EXPECT_TRUE(ends.empty()) << "only the end of editing tells onEndEdit";
}

TEST_F(InputFieldTest, BackspaceTakesOffOneWholeCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "ab"}, {"Zoë", "Zo"}, {"a玉", "a"}, {"😀", ""}, {"", ""},
    };
    for (const auto& [before, after] : cases) {
        field->SetText(before);
        // Removing a single byte would leave half a character behind: "玉" is three bytes and the
        // emoji four. On empty text nothing happens.
        field->Backspace();
        EXPECT_EQ(field->text(), after) << before;
    }
}

TEST_F(InputFieldTest, AClickTakesTheKeyboardAndAPressElsewhereEndsTheEditing) {
    InputField::TypeIntoFocused("lost");
    EXPECT_EQ(field->text(), "") << "no field has the keyboard yet";
    TapOn({0, 1, 0});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(field->textComponent->text(), "|") << "the caret while editing";
    InputField::TypeIntoFocused("Kim");
    InputField::KeyIntoFocused(InputField::kKeyBackspace);
    InputField::TypeIntoFocused("t");
    // "Kim" loses its m and gains a t. The caret belongs to the displayed text, not to the field's
    // own, as the end of editing shows with a plain "Kit".
    EXPECT_EQ(field->textComponent->text(), "Kit|");
    TapOn({0, -2, 0});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(InputField::focused(), nullptr);
    EXPECT_EQ(ends, (std::vector<std::string>{"Kit"}));
    EXPECT_EQ(field->textComponent->text(), "Kit");
}

TEST_F(InputFieldTest, ReturnASecondFieldOrHidingTheFieldEndsTheEditing) {
    InputField* second = MakeField("second", {0, 3, 0});
    const std::pair<const char*, std::function<void()>> enders[] = {
        {"return", [] { InputField::KeyIntoFocused(InputField::kKeyReturn); }},
        {"another field", [&] { second->ActivateInputField(); }},
        {"hidden", [&] { field->sceneObject()->SetActive(false); }},
        {"a driver's click elsewhere", [&] { PointerDispatcher::SimulateClick(other->sceneObject()); }},
    };
    for (const auto& [what, end] : enders) {
        // Needed after the row that hides the object, so that the last row starts from an active
        // field again.
        field->sceneObject()->SetActive(true);
        field->ActivateInputField();
        // Must come after the activation: the second field still has the keyboard from its own
        // row, and taking it away reports an end of editing into this same list.
        ends.clear();
        end();
        EXPECT_FALSE(field->isFocused()) << what;
        EXPECT_EQ(ends.size(), 1u) << what;
    }
}

TEST_F(InputFieldTest, AnEmptyFieldShowsItsPlaceholderUntilEdited) {
    field->placeholder = "Your name";
    field->sceneObject()->SetActive(false);
    // Switched off and on after the placeholder is set, so the check reads what the field shows
    // when it is enabled.
    field->sceneObject()->SetActive(true);
    EXPECT_EQ(field->textComponent->text(), "Your name");
    field->ActivateInputField();
    EXPECT_EQ(field->textComponent->text(), "|");
}

}  // namespace
}  // namespace engine::testing
