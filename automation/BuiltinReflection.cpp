/*
 * Describes the engine's and the game's component types to the automation server, so that a driver
 * can read their properties and call some of their methods by name. RegisterTypes fills the table
 * of component types; RegisterStatics separately adds functions that need no element. Each entry
 * is a small function that is stored now and run later, and most answers pass through TextForm to
 * become text. An action with nothing to report answers an empty optional. The entry for Transform
 * is also kept in a pointer, which TransformType hands out.
 */
#include "automation/BuiltinReflection.h"

#include <string>

#include "automation/ComponentTypes.h"
#include "automation/RequestError.h"
#include "automation/Server.h"
#include "automation/StaticMethods.h"
#include "automation/Sticky.h"
#include "automation/TextForm.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputField.h"
#include "engine/input/UIButton.h"
#include "engine/input/UIToggle.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/EventTrigger.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/ClipAnimator.h"
#include "engine/render/KitCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RectMask.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UIGraphic.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "engine/render/Veil.h"
#include "engine/storage/Preferences.h"
#include "framework/NativeInterface.h"
#include "framework/Profile.h"
#include "shell/Scene.h"
#include "shell/ScrollView.h"
#include "shell/UScrollPage.h"
#include "shell/UScrollRect.h"
#include "shell/ZeltSpriteExpand.h"
#include "shell/ZeltSpriteProgress.h"
#include "shell/ZeltUIColorUpDown.h"
#include "shell/ZeltUIScrollPage.h"

