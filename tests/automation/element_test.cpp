/*
 * Drives the automation server's element requests against a small scene and compares each reply's
 * status and value with exact expectations. The fixture's constructor builds the scene, and its
 * helpers turn an object into the id the server gives it and wrap an id into a request. Most tests
 * are tables of cases run in a loop, where "0" marks a request that worked and "13" one that
 * failed with a message. Ids move between requests: a find returns one, and the later read, write
 * or attribute request sends it back. The two plain tests at the start and end check string
 * functions and need no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/ElementId.h"
#include "automation/PageSourceWriter.h"
#include "automation/Sticky.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/EventTrigger.h"
#include "engine/input/InputField.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "tests/automation/AutomationFixture.h"

namespace automationtest {
namespace {

using Json = nlohmann::json;
using Orvane::ElementId;

constexpr const char* kGuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
// A sticky object is known by this text instead of its instance number; a component is added after
// a colon, as in this id followed by ":Text".
const std::string kStickyId = std::string("Orvane-UNSAFE-") + kGuid;

// An id or selector is an object part, a colon and a component part. These functions only split
// text, so nothing has to exist in the scene.
TEST(ElementIdParts, SplitIdsAndSelectors)
{
    struct Case {
        std::string id;
        std::string objectPart;
        std::string componentPart;
        bool sticky;
    };
    // Without a colon the component falls back to Transform, so "42" means the transform of object
    // 42. A trailing index is dropped: "Button[2]" gives "Button". The split is at the first
    // colon, so "a:b:[1]" gives "a" and "b:". When one side of the colon is empty, the other side
    // serves as both parts, as "x:" and ":Text" show.
    const Case cases[] = {
        {kStickyId + ":Button[2]", kStickyId, "Button", true},
        {kStickyId + ":Button", kStickyId, "Button", true},
        {"42", "42", "Transform", false},
        {"x:", "x", "x", false},
        {"/Canvas/Button/Label:Text", "/Canvas/Button/Label", "Text", false},
        {"a:b:[1]", "a", "b:", false},
        {":Text", "Text", "Text", false},
        {"", "", "Transform", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ElementId::ObjectPart(c.id), c.objectPart);
        EXPECT_EQ(ElementId::ComponentPart(c.id), c.componentPart);
        EXPECT_EQ(ElementId::IsSticky(c.id), c.sticky);
    }
}

// Anchors and pivot all sit on the top-left corner, so the offset runs from the parent's top-left
// corner to this rectangle's own. Y points up, so moving down takes a negative value. Because both
// anchors coincide, the size delta is the full size.
engine::RectTransform* TopLeftRect(engine::SceneObject* object, engine::Vec2 offset, engine::Vec2 size)
{
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetAnchoredPosition(offset);
    rect->SetSizeDelta(size);
    return rect;
}

// Canvas > Button (image, event trigger) > Label (text); Canvas > Hidden (inactive image);
// Board (tagged) twice; Sticky Thing with a fixed GUID and a text.
class ElementTest : public AutomationFixture {
protected:
    // Creation order is part of the expectations. The roots are Canvas, Board, Board and Sticky
    // Thing, which is why the page source gives Sticky Thing index 3, and the search for every
    // "Board" lists the tagged one first.
    ElementTest()
    {
        canvas = engine::World::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        button = engine::World::Create("Button", canvas);
        TopLeftRect(button, {0, 0}, {100, 50});
        button->AddComponent<engine::UIImage>();
        button->AddComponent<engine::EventTrigger>();
        label = engine::World::Create("Label", button);
        // The fractions are there to tell truncation from rounding: 10.75 must be reported as 10,
        // where rounding would give 11.
        TopLeftRect(label, {10.75f, -20.25f}, {30, 10});
        labelText = label->AddComponent<engine::UIText>("Play");
        hidden = engine::World::Create("Hidden", canvas);
        hidden->AddComponent<engine::UIImage>();
        // An inactive object separates the lookups: an xpath does not find it and the page source
        // leaves it out, but a multiple search by class name still returns it.
        hidden->SetActive(false);
        board = engine::World::Create("Board");
        // Just one of the two boards is tagged, so a search by tag and a search by name must give
        // different lists.
        board->SetTag("Player");
        secondBoard = engine::World::Create("Board");
        stuck = engine::World::Create("Sticky Thing");
        // The fixed GUID makes this object's id a constant that the tables can spell out, while
        // the other ids are instance numbers known only at run time.
        stuck->AddComponent<Orvane::Sticky>(kGuid);
        stuckText = stuck->AddComponent<engine::UIText>("stuck");
    }

    // Takes scene objects and components alike. A found Transform is reported under its scene
    // object's number, so IdOf(label) is the expected answer for "Label" and IdOf(labelText) the
    // one for "Label:Text".
    static std::string IdOf(const engine::Object* object) { return std::to_string(object->GetInstanceID()); }
    static Json Ref(const std::string& id) { return Json{{"ELEMENT", id}}; }
    // The parameters are taken by value, so adding the id changes a copy and leaves the caller's
    // case table as it was.
    Json Element(const std::string& action, const std::string& id, Json params = Json::object())
    {
        params["elementId"] = id;
        return Action(action, params);
    }
    // The reply as sent, where the order of members matters.
    std::string ElementText(const std::string& action, const std::string& id)
    {
        // A parsed Json object keeps its members sorted by name, so it would show depth, height,
        // width whatever order was sent. Only the raw text can prove the order.
        return SendText(Json{{"cmd", "action"}, {"action", action}, {"params", {{"elementId", id}}}}.dump());
    }

    // Plain pointers that the fixture never deletes. A test that destroys one of these objects
    // must work from ids collected beforehand, not through the pointer.
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* button = nullptr;
    engine::SceneObject* label = nullptr;
    engine::UIText* labelText = nullptr;
    engine::SceneObject* hidden = nullptr;
    engine::SceneObject* board = nullptr;
    engine::SceneObject* secondBoard = nullptr;
    engine::SceneObject* stuck = nullptr;
    engine::UIText* stuckText = nullptr;
};

// Runs each strategy with single and multiple searches. A single search without a match fails with
// a message that says why, while a multiple search without a match succeeds with an empty array.
TEST_F(ElementTest, FindsByEveryStrategyOrSaysWhyNot)
{
    struct Case {
        std::string strategy;
        std::string selector;
        bool multiple;
        std::string status;
        Json value;
    };
    const Json buttonRef = Ref(IdOf(button));
    // The "id" strategy returns the transform of the owning object, so the text component's number
    // leads to the label's. "class name" does the same: "Text" yields the label, not its text
    // component. In the multiple search for "Image", Button counts four times (transform,
    // rectangle, image, trigger) and Hidden twice (transform, image), which makes six entries.
    const std::vector<Case> cases = {
        {"name", "Label:Text", false, "0", Ref(IdOf(labelText))},
        {"name", "Label", false, "0", Ref(IdOf(label))},
        {"name", "Label:Image", false, "13", "Could not find <Image> on <Label>"},
        {"name", "Nobody", false, "13", "No scene object named Nobody"},
        {"name", "", false, "13", "Could not find <Transform> on <>"},
        {"name", "Sticky Thing:Text", false, "0", Ref(kStickyId + ":Text")},
        {"id", IdOf(labelText), false, "0", Ref(IdOf(label))},
        {"id", kStickyId, false, "0", Ref(kStickyId + ":Transform")},
        {"id", "999999", false, "13", "no such element: 999999"},
        {"tag name", "Player", false, "0", Ref(IdOf(board))},
        {"tag name", "Nobody", false, "13", "No scene object tagged Nobody"},
        {"class name", "Text", false, "0", Ref(IdOf(label))},
        {"class name", "EmberEngine.UI.Image", false, "0", buttonRef},
        {"class name", "Text:Foo", false, "13", "Find strategy type class name cannot have component part: Text:Foo"},
        {"class name", "NoSuchType", false, "13", "Could not find type NoSuchType"},
        {"xpath", "/Canvas/Button/Label:Text", false, "0", Ref(IdOf(labelText))},
        {"xpath", "Button/Label", false, "0", Ref(IdOf(label))},
        {"xpath", "/Canvas/Hidden", false, "13", "No active scene object at /Canvas/Hidden"},
        {"sideways", "Label", false, "13", "Find strategy type unsupported: sideways"},
        {"name", "Board", true, "0", Json::array({Ref(IdOf(board)), Ref(IdOf(secondBoard))})},
        {"tag name", "Player", true, "0", Json::array({Ref(IdOf(board))})},
        {"name", "Nobody", true, "0", Json::array()},
        // The button's transform once for each of its components, the transform included.
        {"class name", "Image", true, "0",
         Json::array({buttonRef, buttonRef, buttonRef, buttonRef, Ref(IdOf(hidden)), Ref(IdOf(hidden))})},
        {"name", "Board:Text", true, "13",
         "FindElement - Multiple strategy does not currently support component selection"},
        {"id", IdOf(board), true, "13", "FindElement - You cannot find multiple of the same id"},
        {"xpath", "/Board", true, "13", "FindElement - Do not currently support xpath"},
        {"sideways", "Board", true, "13", "Find strategy type unsupported: sideways"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strategy + " | " + c.selector + (c.multiple ? " | multiple" : ""));
        const Json reply =
            Action("FindElement",
                   {{"strategy", c.strategy}, {"selector", c.selector}, {"context", ""}, {"multiple", c.multiple}});
        EXPECT_EQ(reply["status"], c.status);
        EXPECT_EQ(reply["value"], c.value);
    }
}

// Three kinds of id must reach a text: a component's number, a sticky id with a component name,
// and the number of a component on a sticky object. The last still works although a find answers
// with the sticky form.
TEST_F(ElementTest, ElementIdsLeadBackToTheirElements)
{
    struct Case {
        std::string id;
        std::string text;
    };
    const Case cases[] = {
        {FindId("name", "Label:Text"), "Play"},
        {kStickyId + ":Text", "stuck"},
        {IdOf(stuckText), "stuck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Json reply = Element("GetElementText", c.id);
        EXPECT_EQ(reply["status"], "0");
        EXPECT_EQ(reply["value"], c.text);
    }
}

TEST_F(ElementTest, IdsThatNameNothingAliveFailWithoutTouchingIt)
{
    // The ids have to be collected first, since a find could no longer return them once the
    // objects are gone. The label is never destroyed directly; it goes with its parent, the
    // button.
    const std::string labelId = FindId("name", "Label:Text");
    const std::string boardId = FindId("name", "Board");
    engine::World::Destroy(button);
    engine::World::Destroy(board);
    runtime.StepFrames(1);
    struct Case {
        std::string id;
        std::string value;
    };
    // The wording tells the causes apart. "banana" is not an id at all, whereas "-3" reads as a
    // number that no object has. On the live sticky object, NoSuchType is reported as an unknown
    // type, but Image is a known type that the object lacks, so no reason is added.
    const Case cases[] = {
        {labelId, "no such element: " + labelId},
        {boardId, "no such element: " + boardId},
        {"banana", "no such element: banana (not an element id)"},
        {"-3", "no such element: -3"},
        {"Orvane-nobody:Text", "no such element: Orvane-nobody:Text"},
        {kStickyId + ":NoSuchType", "no such element: " + kStickyId + ":NoSuchType (unknown type NoSuchType)"},
        {kStickyId + ":Image", "no such element: " + kStickyId + ":Image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (const char* action : {"GetElementText", "ClickElement", "GetElementAttribute"}) {
            // The attribute is sent with each action so that GetElementAttribute has all its
            // parameters and can fail only because of the element.
            const Json reply = Element(action, c.id, {{"attribute", "name"}});
            EXPECT_EQ(reply["status"], "13") << action;
            EXPECT_EQ(reply["value"], c.value) << action;
        }
    }
    const Json missing = Action("GetElementText");
    EXPECT_EQ(missing["value"], "Parameter \"elementId\" is missing");
}

TEST_F(ElementTest, AttributesLocationAndSize)
{
    const std::string textId = FindId("name", "Label:Text");
    // Disabling the component alone separates two attributes: "enabled" follows the component and
    // turns false, while "displayed" stays true because the object is still active. The hidden
    // object at the end shows the reverse.
    labelText->SetEnabled(false);
    struct Case {
        std::string attribute;
        std::string status;
        std::string value;
    };
    // "name" gives the component's short type name here, not the scene object's name "Label".
    const Case cases[] = {
        {"name", "0", "Text"},      {"className", "0", "EmberEngine.UI.Text"},
        {"displayed", "0", "true"}, {"enabled", "0", "false"},
        {"selected", "0", "false"}, {"colour", "13", "Unsupported element request"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        const Json reply = Element("GetElementAttribute", textId, {{"attribute", c.attribute}});
        EXPECT_EQ(reply["status"], c.status);
        EXPECT_EQ(reply["value"], c.value);
    }
    // The label's rectangle starts at (10.75, 20.25) from the screen's top-left corner: truncated.
    EXPECT_EQ(ElementText("GetElementLocation", textId), R"({"status":"0","value":{"x":"10","y":"20","z":"0"}})");
    EXPECT_EQ(ElementText("GetElementSize", textId),
              R"({"status":"0","value":{"width":"30","height":"10","depth":"0"}})");
    const std::string buttonId = FindId("name", "Button");
    EXPECT_EQ(ElementText("GetElementLocation", buttonId), R"({"status":"0","value":{"x":"0","y":"0","z":"0"}})");
    EXPECT_EQ(ElementText("GetElementSize", buttonId),
              R"({"status":"0","value":{"width":"100","height":"50","depth":"0"}})");
    const std::string hiddenId = IdOf(hidden);
    EXPECT_EQ(Element("GetElementAttribute", hiddenId, {{"attribute", "displayed"}})["value"], "false");
    EXPECT_EQ(Element("GetElementAttribute", hiddenId, {{"attribute", "enabled"}})["value"], "true");
}

// The rows run in order on one label that starts as "Play", so each expected text builds on the
// row before.
TEST_F(ElementTest, TextsAreSetAppendedAndCleared)
{
    const std::string id = FindId("name", "Label:Text");
    struct Case {
        std::string action;
        Json params;
        std::string after;
    };
    // Leaving out "replace" means append: "abc" plus "d" gives "abcd". The string "True" is
    // accepted as well as a real boolean.
    const Case cases[] = {
        {"SetElementText", {{"text", "ab"}, {"replace", true}}, "ab"},
        {"SetElementText", {{"text", "c"}, {"replace", false}, {"unicodeKeyboard", true}}, "abc"},
        {"SetElementText", {{"text", "d"}}, "abcd"},
        {"ClearElementText", Json::object(), ""},
        {"SetElementText", {{"text", "x"}, {"replace", "True"}}, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.dump());
        EXPECT_EQ(Element(c.action, id, c.params)["status"], "0");
        EXPECT_EQ(labelText->text(), c.after);
    }
    // The number 3 is neither a boolean nor such a string, so the request is refused and the
    // message names the parameter.
    const Json bad = Element("SetElementText", id, {{"text", "y"}, {"replace", 3}});
    EXPECT_EQ(bad["status"], "13");
    EXPECT_EQ(bad["value"], "Parameter \"replace\" must be true or false");
    // The board is found through its transform, and the message identifies it by its scene path,
    // "/Board".
    const Json noText = Element("GetElementText", FindId("name", "Board"));
    EXPECT_EQ(noText["status"], "13");
    EXPECT_EQ(noText["value"], "The element /Board has no Text component");
}

TEST_F(ElementTest, AnInputFieldsTextIsWrittenAsIfTyped)
{
    engine::SceneObject* object = engine::World::Create("NameField");
    auto* field = object->AddComponent<engine::InputField>();
    field->characterLimit = 5;
    std::vector<std::string> changes;
    // The callback holds a reference to the local vector, so the field's text must not change
    // after this test body ends.
    field->onValueChanged = [&](const std::string& text) { changes.push_back(text); };
    const std::string id = FindId("name", "NameField");
    struct Case {
        Json params;
        std::string after;
    };
    // The line break is dropped, so "ab\ncd" becomes "abcd". Appending "efg" would make seven
    // characters, and the limit of 5 cuts that to "abcde".
    const Case cases[] = {
        {{{"text", "ab\ncd"}, {"replace", true}}, "abcd"},
        {{{"text", "efg"}}, "abcde"},
        {{{"text", "x"}, {"replace", true}}, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.dump());
        EXPECT_EQ(Element("SetElementText", id, c.params)["status"], "0");
        EXPECT_EQ(field->text(), c.after);
        EXPECT_EQ(Element("GetElementText", id, Json::object())["value"], c.after);
    }
    // One notification for each request, carrying the finished text, rather than one for each
    // character.
    EXPECT_EQ(changes, (std::vector<std::string>{"abcd", "abcde", "x"}));
}

// Only active objects with a UI component are written, so Hidden, both boards, World and Empty are
// missing. Panel therefore stands directly under the root although its xpath still names World.
TEST_F(ElementTest, PageSourceDescribesTheUiObjects)
{
    engine::SceneObject* world = engine::World::Create("World");
    engine::World::Create("Empty", world);
    engine::SceneObject* panel = engine::World::Create("Panel <1> & \"2\"", world);
    panel->AddComponent<engine::Canvas>();
    // The index is the position among all siblings, written or not: Empty holds 0 under World, so
    // Panel gets 1. The second pair in the bounds is width and height, not the far corner: the
    // label reads [10,20][30,10]. Attribute values escape "<", "&" and quotes but leave ">" as it
    // is.
    const std::string expected =
        "<hierarchy>"
        "<Canvas class=\"EmberEngine.SceneNode\" package=\"EmberEngine.SceneNode\" isOrvane=\"true\" name=\"Canvas\" "
        "xpath=\"/Canvas\" index=\"0\" resource-id=\"\" enabled=\"true\" displayed=\"true\" bounds=\"[0,960][0,0]\" "
        "clickable=\"false\" checkable=\"false\">"
        "<Button class=\"EmberEngine.SceneNode\" package=\"EmberEngine.SceneNode\" isOrvane=\"true\" name=\"Button\" "
        "xpath=\"/Canvas/Button\" index=\"0\" resource-id=\"\" enabled=\"true\" displayed=\"true\" "
        "bounds=\"[0,0][100,50]\" clickable=\"false\" checkable=\"false\">"
        "<Label class=\"EmberEngine.SceneNode\" package=\"EmberEngine.SceneNode\" isOrvane=\"true\" name=\"Label\" "
        "xpath=\"/Canvas/Button/Label\" index=\"0\" resource-id=\"\" enabled=\"true\" displayed=\"true\" "
        "bounds=\"[10,20][30,10]\" clickable=\"false\" checkable=\"false\"/>"
        "</Button></Canvas>"
        "<Sticky.Thing class=\"EmberEngine.SceneNode\" package=\"EmberEngine.SceneNode\" isOrvane=\"true\" "
        "name=\"Sticky Thing\" xpath=\"/Sticky Thing\" index=\"3\" resource-id=\""
        + kStickyId
        + "\" enabled=\"true\" "
          "displayed=\"true\" bounds=\"[0,960][0,0]\" clickable=\"false\" checkable=\"false\"/>"
          "<Panel..1.....2. class=\"EmberEngine.SceneNode\" package=\"EmberEngine.SceneNode\" isOrvane=\"true\" "
          "name=\"Panel &lt;1> &amp; &quot;2&quot;\" xpath=\"/World/Panel &lt;1> &amp; &quot;2&quot;\" "
          "index=\"1\" resource-id=\"\" enabled=\"true\" displayed=\"true\" bounds=\"[0,960][0,0]\" "
          "clickable=\"false\" checkable=\"false\"/>"
          "</hierarchy>";
    const Json reply = Action("PageSource");
    EXPECT_EQ(reply["status"], "0");
    EXPECT_EQ(reply["value"], expected);
}

// Letters, digits, "_", "-" and "." are kept and any other byte becomes a dot, so the two-byte é
// gives two dots. A result that is empty or begins with neither a letter nor an underscore gets an
// underscore in front: "<b>" turns into ".b." and then "_.b.". The colon is replaced too, since
// XML would read it as a namespace prefix.
TEST(PageSourceNames, AreMadeSafeForXml)
{
    struct Case {
        std::string name;
        std::string element;
    };
    const Case cases[] = {
        {"Button (1)", "Button..1."},
        {"a\tb\nc", "a.b.c"},
        {"1st", "_1st"},
        {"", "_"},
        {"x:y", "x.y"},
        {"<b>", "_.b."},
        {"\xc3\xa9t\xc3\xa9", "_..t.."},
        {"_ok-1.2", "_ok-1.2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Orvane::PageSourceWriter::ElementName(c.name), c.element) << c.name;
}

}  // namespace
}  // namespace automationtest
