/*
 * Walks the scene from its root objects and builds an XML tree in memory, then writes it out as
 * text. AddObject() adds an element for an object with an interesting behaviour and recurses into
 * its children, handing down either the new element or the one it was given.
 * ActiveSubtreeIsInteresting() decides beforehand which children are worth entering. What counts
 * as interesting, clickable or checkable comes from each component's exact entry in
 * ComponentTypes.
 */
#include "automation/PageSourceWriter.h"

#include <cctype>
#include <pugixml.hpp>
#include <sstream>

#include "automation/ComponentTypes.h"
#include "automation/Element.h"
#include "automation/ScreenNumber.h"
#include "automation/Sticky.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Renderer.h"

namespace Orvane {

namespace {

constexpr char kNameFiller = '.';
constexpr char kNameStart = '_';

const ComponentType* ExactType(const engine::Component& component)
{
    // OfComponent() takes a mutable reference, hence the cast.
    return ComponentTypes::ExactTypeOf(ElementHandle::OfComponent(const_cast<engine::Component&>(component)));
}

bool IsInteresting(const engine::Component& component)
{
    // Ruled out before the type lookup, so an object with nothing but these adds no element,
    // whatever kit they are listed under.
    if (dynamic_cast<const engine::RectTransform*>(&component) || dynamic_cast<const engine::Renderer*>(&component))
        return false;
    const ComponentType* type = ExactType(component);
    return type && type->kit == TypeKit::UiToolkit;
}

bool HasRole(const engine::SceneObject& object, std::initializer_list<UiRole> roles)
{
    for (int i = 0; i < object.componentCount(); ++i) {
        const ComponentType* type = ExactType(*object.componentAt(i));
        // A component without an exact type entry has no role and cannot make the object clickable
        // or checkable.
        if (!type)
            continue;
        for (UiRole role : roles) {
            if (type->role == role)
                return true;
        }
    }
    return false;
}

bool HasInterestingBehaviour(const engine::SceneObject& object)
{
    for (int i = 0; i < object.componentCount(); ++i) {
        if (IsInteresting(*object.componentAt(i)))
            return true;
    }
    return false;
}

// Depth-first search that stops at the first hit. A plain panel holding a button passes because of
// the button, so the walk can reach it; an inactive object cuts off its whole branch.
bool ActiveSubtreeIsInteresting(const engine::SceneObject& object)
{
    if (!object.activeInHierarchy())
        return false;
    if (HasInterestingBehaviour(object))
        return true;
    for (const engine::Transform* child : object.transform().children()) {
        if (ActiveSubtreeIsInteresting(*child->sceneObject()))
            return true;
    }
    return false;
}

const char* Flag(bool value) { return value ? "true" : "false"; }

std::string Bounds(engine::SceneObject& object)
{
    // The second bracket holds width and height, not the opposite corner.
    const engine::Rect rect = Element::ConstructScreenRect(ElementHandle::OfTransform(object));
    return "[" + ScreenNumber::Text(rect.x) + "," + ScreenNumber::Text(rect.y) + "][" + ScreenNumber::Text(rect.width)
           + "," + ScreenNumber::Text(rect.height) + "]";
}

void AddObject(engine::SceneObject& object, int index, pugi::xml_node parent)
{
    pugi::xml_node childParent = parent;
    if (HasInterestingBehaviour(object)) {
        pugi::xml_node node = parent.append_child(PageSourceWriter::ElementName(object.name()).c_str());
        const Sticky* sticky = object.GetComponent<Sticky>();
        node.append_attribute("class") = PageSourceWriter::kObjectClass;
        node.append_attribute("package") = PageSourceWriter::kObjectClass;
        node.append_attribute("isOrvane") = "true";
        node.append_attribute("name") = object.name().c_str();
        // pugixml copies the text on assignment, so the temporary string behind c_str() need last
        // only to the end of the statement.
        node.append_attribute("xpath") = Element::ConstructXPath(ElementHandle::OfTransform(object)).c_str();
        node.append_attribute("index") = std::to_string(index).c_str();
        node.append_attribute("resource-id") = sticky ? sticky->Id().c_str() : "";
        node.append_attribute("enabled") = Flag(object.activeSelf());
        node.append_attribute("displayed") = Flag(object.activeInHierarchy());
        node.append_attribute("bounds") = Bounds(object).c_str();
        node.append_attribute("clickable") =
            Flag(HasRole(object, {UiRole::Button, UiRole::InputField, UiRole::Toggle}));
        node.append_attribute("checkable") = Flag(HasRole(object, {UiRole::Toggle}));
        childParent = node;
    }
    const std::vector<engine::Transform*>& children = object.transform().children();
    // The index is the place among all the object's children, skipped ones included: if the first
    // of three is inactive, the others get 1 and 2. Since plain objects add no element, neighbours
    // in the XML can share an index, as when two plain panels each hold one button at 0.
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::SceneObject& child = *children[i]->sceneObject();
        // Checked again at each level, so a branch is searched anew on the way down; without it
        // the walk would enter inactive children.
        if (ActiveSubtreeIsInteresting(child))
            AddObject(child, static_cast<int>(i), childParent);
    }
}

}  // namespace

std::string PageSourceWriter::Write()
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRootElement);
    int index = 0;
    for (engine::SceneObject* object : engine::World::RootObjects()) {
        // Roots are numbered differently from children: an inactive root uses up no index. A root
        // with nothing interesting below it needs no check here, as AddObject() then adds nothing.
        if (object->activeSelf())
            AddObject(*object, index++, root);
    }
    std::ostringstream text;
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.str();
}

std::string PageSourceWriter::ElementName(const std::string& objectName)
{
    std::string name;
    name.reserve(objectName.size() + 1);
    // Taken as unsigned char because isalnum() is undefined for negative values, which bytes of
    // non-ASCII text can be. Each byte is replaced on its own, so in the default C locale a
    // two-byte UTF-8 letter becomes two dots.
    for (const unsigned char c : objectName) {
        const bool kept = std::isalnum(c) || c == '_' || c == '-' || c == '.';
        name += kept ? static_cast<char>(c) : kNameFiller;
    }
    // "Play (1)" has become "Play..1." by now and stays so; "2nd" turns into "_2nd", ".x" into
    // "_.x" and an empty name into "_". Different objects can end up with the same element name,
    // while the "name" attribute keeps the original.
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name.front())) || name.front() == kNameStart))
        name.insert(name.begin(), kNameStart);
    return name;
}

}  // namespace Orvane