namespace Orvane {

namespace {

// The scopes end in a dot because the short name is appended directly: "EmberEngine.UI." and
// "Image" give "EmberEngine.UI.Image".
constexpr const char* kPlatform = "EmberEngine.";
constexpr const char* kUiToolkit = "EmberEngine.UI.";
constexpr const char* kEventSystems = "EmberEngine.EventSystems.";

// Null until RegisterBases has run. It points at the entry that ComponentTypes::Add returned, so
// it counts on that entry staying in place while further types are added.
const ComponentType* transformType = nullptr;

// Gives the element's component as a T. The element must hold a component, and one of another
// class makes the cast throw std::bad_cast, so a reader may run only on elements of its own type.
// Classes derived from T pass as well, which lets an entry for a base class read them.
template <class T>
T& As(const ElementHandle& element)
{
    return dynamic_cast<T&>(*element.component());
}

// Goes through the object and not the component, so it also works for an element that holds no
// component.
engine::Transform& TransformOf(const ElementHandle& element) { return element.object()->transform(); }

// Gives the argument at a position counted from 0, and refuses the request when the list is too
// short or the entry is unset. The message counts from 1: a missing argument 0 of GetInt reads
// "GetInt: parameter p1 is missing". The result refers into args and must not outlive it.
const std::string& Argument(const StaticMethod::Arguments& args, std::size_t index, const std::string& method)
{
    if (index >= args.size() || !args[index])
        throw RequestError(method + ": parameter p" + std::to_string(index + 1) + " is missing");
    return *args[index];
}

// Wraps a function of one text as a static method; a missing argument is reported before the
// function is called.
StaticMethod Text1(std::string name, std::function<std::optional<std::string>(const std::string&)> call)
{
    // A copy is needed because the name is moved into the method's first field before the lambda
    // is made, and the lambda needs it for its error message.
    const std::string label = name;
    return {std::move(name),
            {StaticMethod::ParamKind::Text},
            [label, call = std::move(call)](const StaticMethod::Arguments& args) {
                return call(Argument(args, 0, label));
            }};
}

// For functions without parameters. Arguments that are passed all the same are ignored.
StaticMethod Text0(std::string name, std::function<std::optional<std::string>()> call)
{
    return {std::move(name), {}, [call = std::move(call)](const StaticMethod::Arguments&) { return call(); }};
}

// Being a typed optional and not a bare nullopt, it gives the lambdas that return it the right
// result type without spelling it out. No answer is thus distinct from an empty text.
const std::optional<std::string> kNothing = std::nullopt;

}  // namespace

// Call it after RegisterTypes; before that it returns null.
const ComponentType* BuiltinReflection::TransformType() { return transformType; }

// Adds a type that counts as the engine's own but belongs to no UI kit and plays no UI role. The
// caller adds properties through the returned reference, so they must go into the entry itself and
// not into a copy.
template <class T>
ComponentType& BuiltinReflection::Platform(const std::string& shortName, const char* scope)
{
    return ComponentTypes::AddType<T>(shortName, scope + shortName, TypeOrigin::Platform, TypeKit::None, UiRole::None);
}

// The same with the UI kit set. The role stays None, which is why Button, Toggle and InputField
// call AddType themselves.
template <class T>
ComponentType& BuiltinReflection::UiToolkit(const std::string& shortName, const char* scope)
{
    return ComponentTypes::AddType<T>(shortName, scope + shortName, TypeOrigin::Platform, TypeKit::UiToolkit,
                                      UiRole::None);
}

// Does not include the static methods, which RegisterStatics adds on its own.
void BuiltinReflection::RegisterTypes()
{
    RegisterBases();
    RegisterEngineTypes();
    RegisterUiToolkit();
    RegisterOwnTypes();
}

// These three entries are built by hand because their match is not a plain test for one component
// class, as it is for the types added through AddType.
void BuiltinReflection::RegisterBases()
{
    ComponentType component;
    component.name = {"Component", std::string(kPlatform) + "Component", TypeOrigin::Platform};
    // Fits every element, even one without a component, so the readers below may use only the
    // object.
    component.matches = [](const ElementHandle&) { return true; };
    component.properties["name"] = [](const ElementHandle& e) { return e.object()->name(); };
    component.properties["tag"] = [](const ElementHandle& e) { return e.object()->tag(); };
    ComponentTypes::Add(std::move(component));

    ComponentType behaviour;
    behaviour.name = {"Behaviour", std::string(kPlatform) + "Behaviour", TypeOrigin::Platform};
    // The component must exist, because both readers below follow its pointer without a further
    // check.
    behaviour.matches = [](const ElementHandle& e) { return e.component() != nullptr; };
    behaviour.properties["enabled"] = [](const ElementHandle& e) { return TextForm::Of(e.component()->enabled()); };
    behaviour.properties["isActiveAndEnabled"] = [](const ElementHandle& e) {
        return TextForm::Of(e.component()->isActiveAndEnabled());
    };
    ComponentTypes::Add(std::move(behaviour));

    ComponentType transform;
    transform.name = {ComponentTypes::kTransform, std::string(kPlatform) + ComponentTypes::kTransform,
                      TypeOrigin::Platform};
    // A Transform is recognised by the element's own flag, and its readers use TransformOf, since
    // As would look for a component.
    transform.matches = [](const ElementHandle& e) { return e.isTransform(); };
    transform.properties["position"] = [](const ElementHandle& e) { return TextForm::Of(TransformOf(e).position()); };
    transform.properties["localPosition"] = [](const ElementHandle& e) {
        return TextForm::Of(TransformOf(e).localPosition());
    };
    transform.properties["localScale"] = [](const ElementHandle& e) {
        return TextForm::Of(TransformOf(e).localScale());
    };
    transform.properties["eulerAngles"] = [](const ElementHandle& e) {
        return TextForm::Of(TransformOf(e).eulerAngles());
    };
    transform.properties["childCount"] = [](const ElementHandle& e) {
        return TextForm::Of(TransformOf(e).childCount());
    };
    // This method answers with a text, while the two below change the order among siblings and
    // answer nothing.
    transform.methods["GetSiblingIndex"] = [](const ElementHandle& e) -> std::optional<std::string> {
        return TextForm::Of(TransformOf(e).GetSiblingIndex());
    };
    transform.methods["SetAsFirstSibling"] = [](const ElementHandle& e) {
        TransformOf(e).SetAsFirstSibling();
        return kNothing;
    };
    transform.methods["SetAsLastSibling"] = [](const ElementHandle& e) {
        TransformOf(e).SetAsLastSibling();
        return kNothing;
    };
    // The entry is complete before it is moved into the table; from here on only the stored one
    // counts.
    transformType = &ComponentTypes::Add(std::move(transform));
}

void BuiltinReflection::RegisterEngineTypes()
{
    // The pattern for the types that follow: add the type, then hang its readers on the returned
    // entry before the next type is added. The readers hold no element; they get it with each
    // call.
    ComponentType& camera = Platform<engine::Camera>("Camera", kPlatform);
    camera.properties["depth"] = [](const ElementHandle& e) { return TextForm::Of(As<engine::Camera>(e).depth()); };
    camera.properties["orthographicSize"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::Camera>(e).orthographicSize());
    };
    camera.properties["aspect"] = [](const ElementHandle& e) { return TextForm::Of(As<engine::Camera>(e).aspect()); };

