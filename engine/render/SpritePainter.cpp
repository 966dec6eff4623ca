/*
 * Rasterises shapes straight into the painter's one image by measuring, for a pixel's centre, how
 * far it lies from the shape's edge. A shape method asks Reach for the pixels worth visiting, gets
 * a signed distance (negative inside), turns it into 0..1 with Coverage and hands that to Plot,
 * which blends the colour over what is there. Glow is the exception: it passes its own falloff to
 * Plot as the coverage. Clear, VerticalGradient and Checker overwrite pixels instead of blending,
 * so they belong before the shapes. Later calls lie on top of earlier ones, and Take moves the
 * image out, so it comes last.
 */
#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/render/Pixel.h"
#include "engine/render/PixelRect.h"
#include "engine/render/TextImage.h"

namespace engine {

namespace {

constexpr float kBevelLight = 0.35f;   // how much the lit edge brightens towards white
constexpr float kBevelShade = 0.30f;   // how much the shaded edge darkens
constexpr float kGloss = 0.12f;        // brightening of the upper half

float Coverage(float signedDistance) { return math::Clamp01(0.5f - signedDistance); }

// Clamps while still a float, because converting a float beyond int's range is undefined.
int ClampedPixel(float v, int limit) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit))); }

// The pixels a shape inside bounds, grown by margin on every side (a line's or a ring's half
// thickness), can cover: one whose centre lies half a pixel or more outside gets no coverage,
// so a shape's loops leave the rest of the image alone rather than measure every pixel against
// it (a pixel spare on each side).
PixelRect Reach(const Image& image, Rect bounds, float margin = 0.0f) {
    // The spare pixel makes bounds of x 2..5 visit columns 1 to 5. Bounds wholly off the image
    // clamp both ends to the same side, so the width or height is 0 and the caller's loop does not
    // run.
    const float grown = std::fabs(margin) + 1.0f;
    const int x0 = ClampedPixel(std::floor(std::min(bounds.xMin(), bounds.xMax()) - grown), image.width());
    const int y0 = ClampedPixel(std::floor(std::min(bounds.yMin(), bounds.yMax()) - grown), image.height());
    const int x1 = ClampedPixel(std::ceil(std::max(bounds.xMin(), bounds.xMax()) + grown), image.width());
    const int y1 = ClampedPixel(std::ceil(std::max(bounds.yMin(), bounds.yMax()) + grown), image.height());
    return {x0, y0, x1 - x0, y1 - y0};
}

// The sign is dropped so that a negative radius still gives a rectangle with positive sides.
Rect AroundCentre(Vec2 centre, float reach) {
    reach = std::fabs(reach);
    return {centre.x - reach, centre.y - reach, 2 * reach, 2 * reach};
}

// Signed distance from p to a box with rounded corners (negative inside) and the outward
// direction of the nearest edge.
float RoundedBoxDistance(Vec2 p, Rect box, float radius, Vec2* normal) {
    const Vec2 c = box.center();
    const Vec2 half = box.size() * 0.5f;
    // A radius beyond half the shorter side would make the corner circles overlap, so it stops
    // there and the box becomes a capsule or a disc.
    radius = std::min({radius, half.x, half.y});
    const Vec2 d{std::fabs(p.x - c.x), std::fabs(p.y - c.y)};
    // By symmetry one quadrant is enough: q is measured from the centre of that quadrant's corner
    // circle. For a 10 x 10 box with radius 2, a point 4 right of the centre has q = (1, -3), so
    // the distance is 1 + 0 - 2 = -1, one pixel inside.
    const Vec2 q{d.x - (half.x - radius), d.y - (half.y - radius)};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    const float distance = outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
    if (normal) {
        // With both parts of q at or below 0 there is no direction to normalise, so the axis with
        // the nearer side is taken. The next line mirrors the result back into the quadrant p is
        // really in.
        Vec2 n = outside.SqrLength() > 0 ? outside.Normalized() : (q.x > q.y ? Vec2{1, 0} : Vec2{0, 1});
        *normal = {p.x < c.x ? -n.x : n.x, p.y < c.y ? -n.y : n.y};
    }
    return distance;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // Clamping t to the segment makes points past an end measure to that end, which is what rounds
    // the ends of Line. A segment of no length takes t = 0 and measures to a.
    const float t = ab.SqrLength() > 0 ? math::Clamp01(Vec2::Dot(p - a, ab) / ab.SqrLength()) : 0.0f;
    return Vec2::Distance(p, a + ab * t);
}

// Counts the edges crossed by a ray from p towards +x; an odd count is inside. With no points the
// index j wraps around, but the loop body never runs.
bool InsidePolygon(Vec2 p, const std::vector<Vec2>& pts) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 a = pts[i], b = pts[j];
        // The first test treats an edge as half-open, so a corner shared by two edges is not
        // counted twice, and it rules out horizontal edges, which would divide by zero here.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Keeps the alpha of a, otherwise mixing in opaque white or black would make a translucent box
