/*
 * Answers questions about one element by combining its handle, the engine objects behind it and
 * the ComponentTypes registry. Names come from the registry and paths from the transform chain,
 * the displayed state builds on the screen rectangle, and property and method calls walk the
 * element's matching types until one has the member. For an element that is gone, the path and
 * rectangle come back empty and it counts as not displayed.
 */
#include "automation/Element.h"

#include <exception>
#include <vector>

#include "automation/ComponentTypes.h"
#include "automation/ReflectionAllowList.h"
#include "automation/RequestError.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace Orvane {

namespace {

std::string Failure(const std::exception& error) { return std::string("Exception: ") + error.what(); }

// Screen point (origin bottom-left) of a point on the element's canvas, or the point itself
// when it has no canvas.
engine::Vec2 CanvasPointOnScreen(const engine::Canvas* canvas, engine::Vec2 point)
{
    return canvas ? canvas->CanvasToScreen(point) : point;
}

}  // namespace

std::string Element::GetName(const ElementHandle& element) { return ComponentTypes::NameOf(element).shortName; }

std::string Element::GetClassName(const ElementHandle& element) { return ComponentTypes::NameOf(element).fullName; }

std::string Element::ConstructXPath(const ElementHandle& element)
{
    engine::SceneObject* object = element.object();
    if (!object)
        return "";
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* at = &object->transform(); at; at = at->parent())
        chain.push_back(at);
    // The chain was gathered from the object upwards, so it is read backwards to start at the
    // root: a Button component on Play under Menu gives /Menu/Play:Button.
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        path += "/" + (*it)->sceneObject()->name();
    if (!element.isTransform()) {
        const std::string shortName = GetName(element);
        if (shortName != object->name())
            path += ":" + shortName;
    }
    return path;
}

engine::Rect Element::ConstructScreenRect(const ElementHandle& element)
{
    engine::SceneObject* object = element.object();
    if (!object)
        return {};
    engine::Vec2 a;
    engine::Vec2 b;
    if (const auto* rect = object->GetComponent<engine::RectTransform>()) {
        // Our canvases draw over the screen without a camera: canvas units scale to pixels.
        const engine::Rect onCanvas = rect->canvasRect();
        const engine::Canvas* canvas = rect->canvas();
        // Takes the top-left corner as a and the bottom-right as b, so the flip below leaves the
        // height positive. Unscaled on a screen 1080 high, x 100 to 300 and y 200 to 260 become x
        // 100, y 820, width 200, height 60.
        a = CanvasPointOnScreen(canvas, {onCanvas.xMin(), onCanvas.yMax()});
        b = CanvasPointOnScreen(canvas, {onCanvas.xMax(), onCanvas.yMin()});
    } else if (const auto* renderer = object->GetComponent<engine::Renderer>()) {
        // No camera here: the world corners are taken as screen points, so the height of a
        // renderer's rectangle comes out negative.
        const engine::Rect bounds = renderer->worldBounds();
        a = bounds.min();
        b = bounds.max();
    } else {
        const engine::Vec3 position = object->transform().position();
        // With nothing to measure, the position stands as a rectangle of zero size.
        a = b = {position.x, position.y};
    }
    const float screenHeight = static_cast<float>(engine::Screen::height());
    a.y = screenHeight - a.y;
    b.y = screenHeight - b.y;
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool Element::DetermineDisplayed(const ElementHandle& element)
{
    engine::SceneObject* object = element.object();
    if (!object)
        return false;
    const engine::Rect rect = ConstructScreenRect(element);
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // The whole rectangle must fit, edges included: on a screen 1920 wide, x 1800 with width 200
    // reaches 2000 and counts as not displayed.
    return rect.y >= 0 && rect.y + rect.height <= height && rect.x >= 0 && rect.x + rect.width <= width
           && object->activeInHierarchy();
}

bool Element::GetEnabled(const ElementHandle& element)
{
    const engine::Component* component = element.component();
    // A transform element has no component to switch off, so it reads as enabled.
    return component ? component->enabled() : true;
}

bool Element::GetSelected(const ElementHandle&) { return false; }

std::string Element::ReflectProperty(const ElementHandle& element, std::string_view name)
{
    // TypesOf puts the exact type first, so its own property hides one of the same name on a base
    // entry.
    for (const ComponentType* type : ComponentTypes::TypesOf(element)) {
        const auto property = type->properties.find(name);
        if (property == type->properties.end())
            continue;
        // Errors derived from std::exception become the reply's text; anything else thrown passes
        // through to the caller.
        try {
            return property->second(element);
        } catch (const std::exception& error) {
            return Failure(error);
        }
    }
    return "MissingMemberException: no readable property " + std::string(name) + " on " + GetClassName(element);
}

std::string Element::ReflectMethod0(const ElementHandle& element, std::string_view name)
{
    for (const ComponentType* type : ComponentTypes::TypesOf(element)) {
        const auto method = type->methods.find(name);
        if (method == type->methods.end())
            continue;
        const TypeName elementType = ComponentTypes::NameOf(element);
        // Checked before the call and outside the try, so a refusal reaches the caller as an
        // exception instead of becoming failure text. Accepting the declaring entry's name lets
        // one listing on a base serve its derived types. A refusal ends the search, and later
        // entries are not tried.
        if (!ReflectionAllowList::Permits(elementType, name) && !ReflectionAllowList::Permits(type->name, name))
            throw RequestError("Not on the reflection allow-list: " + elementType.fullName + "." + std::string(name));
        try {
            const std::optional<std::string> result = method->second(element);
            if (!result)
                return "NullReferenceException: " + std::string(name) + " returned nothing";
            return *result;
        } catch (const std::exception& error) {
            return Failure(error);
        }
    }
    return "MissingMethodException: no parameterless method " + std::string(name) + " on " + GetClassName(element);
}

}  // namespace Orvane
