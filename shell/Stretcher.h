// Stretches a sprite once, when it starts, to cover the UI camera's visible area (both sides,
// or only its width or height): a sliced or tiled sprite gets new dimensions from the camera's
// design resolution and the screen's, any other renderer a scale that fits its bounds to the
// camera's view. Placed on backgrounds and veils in the scenes.
//
// The sprite kit measures a sliced or tiled sprite's "dimensions" in the pixels of its
// sprite; here they are the renderer's size times the sprite's pixels per unit.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/UICamera.h"

namespace Vantrel {

class Stretcher : public engine::Component {
public:
    enum class STRETCH_SIDE { VIRTICAL = 0, HORIZONTAL = 1, BOTH = 2 };

    static constexpr const char* kDimensions = "dimensions";

    // The UI camera whose resolution is the reference (required).
    engine::Handle<UICamera> cam;
    STRETCH_SIDE side = STRETCH_SIDE::BOTH;
    // Keep the width-to-height ratio when only the width is stretched.
    bool rateMaintain = true;

    void Start() override;

    // The sliced or tiled sprite of the object; null when it has none.
    engine::SpriteRenderer* GetDimensionObject() const;
    void StretchScale();
    void StretchDimensions(engine::SpriteRenderer& target);
    // The new dimensions for `current` under the camera's settings (unchanged for other modes).
    engine::Vec2 StretchedDimensions(engine::Vec2 current) const;

    // A named member of a sprite: its value, or T's default when there is no such member.
    template <class T>
    static T GetPropValue(const engine::SpriteRenderer& target, std::string_view name);
    // Writes the member when there is one; otherwise nothing happens.
    template <class T>
    static void SetPropValue(engine::SpriteRenderer& target, std::string_view name, const T& value);

private:
    static std::optional<engine::Vec2> ReadDimensions(const engine::SpriteRenderer& target, std::string_view name);
    static void WriteDimensions(engine::SpriteRenderer& target, std::string_view name, engine::Vec2 value);
};

template <class T>
T Stretcher::GetPropValue(const engine::SpriteRenderer& target, std::string_view name) {
    if constexpr (std::is_same_v<T, engine::Vec2>) {
        if (const std::optional<engine::Vec2> value = ReadDimensions(target, name)) return *value;
    }
    return T{};
}

template <class T>
void Stretcher::SetPropValue(engine::SpriteRenderer& target, std::string_view name, const T& value) {
    if constexpr (std::is_same_v<T, engine::Vec2>) WriteDimensions(target, name, value);
}

}  // namespace Vantrel