// more opaque.
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t).WithAlpha(a.a); }

}  // namespace

SpritePainter::SpritePainter(int width, int height) : image_(width, height) {}

// Coverage scales only the alpha, before the colour is converted to the form Pixel::Over blends.
// The bounds test comes before any access to the image, so callers may pass pixels outside it.
void SpritePainter::Plot(int x, int y, Color colour, float coverage) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height() || coverage <= 0) return;
    const uint32_t src = Pixel::FromStraight(colour.r, colour.g, colour.b, colour.a * coverage);
    image_.At(x, y) = Pixel::Over(image_.At(x, y), src);
}

void SpritePainter::Clear(Color colour) { image_.Fill(Pixel::FromStraight(colour.r, colour.g, colour.b, colour.a)); }

void SpritePainter::RoundedBox(Rect box, float radius, Color colour) {
    const PixelRect reach = Reach(image_, box);
    for (int y = reach.y; y < reach.bottom(); ++y) {
        for (int x = reach.x; x < reach.right(); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Sampling at pixel centres makes coverage match area on straight upright edges: with
            // the left side at x = 2.25, pixel 2 has its centre 0.25 inside and gets 0.75.
            Plot(x, y, colour, Coverage(RoundedBoxDistance(p, box, radius, nullptr)));
        }
    }
}

void SpritePainter::BevelBox(Rect box, float radius, Color colour, float bevel) {
    const Vec2 light = Vec2{-1, -1}.Normalized();  // from the top-left (y down)
    const PixelRect reach = Reach(image_, box);
    for (int y = reach.y; y < reach.bottom(); ++y) {
        for (int x = reach.x; x < reach.right(); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            Vec2 normal;
            const float d = RoundedBoxDistance(p, box, radius, &normal);
            const float coverage = Coverage(d);
            if (coverage <= 0) continue;
            Color c = colour;
            const float upper = 1.0f - (p.y - box.y) / box.height;
            // The gloss fades linearly from kGloss at the top to nothing at mid-height; three
            // quarters of the way up it is 0.12 * 0.25 * 2 = 0.06.
            if (upper > 0.5f) c = Mix(c, Color::White(), kGloss * (upper - 0.5f) * 2.0f);
            const float depth = -d;
            if (bevel > 0 && depth < bevel) {
                // Strongest at the rim and gone at depth bevel: with a bevel of 4, depth 1 gives
                // 0.75. Half-covered pixels just outside have a negative depth, which the clamp
                // turns into full strength.
                const float edge = 1.0f - math::Clamp01(depth / bevel);
                const float facing = Vec2::Dot(normal, light);
                // A top or left side faces the light by about 0.71, and the top-right and
                // bottom-left corners pass through 0, so light turns to shade without a seam.
                c = facing > 0 ? Mix(c, Color::White(), kBevelLight * facing * edge)
                               : Mix(c, Color::Black(), kBevelShade * -facing * edge);
            }
            Plot(x, y, c, coverage);
        }
    }
}

void SpritePainter::RoundedOutline(Rect box, float radius, float thickness, Color colour) {
    const float half = thickness * 0.5f;
    const PixelRect reach = Reach(image_, box);
    for (int y = reach.y; y < reach.bottom(); ++y) {
        for (int x = reach.x; x < reach.right(); ++x) {
            const float d = RoundedBoxDistance({x + 0.5f, y + 0.5f}, box, radius, nullptr);
            // Shifts the band's middle to half a thickness inside the edge. With thickness 4,
            // distance -2 is the middle, while 0 and -4 are its two borders, so Reach needs no
            // margin.
            Plot(x, y, colour, Coverage(std::fabs(d + half) - half));
        }
    }
}

void SpritePainter::VerticalGradient(Color top, Color bottom) {
    // At least 1, so that an image one row high does not divide by zero; otherwise the last row
    // gets exactly the bottom colour.
    const float last = static_cast<float>(std::max(1, image_.height() - 1));
    for (int y = 0; y < image_.height(); ++y) {
        const Color c = Color::Lerp(top, bottom, static_cast<float>(y) / last);
        const uint32_t p = Pixel::FromStraight(c.r, c.g, c.b, c.a);
        std::fill(image_.Row(y), image_.Row(y) + image_.width(), p);
    }
}

void SpritePainter::Circle(Vec2 centre, float radius, Color colour) {
    const PixelRect reach = Reach(image_, AroundCentre(centre, radius));
    for (int y = reach.y; y < reach.bottom(); ++y) {
        for (int x = reach.x; x < reach.right(); ++x) {
            Plot(x, y, colour, Coverage(Vec2::Distance({x + 0.5f, y + 0.5f}, centre) - radius));
        }
    }
}