    ComponentType& collider = Platform<engine::BoxCollider>("BoxCollider", kPlatform);
    collider.properties["center"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::BoxCollider>(e).center());
    };
    collider.properties["size"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::BoxCollider>(e).size());
    };
    collider.properties["isTrigger"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::BoxCollider>(e).isTrigger());
    };

    ComponentType& renderer = Platform<engine::Renderer>("Renderer", kPlatform);
    // The public name differs from the accessor behind it: sortingLayerID answers with
    // sortingLayer().
    renderer.properties["sortingLayerID"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::Renderer>(e).sortingLayer());
    };
    renderer.properties["sortingOrder"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::Renderer>(e).sortingOrder());
    };

    // Only what is particular to sprites is listed; the sorting values are registered under
    // Renderer.
    ComponentType& sprite = Platform<engine::SpriteRenderer>("SpriteRenderer", kPlatform);
    // The sprite's name is already a text and is returned as it is; the colour below needs
    // TextForm.
    sprite.properties["sprite"] = [](const ElementHandle& e) { return As<engine::SpriteRenderer>(e).spriteName(); };
    sprite.properties["color"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::SpriteRenderer>(e).color());
    };

    ComponentType& textMesh = Platform<engine::TextRenderer>("TextRenderer", kPlatform);
    textMesh.properties["text"] = [](const ElementHandle& e) { return As<engine::TextRenderer>(e).text(); };

    // These types get no readers here. Registering them still makes their names known to the
    // table.
    Platform<engine::MeshRenderer>("MeshRenderer", kPlatform);
    Platform<engine::ParticleEmitter>("ParticleEmitter", kPlatform);
    Platform<engine::RectMask>("RectMask", kPlatform);
    Platform<engine::KitCamera>("KitCamera", kPlatform);
    Platform<engine::Veil>("Veil", kPlatform);
    Platform<engine::ClipAnimator>("ClipAnimator", kPlatform);
    ComponentType& audio = Platform<engine::AudioSource>("AudioSource", kPlatform);
    audio.properties["isPlaying"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::AudioSource>(e).isPlaying());
    };
    audio.properties["volume"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::AudioSource>(e).volume());
    };

    // Unlike Transform, this one is read through As, so the element must hold the RectTransform as
    // its component.
    ComponentType& rect = Platform<engine::RectTransform>("RectTransform", kPlatform);
    rect.properties["anchoredPosition"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::RectTransform>(e).anchoredPosition());
    };
    rect.properties["sizeDelta"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::RectTransform>(e).sizeDelta());
    };
    rect.properties["pivot"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::RectTransform>(e).pivot());
    };
    rect.properties["anchorMin"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::RectTransform>(e).anchorMin());
    };
    rect.properties["anchorMax"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::RectTransform>(e).anchorMax());
    };
}

void BuiltinReflection::RegisterUiToolkit()
{
    // The canvas lives in the engine proper but counts as part of the UI for the page source.
    ComponentType& canvas = UiToolkit<engine::Canvas>("Canvas", kPlatform);
    // The scope is the platform's, so the full name is "EmberEngine.Canvas", without the "UI" part
    // that the kit's other types carry.
    canvas.properties["scaleFactor"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::Canvas>(e).scaleFactor());
    };

    // The entry for the base class UIGraphic goes by the shorter name "Graphic", so a driver must
    // not ask for the class name used in the code. The same holds for Image, Text, Button and
    // Toggle.
    ComponentType& graphic = UiToolkit<engine::UIGraphic>("Graphic", kUiToolkit);
    graphic.properties["color"] = [](const ElementHandle& e) { return TextForm::Of(As<engine::UIGraphic>(e).color()); };
    graphic.properties["raycastTarget"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::UIGraphic>(e).raycastTarget());
    };

    ComponentType& image = UiToolkit<engine::UIImage>("Image", kUiToolkit);
    image.properties["sprite"] = [](const ElementHandle& e) { return As<engine::UIImage>(e).spriteName(); };

    ComponentType& text = UiToolkit<engine::UIText>("Text", kUiToolkit);
    text.properties["text"] = [](const ElementHandle& e) { return As<engine::UIText>(e).text(); };
    text.properties["fontSize"] = [](const ElementHandle& e) { return TextForm::Of(As<engine::UIText>(e).fontSize()); };

    // Has a scope of its own, giving "EmberEngine.EventSystems.EventTrigger", but belongs to the
    // UI kit like the others.
    UiToolkit<engine::EventTrigger>("EventTrigger", kEventSystems);

    // Button, Toggle and InputField carry a UI role besides the kit, and the helper above has no
    // parameter for it.
    ComponentType& button = ComponentTypes::AddType<engine::UIButton>(
        "Button", std::string(kUiToolkit) + "Button", TypeOrigin::Platform, TypeKit::UiToolkit, UiRole::Button);
    button.properties["interactable"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::UIButton>(e).interactable());
    };
    ComponentType& toggle = ComponentTypes::AddType<engine::UIToggle>(
        "Toggle", std::string(kUiToolkit) + "Toggle", TypeOrigin::Platform, TypeKit::UiToolkit, UiRole::Toggle);
    toggle.properties["isOn"] = [](const ElementHandle& e) { return TextForm::Of(As<engine::UIToggle>(e).isOn()); };
    // Registered again because each entry has its own table of readers, and this one must cast to
    // UIToggle.
    toggle.properties["interactable"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::UIToggle>(e).interactable());
    };

    ComponentType& input = ComponentTypes::AddType<engine::InputField>(
        "InputField", std::string(kUiToolkit) + "InputField", TypeOrigin::Platform, TypeKit::UiToolkit, UiRole::InputField);
    input.properties["text"] = [](const ElementHandle& e) { return As<engine::InputField>(e).text(); };
    input.properties["characterLimit"] = [](const ElementHandle& e) {
        // A plain data member, so it is read without a call.
        return TextForm::Of(As<engine::InputField>(e).characterLimit);
    };
    input.properties["isFocused"] = [](const ElementHandle& e) {
        return TextForm::Of(As<engine::InputField>(e).isFocused());
    };
}

