// GUITexture: an image shown in screen space, placed by its object's transform in viewport
// units: the position's x and y are its centre and the local scale's x and y its size (0..1 of
// the screen, from the bottom-left). Drawn as a veil at its depth, tinted by its colour (white
// unless set).
#pragma once

#include "engine/render/Veil.h"

namespace engine {

class GUITexture : public Veil {
public:
    GUITexture() { SetColor(Color::White()); }
    // Takes the rectangle from the transform (the pipeline draws after LateUpdate).
    void LateUpdate() override;
};

}  // namespace engine