void SpritePainter::Ring(Vec2 centre, float radius, float thickness, Color colour) {
    // Unlike RoundedOutline the band straddles the radius: radius 10 and thickness 4 cover 8 to
    // 12, hence the margin.
    const PixelRect reach = Reach(image_, AroundCentre(centre, radius), thickness * 0.5f);
    for (int y = reach.y; y < reach.bottom(); ++y) {
        for (int x = reach.x; x < reach.right(); ++x) {
            const float d = std::fabs(Vec2::Distance({x + 0.5f, y + 0.5f}, centre) - radius) - thickness * 0.5f;
            Plot(x, y, colour, Coverage(d));
        }
    }
}

void SpritePainter::Polygon(const std::vector<Vec2>& points, Color colour) {
    // Also guards back() and front() below, which need a point to return.
    if (points.size() < 3) return;
    const PixelRect reach = Reach(image_, Rect::Around(std::span<const Vec2>(points)));
    for (int y = reach.y; y < reach.bottom(); ++y) {
        for (int x = reach.x; x < reach.right(); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Starts with the edge that closes the polygon, which the loop does not visit. The
            // nearest edge gives the size of the distance and InsidePolygon its sign, so the cost
            // is pixels times points.
            float d = SegmentDistance(p, points.back(), points.front());
            for (size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
            Plot(x, y, colour, Coverage(InsidePolygon(p, points) ? -d : d));
        }
    }
}

void SpritePainter::Star(Vec2 centre, float outerRadius, float innerRadius, int points, Color colour) {
    std::vector<Vec2> corners;
    const int n = std::max(3, points) * 2;
    for (int i = 0; i < n; ++i) {
        // Outer and inner corners alternate at equal angles: five points make ten corners 36
        // degrees apart. Angle 0 lies above the centre because y runs down, so the cosine is
        // subtracted.
        const float angle = static_cast<float>(i) * 2.0f * math::kPi / static_cast<float>(n);
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back({centre.x + r * std::sin(angle), centre.y - r * std::cos(angle)});
    }
    Polygon(corners, colour);
}

void SpritePainter::Line(Vec2 from, Vec2 to, float thickness, Color colour) {
    const Vec2 ends[] = {from, to};
    const PixelRect reach = Reach(image_, Rect::Around(std::span<const Vec2>(ends)), thickness * 0.5f);
    for (int y = reach.y; y < reach.bottom(); ++y) {
        for (int x = reach.x; x < reach.right(); ++x) {
            Plot(x, y, colour, Coverage(SegmentDistance({x + 0.5f, y + 0.5f}, from, to) - thickness * 0.5f));
        }
    }
}

void SpritePainter::Glow(Vec2 centre, float radius, Color colour) {
    const PixelRect reach = Reach(image_, AroundCentre(centre, radius));
    for (int y = reach.y; y < reach.bottom(); ++y) {
        for (int x = reach.x; x < reach.right(); ++x) {
            const float t = 1.0f - math::Clamp01(Vec2::Distance({x + 0.5f, y + 0.5f}, centre) / radius);
            // Squaring makes the fade soft at the rim: halfway out the alpha is a quarter of the
            // colour's own.
            Plot(x, y, colour, t * t);
        }
    }
}

void SpritePainter::Text(const std::string& text, Vec2 centre, int pixelSize, Color colour, int outline,
                         Color outlineColour) {
    TextImage::Look look;
    look.pixelSize = pixelSize;
    look.bold = true;
    look.colour = Pixel::FromStraight(colour.r, colour.g, colour.b, colour.a);
    look.outline = outline;
    look.outlineColour = Pixel::FromStraight(outlineColour.r, outlineColour.g, outlineColour.b, outlineColour.a);
    look.alignment = TextAlignment::Center;
    const Image glyphs = TextImage::Render(text, look);
    // Rounded to whole pixels so glyph pixels are copied one to one, without resampling. They
    // already carry their colour and alpha, so they go to Pixel::Over directly rather than through
    // Plot.
    const int left = static_cast<int>(std::lround(centre.x - glyphs.width() * 0.5f));
    const int top = static_cast<int>(std::lround(centre.y - glyphs.height() * 0.5f));
    for (int y = 0; y < glyphs.height(); ++y) {
        for (int x = 0; x < glyphs.width(); ++x) {
            const int tx = left + x, ty = top + y;
            if (tx < 0 || ty < 0 || tx >= image_.width() || ty >= image_.height()) continue;
            image_.At(tx, ty) = Pixel::Over(image_.At(tx, ty), glyphs.At(x, y));
        }
    }
}

void SpritePainter::Checker(int size, Color a, Color b) {
    // A size of 0 would divide by zero below.
    size = std::max(1, size);
    const uint32_t pa = Pixel::FromStraight(a.r, a.g, a.b, a.a);
    const uint32_t pb = Pixel::FromStraight(b.r, b.g, b.b, b.a);
    for (int y = 0; y < image_.height(); ++y) {
        for (int x = 0; x < image_.width(); ++x) image_.At(x, y) = ((x / size + y / size) % 2 == 0) ? pa : pb;
    }
}

}  // namespace engine