void BuiltinReflection::RegisterOwnTypes()
{
    // The server's own components have the origin Own and a full name written out in the "Orvane"
    // namespace, so that they do not pass for platform types.
    ComponentType& sticky =
        ComponentTypes::AddType<Sticky>("Sticky", "Orvane.Sticky", TypeOrigin::Own, TypeKit::None, UiRole::None);
    sticky.properties["Id"] = [](const ElementHandle& e) { return As<Sticky>(e).Id(); };
    ComponentTypes::AddType<Server>("Server", "Orvane.Server", TypeOrigin::Own, TypeKit::None, UiRole::None);
    RegisterShellWidgets();
}

// The shell's scrollers, pagers, progress sprites and press colouring, with what a driver
// reads of them and the page moves it may ask for.
void BuiltinReflection::RegisterShellWidgets()
{
    // Takes a typed null pointer just to learn the class; it is never followed. The return type
    // must be spelled out as a reference: plain deduction would return a copy, and the properties
    // set on it would be lost. "ScrollView" becomes "Vantrel.ScrollView".
    const auto own = [](auto* typeTag, const char* shortName) -> ComponentType& {
        using T = std::remove_pointer_t<decltype(typeTag)>;
        return ComponentTypes::AddType<T>(shortName, std::string("Vantrel.") + shortName, TypeOrigin::Own,
                                          TypeKit::None, UiRole::None);
    };
    // Turns an action without a result into a method that answers nothing. The action is copied
    // into the returned function, because that is called long after this one has ended.
    const auto call = [](auto action) {
        return [action](const ElementHandle& e) -> std::optional<std::string> {
            action(e);
            return kNothing;
        };
    };

    ComponentType& scrollView = own(static_cast<Vantrel::ScrollView*>(nullptr), "ScrollView");
    // Starts with a small letter, while UScrollPage below offers CurrentIndex with a capital; each
    // name is stored exactly as written here.
    scrollView.properties["currentIndex"] = [](const ElementHandle& e) {
        return TextForm::Of(As<Vantrel::ScrollView>(e).GetScrollIndex());
    };

    ComponentType& levels = own(static_cast<Vantrel::ZeltUIScrollPage*>(nullptr), "ZeltUIScrollPage");
    levels.properties["PageIndex"] = [](const ElementHandle& e) {
        return TextForm::Of(As<Vantrel::ZeltUIScrollPage>(e).PageIndex());
    };
    levels.properties["PageCount"] = [](const ElementHandle& e) {
        return TextForm::Of(As<Vantrel::ZeltUIScrollPage>(e).PageCount());
    };
    // The page moves are left to the pager's own methods, with no check of the range here.
    levels.methods["GoToNextPage"] = call([](const ElementHandle& e) { As<Vantrel::ZeltUIScrollPage>(e).GoToNextPage(); });
    levels.methods["GoToPrevPage"] = call([](const ElementHandle& e) { As<Vantrel::ZeltUIScrollPage>(e).GoToPrevPage(); });

    ComponentType& pages = own(static_cast<Vantrel::UScrollPage*>(nullptr), "UScrollPage");
    pages.properties["CurrentIndex"] = [](const ElementHandle& e) {
        return TextForm::Of(As<Vantrel::UScrollPage>(e).CurrentIndex());
    };
    pages.properties["PageCount"] = [](const ElementHandle& e) {
        return TextForm::Of(As<Vantrel::UScrollPage>(e).PageCount());
    };
    // The same kind of move as in ZeltUIScrollPage, but under the names this class uses.
    pages.methods["MoveNext"] = call([](const ElementHandle& e) { As<Vantrel::UScrollPage>(e).MoveNext(); });
    pages.methods["MovePrev"] = call([](const ElementHandle& e) { As<Vantrel::UScrollPage>(e).MovePrev(); });

    own(static_cast<Vantrel::UScrollRect*>(nullptr), "UScrollRect");
    own(static_cast<Vantrel::ZeltSpriteExpand*>(nullptr), "ZeltSpriteExpand");
    ComponentType& progress = own(static_cast<Vantrel::ZeltSpriteProgress*>(nullptr), "ZeltSpriteProgress");
    // Reads the public field directly, so it shows what was last stored in it.
    progress.properties["value"] = [](const ElementHandle& e) {
        return TextForm::Of(As<Vantrel::ZeltSpriteProgress>(e).value);
    };
    own(static_cast<Vantrel::ZeltUIColorUpDown*>(nullptr), "ZeltUIColorUpDown");
}

