// SpritePainter: draws the generated art of the game into an Image with smooth (anti-aliased)
// edges: rounded boxes with a light bevel, circles, rings, polygons such as stars and arrows,
// soft glows and text. Coordinates are image pixels (x right, y down); colours are straight.
// BuiltinSprites and game code use it inside sprite generators.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

class SpritePainter {
public:
    SpritePainter(int width, int height);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    void Clear(Color colour);
    // A box with corners rounded by radius.
    void RoundedBox(Rect box, float radius, Color colour);
    // A rounded box with a bevel of the given width: lit along its top-left edges, shaded along
    // its bottom-right ones, with a soft gloss over its upper half.
    void BevelBox(Rect box, float radius, Color colour, float bevel);
    // Only the rim of a rounded box, thickness pixels wide, inside the box.
    void RoundedOutline(Rect box, float radius, float thickness, Color colour);
    // The whole image from top colour to bottom colour.
    void VerticalGradient(Color top, Color bottom);
    void Circle(Vec2 centre, float radius, Color colour);
    void Ring(Vec2 centre, float radius, float thickness, Color colour);
    // A closed polygon (even-odd filled).
    void Polygon(const std::vector<Vec2>& points, Color colour);
    // A star of the given number of points, the first pointing straight up.
    void Star(Vec2 centre, float outerRadius, float innerRadius, int points, Color colour);
    // A thick line with round ends.
    void Line(Vec2 from, Vec2 to, float thickness, Color colour);
    // A disc whose alpha falls off from the centre to nothing at radius.
    void Glow(Vec2 centre, float radius, Color colour);
    // Text centred on centre, bold, with an outline in outlineColour (0 width for none).
    void Text(const std::string& text, Vec2 centre, int pixelSize, Color colour, int outline, Color outlineColour);
    // Squares of two colours, size pixels each.
    void Checker(int size, Color a, Color b);

    Image Take() { return std::move(image_); }

private:
    // Blends colour over pixel (x, y) with the given coverage 0..1.
    void Plot(int x, int y, Color colour, float coverage);

    Image image_;
};

}  // namespace engine
