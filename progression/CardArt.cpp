/*
 * Paints the card pictures with vector shapes on small canvases and turns them into sprites. Tile
 * and Figure look up a card's painter by its name and run it through a Brush, which either keeps
 * the figure's colours or forces a single one; so one set of painting functions serves both owned
 * and locked cards. Shapes painted later cover earlier ones, so the order of calls within a figure
 * decides what is seen. The badge and the cup draw straight on the painter. Coordinates are canvas
 * pixels with y growing downwards.
 */
#include "progression/CardArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/render/SpritePainter.h"

namespace Vantrel {

namespace {

using engine::Color;
using engine::Rect;
using engine::SpritePainter;
using engine::Vec2;

// The 96 by 120 pixel tile comes out 0.96 by 1.2 units large.
constexpr float kPixelsPerUnit = 100.0f;
constexpr float kTileRadius = 12.0f;
constexpr float kTileBevel = 4.0f;
const Color kLockedGround{0.32f, 0.33f, 0.4f, 1};
const Color kSilhouette{0.12f, 0.12f, 0.16f, 1};
const Color kSkin{0.98f, 0.8f, 0.62f, 1};
const Color kWood{0.55f, 0.33f, 0.15f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kDark{0.1f, 0.1f, 0.12f, 1};
const Color kGold{1.0f, 0.8f, 0.15f, 1};

// Paints with the figure's own colours, or everything in one colour for a silhouette.
struct Brush {
    // Borrowed, as is the colour below: a Brush must not outlive its painter.
    SpritePainter& p;
    const Color* only = nullptr;

    // Each shape of the brush takes its colour through here; one that skipped it would show its
    // own colour on a locked card's silhouette.
    Color Of(Color c) const { return only ? *only : c; }
    void Circle(Vec2 c, float r, Color colour) const { p.Circle(c, r, Of(colour)); }
    void Poly(const std::vector<Vec2>& points, Color colour) const { p.Polygon(points, Of(colour)); }
    void Line(Vec2 a, Vec2 b, float w, Color colour) const { p.Line(a, b, w, Of(colour)); }
    void Box(Rect r, float radius, Color colour) const { p.RoundedBox(r, radius, Of(colour)); }
    void Star(Vec2 c, float outer, float inner, Color colour) const { p.Star(c, outer, inner, 5, Of(colour)); }
    // An arc of a circle as short strokes, from angle a0 to a1 (radians, y down).
    void Arc(Vec2 c, float r, float a0, float a1, float w, Color colour) const {
        constexpr int kSteps = 12;
        for (int i = 0; i < kSteps; ++i) {
            // The end of one stroke is the start of the next, so the arc has no gaps. The product
            // with the float span comes before the division, which keeps it from being cut to
            // whole numbers.
            const float t0 = a0 + (a1 - a0) * i / kSteps, t1 = a0 + (a1 - a0) * (i + 1) / kSteps;
            Line({c.x + r * std::cos(t0), c.y + r * std::sin(t0)}, {c.x + r * std::cos(t1), c.y + r * std::sin(t1)}, w,
                 colour);
        }
    }
};

// People stand facing the viewer, feet near the bottom.
void PaintLegs(const Brush& b, Color colour) {
    // Painted before the body, which then covers the tops of the legs.
    b.Line({40, 92}, {38, 110}, 8, colour);
    b.Line({56, 92}, {58, 110}, 8, colour);
}

void PaintArcher(const Brush& b) {
    const Color tunic{0.2f, 0.6f, 0.25f, 1}, hood{0.12f, 0.42f, 0.16f, 1};
    PaintLegs(b, {0.35f, 0.25f, 0.15f, 1});
    b.Poly({{34, 50}, {62, 50}, {68, 96}, {28, 96}}, tunic);
    b.Line({44, 66}, {52, 66}, 4, kWood);
    b.Circle({48, 36}, 13, kSkin);
    // The lower edge is notched up to y 30, so the hood covers the top of the head, which spans y
    // 23 to 49, and leaves the face open below.
    b.Poly({{32, 40}, {48, 12}, {64, 40}, {58, 30}, {38, 30}}, hood);
    b.Circle({43, 38}, 2, kDark);
    b.Circle({53, 38}, 2, kDark);
    // The bow on his left, drawn with its string and an arrow.
    constexpr float kPi = 3.14159265f;
    // The arc spans about 69 degrees to either side of straight right, bulging to x 92 at the
    // arrow's height. At x 80 it passes y 44 and y 88, which is where the string's ends at 45 and
    // 87 meet it.
    b.Arc({66, 66}, 26, -kPi / 2.6f, kPi / 2.6f, 5, kWood);
    b.Line({80, 45}, {80, 87}, 1.5f, kWhite);
    b.Line({58, 66}, {92, 66}, 2.5f, kWood);
    b.Poly({{92, 61}, {96, 66}, {92, 71}}, {0.75f, 0.75f, 0.8f, 1});
}

void PaintKnight(const Brush& b) {
    const Color steel{0.72f, 0.75f, 0.82f, 1}, shield{0.2f, 0.35f, 0.85f, 1};
    PaintLegs(b, {0.55f, 0.58f, 0.65f, 1});
    b.Box(Rect(30, 48, 36, 46), 8, steel);
    // Helmet with its visor slit and a red plume.
    b.Poly({{44, 8}, {52, 8}, {60, 20}, {48, 16}}, {0.85f, 0.15f, 0.15f, 1});
    // Painted after the plume, so the helmet hides the plume's foot below y 16.
    b.Box(Rect(34, 16, 28, 32), 12, steel);
    b.Line({39, 31}, {57, 31}, 3, kDark);
    // Sword raised on his left, shield with a cross on his right.
    b.Line({78, 20}, {78, 76}, 4, {0.85f, 0.87f, 0.92f, 1});
    b.Line({70, 72}, {86, 72}, 4, kGold);
    b.Poly({{8, 50}, {34, 50}, {34, 72}, {21, 90}, {8, 72}}, shield);
    b.Line({21, 54}, {21, 82}, 4, kGold);
    b.Line({12, 62}, {30, 62}, 4, kGold);
}

void PaintWizard(const Brush& b) {
    const Color robe{0.5f, 0.25f, 0.75f, 1}, hat{0.38f, 0.15f, 0.62f, 1};
    // The robe reaches down to y 110, where the other people's feet end, so this figure has no
    // legs of its own. Its tip lies at the head's centre and vanishes under the face.
    b.Poly({{48, 44}, {72, 110}, {24, 110}}, robe);
    b.Circle({48, 44}, 12, kSkin);
    b.Poly({{38, 48}, {58, 48}, {48, 74}}, kWhite);
    b.Poly({{26, 38}, {70, 38}, {52, 2}}, hat);
    b.Box(Rect(24, 34, 48, 7), 3, hat);
    b.Star({50, 24}, 6, 2.5f, kGold);
    b.Circle({44, 44}, 1.8f, kDark);
    b.Circle({53, 44}, 1.8f, kDark);
    // The staff with its glowing orb.
    b.Line({80, 34}, {80, 110}, 4, kWood);
    b.Circle({80, 30}, 7, {0.4f, 0.9f, 1.0f, 1});
}

void PaintRaptor(const Brush& b) {
    const Color hide{0.3f, 0.7f, 0.3f, 1}, stripes{0.15f, 0.45f, 0.18f, 1};
    b.Line({50, 72}, {42, 108}, 6, hide);
    b.Line({58, 72}, {66, 108}, 6, hide);
    b.Poly({{6, 50}, {40, 56}, {40, 70}}, hide);
    b.Circle({50, 64}, 16, hide);
    b.Poly({{56, 54}, {70, 30}, {78, 36}, {64, 62}}, hide);
    // A round skull tapering to a long snout, its jaw hanging open.
    b.Circle({70, 29}, 9, hide);
    b.Poly({{66, 21}, {80, 20}, {92, 25}, {95, 30}, {86, 34}, {68, 38}}, hide);
    b.Poly({{70, 36}, {90, 33}, {84, 41}, {72, 44}}, hide);
    // The red mouth lies over the jaw just painted; before it, the jaw would cover most of the
    // red.
    b.Poly({{72, 36}, {88, 34}, {82, 38}}, {0.85f, 0.3f, 0.3f, 1});
    b.Circle({73, 26}, 2.5f, kDark);
    b.Circle({90, 26}, 1.2f, kDark);
    b.Line({44, 56}, {48, 70}, 2.5f, stripes);
    b.Line({52, 52}, {56, 68}, 2.5f, stripes);
    b.Line({58, 68}, {70, 76}, 3, hide);
}

void PaintStegosaur(const Brush& b) {
    const Color hide{0.9f, 0.55f, 0.2f, 1}, plates{0.85f, 0.22f, 0.2f, 1};
    // Each plate is 14 wide and the centres are 14 apart, so the bases touch in one row from x 15
    // to 71. The body comes later and covers the feet of the middle plates.
    for (float x : {22.0f, 36.0f, 50.0f, 64.0f}) b.Poly({{x - 7, 62}, {x, 38}, {x + 7, 62}}, plates);
    b.Poly({{4, 78}, {24, 66}, {24, 84}}, hide);
    b.Line({4, 78}, {0, 70}, 3, {0.95f, 0.9f, 0.8f, 1});
    b.Line({8, 76}, {6, 66}, 3, {0.95f, 0.9f, 0.8f, 1});
    b.Circle({44, 74}, 22, hide);
    for (float x : {30.0f, 42.0f, 54.0f, 62.0f}) b.Line({x, 86}, {x, 104}, 7, hide);
    b.Poly({{62, 70}, {84, 74}, {84, 86}, {62, 84}}, hide);
    b.Circle({86, 80}, 8, hide);
    b.Circle({88, 78}, 1.8f, kDark);
}

void PaintTyrant(const Brush& b) {
    const Color hide{0.8f, 0.2f, 0.18f, 1}, belly{0.95f, 0.75f, 0.55f, 1};
    b.Poly({{4, 96}, {30, 64}, {40, 84}}, hide);
    b.Line({38, 80}, {32, 110}, 9, hide);
    b.Line({56, 80}, {62, 110}, 9, hide);
    b.Poly({{40, 56}, {56, 30}, {70, 40}, {62, 66}}, hide);
    b.Circle({46, 70}, 20, hide);
    b.Circle({50, 74}, 11, belly);
    b.Line({60, 64}, {70, 72}, 3, hide);
    // A heavy skull: a rounded crown, a brow over the eye and a deep snout over the open jaw.
    b.Circle({58, 26}, 14, hide);
    b.Poly({{52, 14}, {70, 12}, {86, 16}, {94, 24}, {94, 34}, {86, 38}, {50, 40}}, hide);
    b.Poly({{50, 38}, {90, 40}, {86, 50}, {54, 46}}, hide);
    // Four teeth, each 6 wide and 6 long, hang from y 38 over the jaw, so they must follow it. The
    // last runs from x 82 to 88.
    for (float x : {58.0f, 66.0f, 74.0f, 82.0f}) b.Poly({{x, 38}, {x + 3, 44}, {x + 6, 38}}, kWhite);
    b.Line({54, 16}, {68, 18}, 3, {0.6f, 0.12f, 0.1f, 1});
    b.Circle({62, 23}, 3, kGold);
    b.Circle({62, 23}, 1.3f, kDark);
    b.Circle({90, 24}, 1.4f, kDark);
}

using Painter = std::function<void(const Brush&)>;

// The known cards' figures; a card the table adds later stands as a plain figure of its kind.
Painter PainterOf(const CardBaseInfo& card) {
    // Keyed by the exact name in the card table, capitals included. A new figure needs its entry
    // here and one for its ground in GroundOf, or the tile falls back to the pale grey.
    static const std::map<std::string, Painter> figures = {
        {"Archer", PaintArcher}, {"Knight", PaintKnight},       {"Wizard", PaintWizard},
        {"Raptor", PaintRaptor}, {"Stegosaur", PaintStegosaur}, {"Tyrant", PaintTyrant}};
    if (auto it = figures.find(card.name); it != figures.end()) return it->second;
    // Type 1 gets the archer and all other types the raptor.
    return card.type == CardBaseInfo::kPersonType ? Painter(PaintArcher) : Painter(PaintRaptor);
}

Color GroundOf(const CardBaseInfo& card) {
    static const std::map<std::string, Color> grounds = {
        {"Archer", {0.65f, 0.85f, 0.55f, 1}},   {"Knight", {0.55f, 0.7f, 0.95f, 1}},
        {"Wizard", {0.78f, 0.65f, 0.95f, 1}},   {"Raptor", {0.95f, 0.88f, 0.5f, 1}},
        {"Stegosaur", {0.6f, 0.85f, 0.85f, 1}}, {"Tyrant", {0.98f, 0.7f, 0.45f, 1}}};
    if (auto it = grounds.find(card.name); it != grounds.end()) return it->second;
    return {0.8f, 0.8f, 0.85f, 1};
}

// The last step of each picture: the image is taken from the painter here, so all painting must be
// done before.
std::shared_ptr<engine::Sprite> Finish(SpritePainter& painter) {
    return engine::Sprite::FromImage(painter.Take(), kPixelsPerUnit);
}

}  // namespace

std::shared_ptr<engine::Sprite> CardArt::Tile(const CardBaseInfo& card, bool owned) {
    SpritePainter painter(kWidth, kHeight);
    // Leaves a clear margin of 2 pixels on each side: the tile itself is 92 by 116.
    const Rect box(2, 2, kWidth - 4, kHeight - 4);
    painter.BevelBox(box, kTileRadius, owned ? GroundOf(card) : kLockedGround, kTileBevel);
    // The silhouette colour is a constant of the file, so its address stays valid while the brush
    // is in use.
    PainterOf(card)(Brush{painter, owned ? nullptr : &kSilhouette});
    // Drawn on the painter and not through the brush, so the mark stays white over the dark
    // figure.
    if (!owned) painter.Text("?", {16.0f, 20.0f}, 24, kWhite, 0, kWhite);
    return Finish(painter);
}

std::shared_ptr<engine::Sprite> CardArt::Figure(const CardBaseInfo& card) {
    SpritePainter painter(kWidth, kHeight);
    // Without a second member the brush has no forced colour and the figure keeps its own.
    PainterOf(card)(Brush{painter});
    return Finish(painter);
}

std::shared_ptr<engine::Sprite> CardArt::LevelBadge(int level) {
    constexpr int kStarStep = 22;
    // A level below 1 still gets one star, which also keeps the ribbon's index from going
    // negative.
    const int stars = level < 1 ? 1 : level;
    // Three stars make a badge 3 * 22 + 12 = 78 wide, with star centres at 17, 39 and 61: 17
    // pixels are left at both ends.
    SpritePainter painter(stars * kStarStep + 12, 32);
    static const Color ribbons[] = {{0.55f, 0.58f, 0.65f, 1}, {0.25f, 0.5f, 0.95f, 1}, {0.6f, 0.3f, 0.85f, 1},
                                    {0.95f, 0.55f, 0.1f, 1},  {0.9f, 0.2f, 0.3f, 1}};
    // The colours repeat after the fifth, so level 6 shows six stars on the first ribbon. The
    // array must keep at least kLevels entries.
    const Color ribbon = ribbons[(stars - 1) % kLevels];
    painter.BevelBox(Rect(1, 1, painter.width() - 2.0f, 30), 12, ribbon, 3);
    for (int i = 0; i < stars; ++i) painter.Star({17.0f + i * kStarStep, 16}, 9, 4, 5, kGold);
    return Finish(painter);
}

std::shared_ptr<engine::Sprite> CardArt::PriceCup() {
    SpritePainter painter(32, 32);
    painter.Polygon({{6, 4}, {26, 4}, {22, 18}, {10, 18}}, kGold);
    // The two rings are the handles, centred on the bowl's upper left and right edges.
    painter.Ring({6, 9}, 4, 2, kGold);
    painter.Ring({26, 9}, 4, 2, kGold);
    painter.Line({16, 18}, {16, 25}, 3, kGold);
    painter.RoundedBox(Rect(8, 24, 16, 5), 2, {0.85f, 0.6f, 0.1f, 1});
    return Finish(painter);
}

}  // namespace Vantrel
