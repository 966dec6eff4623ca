// Checks of a drawn popup taken from its layout and its frame: every button's caption stays
// inside its button, every text stays inside the popup camera's view (texts a scroll view
// clips are kept in by the clip), and a box shown over a page hides all of that page where it
// lies. Each returns what is wrong, in words, so a failure says which text or box it is.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace progressiontest {

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 1e-3f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
           inner.yMax() <= outer.yMax() + kSlack;
}

inline std::string Describe(const engine::TextRenderer& text) {
    return "\"" + text.text() + "\" (" + text.sceneObject()->name() + ")";
}

inline std::vector<engine::TextRenderer*> ShownTexts(const engine::SceneObject& root) {
    std::vector<engine::TextRenderer*> shown;
    for (auto* text : root.GetComponentsInChildren<engine::TextRenderer>()) {
        if (text->isActiveAndEnabled() && !text->text().empty()) shown.push_back(text);
    }
    return shown;
}

// A caption is the text of a touchable sprite's child; it must lie on that sprite.
inline std::vector<std::string> CaptionsOutsideButtons(const engine::SceneObject& root) {
    std::vector<std::string> wrong;
    for (engine::TextRenderer* text : ShownTexts(root)) {
        engine::Transform* parent = text->transform().parent();
        if (!parent || text->sceneObject()->name() != "label") continue;
        engine::SceneObject* button = parent->sceneObject();
        auto* face = button->GetComponent<engine::SpriteRenderer>();
        if (!face || !button->GetComponent<engine::BoxCollider>()) continue;
        if (!Inside(text->worldBounds(), face->worldBounds())) wrong.push_back(Describe(*text) + " leaves " + button->name());
    }
    return wrong;
}

inline std::vector<std::string> TextsOffScreen(const engine::SceneObject& root, const engine::Camera& camera) {
    std::vector<std::string> wrong;
    const engine::Rect view = camera.viewRect();
    for (engine::TextRenderer* text : ShownTexts(root)) {
        if (text->clip()) continue;
        if (!Inside(text->worldBounds(), view)) wrong.push_back(Describe(*text) + " leaves the screen");
    }
    return wrong;
}

// Pixels that differ between two frames inside a screen rectangle.
inline int DifferentPixels(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const engine::Rgba8 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) ++count;
        }
    }
    return count;
}

}  // namespace progressiontest
