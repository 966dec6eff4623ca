// Test fixture for the input tests: the render fixture's headless world, with input installed
// and reset, a component that writes down the pointer events it receives, and helpers that
// place box colliders and turn world points into screen points.
#pragma once

#include <string>
#include <vector>

#include "engine/input/BoxCollider.h"
#include "engine/input/IPointerHandler.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

// Writes "<object> <event>" for every pointer event.
class PointerJournal : public Component, public IPointerHandler {
public:
    explicit PointerJournal(Journal& journal) : journal_(journal) {}
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerDrag(const PointerEventData&) override { Note("drag"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }

private:
    void Note(const char* event) { journal_.push_back(sceneObject()->name() + " " + event); }
    Journal& journal_;
};

class InputFixture : public RenderFixture {
protected:
    InputFixture() {
        Input::Install();
        Input::Reset();
    }
    ~InputFixture() override { Input::Reset(); }

    static BoxCollider* MakeBox(const std::string& name, Vec3 position, Vec2 size, int layer = 0) {
        SceneObject* object = World::Create(name);
        object->transform().SetPosition(position);
        object->SetLayer(layer);
        return object->AddComponent<BoxCollider>(Vec3{size.x, size.y, 1});
    }

    static Vec2 ScreenOf(const Camera& camera, Vec3 world) {
        const Vec3 s = camera.WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    Journal journal;
};

}  // namespace engine::testing
