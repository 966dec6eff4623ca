// A vertical colour gradient over a UI graphic: whenever the graphic's mesh is built, every
// vertex takes the colour between bottomColor (at the lowest vertex) and topColor (at the
// highest) by its height. A scene may put it on any image; no code creates it.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/IMeshModifier.h"
#include "engine/render/Rgba8.h"

namespace VTCommon {

class Gradient : public engine::Component, public engine::IMeshModifier {
public:
    engine::Rgba8 topColor{255, 255, 255, 255};
    engine::Rgba8 bottomColor{0, 0, 0, 255};

    void ModifyMesh(engine::Mesh& mesh) override;
};

} // namespace VTCommon
