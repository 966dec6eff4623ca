// TextAnchor and TextAlignment: where a text block sits relative to its object's origin
// (nine points of its box) and how its lines line up against each other.
#pragma once

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class TextAlignment { Left, Center, Right };

// Fraction of the box's width (0 left .. 1 right) and height (0 bottom .. 1 top) that the
// anchor names.
inline float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorY(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