// Adds the functions that a driver calls on a class name instead of an element. Each one looks up
// its value when it is called, so the answer is the state at that moment and not the one at
// registration.
void BuiltinReflection::RegisterStatics()
{
    const TypeName prefs{"Preferences", std::string(kPlatform) + "Preferences", TypeOrigin::Platform};
    StaticMethods::Add(prefs, Text1("GetString", [](const std::string& key) {
                           return std::optional(engine::Preferences::GetString(key));
                       }));
    // Only the key is passed on, with no fallback value, so Preferences decides what a missing key
    // reads as; HasKey tells whether it is there. The number comes back as text.
    StaticMethods::Add(prefs, Text1("GetInt", [](const std::string& key) {
                           return std::optional(TextForm::Of(engine::Preferences::GetInt(key)));
                       }));
    StaticMethods::Add(prefs, Text1("GetFloat", [](const std::string& key) {
                           return std::optional(TextForm::Of(engine::Preferences::GetFloat(key)));
                       }));
    StaticMethods::Add(prefs, Text1("HasKey", [](const std::string& key) {
                           return std::optional(TextForm::Of(engine::Preferences::HasKey(key)));
                       }));
    // Does not call Save itself; a driver that wants the change written at once calls Save next.
    StaticMethods::Add(prefs, Text1("DeleteKey", [](const std::string& key) {
                           engine::Preferences::DeleteKey(key);
                           return kNothing;
                       }));
    StaticMethods::Add(prefs, Text0("Save", [] {
                           engine::Preferences::Save();
                           return kNothing;
                       }));

    const TypeName profile{"Profile", "Vantrel.Profile", TypeOrigin::Own};
    StaticMethods::Add(profile,
                       Text0("UserLv", [] { return std::optional(TextForm::Of(Vantrel::Profile::UserLv())); }));
    StaticMethods::Add(profile,
                       Text0("IsAdTest", [] { return std::optional(TextForm::Of(Vantrel::Profile::IsAdTest())); }));
    // Already a text, so it is only wrapped in the optional that every static method returns.
    StaticMethods::Add(profile, Text0("ToString", [] { return std::optional(Vantrel::Profile::ToString()); }));

    const TypeName scene{"Scene", "Vantrel.Scene", TypeOrigin::Own};
    StaticMethods::Add(scene,
                       Text0("IsPopupOpen", [] { return std::optional(TextForm::Of(Vantrel::Scene::IsPopupOpen())); }));
    StaticMethods::Add(scene,
                       Text0("IsLocked", [] { return std::optional(TextForm::Of(Vantrel::Scene::IsLocked())); }));
    // This one acts on the running game where its two neighbours only read: it unlocks the scene
    // whoever locked it, so a driver should know that no page still relies on the lock.
    StaticMethods::Add(scene, Text0("Unlock", [] {
                           Vantrel::Scene::Unlock();
                           return kNothing;
                       }));

    // Both functions return their text unchanged, without TextForm.
    const TypeName native{"NativeInterface", "Vantrel.NativeInterface", TypeOrigin::Own};
    StaticMethods::Add(
        native, Text0("GetBundleVersion", [] { return std::optional(Vantrel::NativeInterface::GetBundleVersion()); }));
    StaticMethods::Add(native, Text0("GetCurrentLocaleID",
                                     [] { return std::optional(Vantrel::NativeInterface::GetCurrentLocaleID()); }));
}

}  // namespace Orvane
