// Checks on a built screen's layout, shared by the look tests of every subsystem: a label
// inside its button, a text inside the camera's view. A button is an object with a sprite and
// a child "label" text, as the popup layout builds them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace testsupport {

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.01f) {
    return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}

inline engine::TextRenderer* LabelOf(engine::SceneObject& button) {
    engine::Transform* label = button.transform().Find("label");
    return label ? label->sceneObject()->GetComponent<engine::TextRenderer>() : nullptr;
}

// Every button under the object, the object included: the shown ones, or all of them.
inline void CollectButtons(engine::SceneObject& object, std::vector<engine::SceneObject*>& out,
                           bool hiddenToo = false) {
    if (!hiddenToo && !object.activeInHierarchy()) return;
    if (object.GetComponent<engine::SpriteRenderer>() && LabelOf(object)) out.push_back(&object);
    for (engine::Transform* child : object.transform().children()) {
        CollectButtons(*child->sceneObject(), out, hiddenToo);
    }
}

// Every button's label, shown or not, lies inside its button; returns how many were checked.
inline std::size_t ExpectLabelsInside(engine::SceneObject& screen, const std::string& what) {
    std::vector<engine::SceneObject*> buttons;
    CollectButtons(screen, buttons, true);
    for (engine::SceneObject* button : buttons) {
        const engine::Rect image = button->GetComponent<engine::SpriteRenderer>()->worldBounds();
        EXPECT_TRUE(Inside(LabelOf(*button)->worldBounds(), image))
            << what << "/" << button->name() << ": \"" << LabelOf(*button)->text() << "\"";
    }
    return buttons.size();
}

// Every shown button's label lies inside its button; every shown text inside the view.
// Returns how many buttons were checked.
inline std::size_t ExpectTidy(engine::SceneObject& screen, const engine::Camera& camera, const std::string& what) {
    std::vector<engine::SceneObject*> buttons;
    CollectButtons(screen, buttons);
    for (engine::SceneObject* button : buttons) {
        const engine::Rect image = button->GetComponent<engine::SpriteRenderer>()->worldBounds();
        EXPECT_TRUE(Inside(LabelOf(*button)->worldBounds(), image))
            << what << "/" << button->name() << ": \"" << LabelOf(*button)->text() << "\"";
    }
    const engine::Rect view = camera.viewRect();
    for (auto* text : screen.GetComponentsInChildren<engine::TextRenderer>()) {
        if (text->text().empty()) continue;
        EXPECT_TRUE(Inside(text->worldBounds(), view)) << what << "/" << text->sceneObject()->name();
    }
    return buttons.size();
}

}  // namespace testsupport
