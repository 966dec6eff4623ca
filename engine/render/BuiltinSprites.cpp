/*
 * Paints the game's art in code and registers it with Sprites by name. Add pairs a name with a
 * closure that makes a fresh SpritePainter, runs the given paint function on it and turns the
 * pixels into a Sprite; AddWord does the same for text, whose size has to be measured first. The
 * group functions below supply the shapes, and RegisterAll runs them one after another. The
 * closures hold copies of what they need, because the locals of the group functions are gone once
 * those return. Shapes are layered in call order, so a later one covers an earlier one.
 * BlockColour reads the table that the coloured blocks are painted from.
 */
#include "engine/render/BuiltinSprites.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Sprites.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/TextImage.h"

namespace engine {

namespace {

constexpr int kBlock = BuiltinSprites::kBlockPixels;
constexpr float kBlockPpu = BuiltinSprites::kBlockPixelsPerUnit;
// At 100 pixels to the unit a 64-pixel icon is 0.64 units wide.
constexpr float kUiPpu = 100.0f;
constexpr int kIcon = 64;
constexpr int kPanel = 96;
// Wider than the panels' corners: a 28-pixel corner inset by 1 ends at 29, inside the 36. The two
// borders take 72 of the 96 pixels and leave 24 for the middle.
constexpr float kPanelBorder = 36.0f;
constexpr int kToastBox = 48;
// The same rule as for the panels: corners of 18 inset by 1 end at 19, within 20, and 8 of the 48
// pixels are left between the borders.
constexpr float kToastBorder = 20.0f;

// Channels are given as 0..255 and alpha as 0..1. The float divisor matters, since an integer one
// would turn every channel below 255 into 0. Nothing is clamped.
constexpr Color Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

struct NamedColour {
    const char* name;
    Color colour;
};

// AddBlocks puts "block_" before each name, while BlockColour compares the bare name. The 7 must
// grow with the list; were it larger than the list, the spare entries would have null names, which
// neither user can take.
constexpr std::array<NamedColour, 7> kBlockColours{{
    {"blue", Rgb(8, 111, 231)},
    {"green", Rgb(104, 218, 11)},
    {"mint", Rgb(8, 231, 157)},
    {"orange", Rgb(231, 123, 8)},
    {"pink", Rgb(231, 8, 215)},
    {"red", Rgb(251, 22, 22)},
    {"violet", Rgb(192, 13, 203)},
}};

// Gold and gray are painted as blocks too but stand outside the table, so BlockColour does not
// know them and answers white.
constexpr Color kGold = Rgb(250, 190, 30);
constexpr Color kGray = Rgb(150, 150, 158);
constexpr Color kInk = Rgb(60, 30, 90);          // outline of words and captions
constexpr Color kPanelLight = Rgb(246, 240, 228);
// The alpha of 0.92 lets a little of what lies behind the panel show through.
constexpr Color kPanelDark = Rgb(24, 34, 64, 0.92f);
// The gold of highlighted buttons and selected tabs: deep enough that their white captions,
// small ones too, read on it at 4.5:1.
constexpr Color kAmber = Rgb(180, 92, 0);
// The green and orange of buttons, likewise deep enough for white captions at 4.5:1.
constexpr Color kButtonGreen = Rgb(34, 134, 42);
constexpr Color kButtonOrange = Rgb(200, 78, 10);
constexpr Color kToastDark = Rgb(28, 28, 32, 0.9f);
constexpr Color kIconWhite = Color::White();

using Paint = std::function<void(SpritePainter&)>;

// Everything is captured by value, so the closure can run after the caller has returned. Each run
// starts on its own painter, so no paint function sees what another has drawn.
void Add(const std::string& name, int w, int h, float ppu, Paint paint, Sprite::Border border = {}) {
    Sprites::Register(name, [w, h, ppu, paint, border] {
        SpritePainter painter(w, h);
        paint(painter);
        return Sprite::FromImage(painter.Take(), ppu, border);
    });
}

// A rectangle that leaves the same margin on all four sides: Inset(64, 64, 1) is (1, 1, 62, 62).
// The margin is taken off twice from the width and the height, once for each side.
Rect Inset(int w, int h, float by) { return Rect(by, by, w - 2 * by, h - 2 * by); }

void AddBlock(const std::string& name, Color colour) {
    Add(name, kBlock, kBlock, kBlockPpu, [colour](SpritePainter& p) { p.BevelBox(Inset(kBlock, kBlock, 1), 10, colour, 7); });
}

// Three stars on top of each other: a shadow, the body and a pale highlight. y grows downwards, so
// the shadow falls to the lower right and the highlight sits higher. With outer 26 the highlight
// is raised by 3.9 pixels and has an outer radius of 11.7. The shadow reaches at most 32 + 2 + 26
// = 60, inside the 64 pixels.
void AddStar(const std::string& name, Color colour, float outer, float inner) {
    Add(name, kBlock, kBlock, kBlockPpu, [=](SpritePainter& p) {
        const Vec2 c{kBlock * 0.5f, kBlock * 0.5f};
        p.Star(c + Vec2{1.5f, 2.0f}, outer, inner, 5, Color(0, 0, 0, 0.3f));
        p.Star(c, outer, inner, 5, colour);
        p.Star(c - Vec2{0, outer * 0.15f}, outer * 0.45f, inner * 0.45f, 5, Color(1, 1, 1, 0.35f));
    });
}

void AddBlocks() {
    for (const NamedColour& c : kBlockColours) AddBlock(std::string("block_") + c.name, c.colour);
    AddBlock("block_gold", kGold);
    AddBlock("block_gray", kGray);
    // The same picture as "block_gray" under a second name; the same goes for "star" and
    // "gainedStar", and for "shadow" and "block_shadow".
    AddBlock("gray", kGray);
    AddStar("block_star", Rgb(255, 252, 235), 20, 9);
    AddStar("block_star_gold", Rgb(255, 214, 60), 20, 9);
    AddStar("star", Rgb(255, 214, 60), 26, 12);
    AddStar("gainedStar", Rgb(255, 214, 60), 26, 12);
    Add("shadow", kBlock, kBlock, kBlockPpu, [](SpritePainter& p) { p.RoundedBox(Inset(kBlock, kBlock, 1), 10, Color(0, 0, 0, 0.35f)); });
    Add("block_shadow", kBlock, kBlock, kBlockPpu, [](SpritePainter& p) { p.RoundedBox(Inset(kBlock, kBlock, 1), 10, Color(0, 0, 0, 0.35f)); });
    // The faint fill leaves the cell beneath visible and the nearly opaque outline carries the
    // mark. The outline comes second so that the fill does not tint it.
    Add("hint", kBlock, kBlock, kBlockPpu, [](SpritePainter& p) {
        p.RoundedBox(Inset(kBlock, kBlock, 1), 10, Color(1, 1, 1, 0.25f));
        p.RoundedOutline(Inset(kBlock, kBlock, 1), 10, 5, Color(1, 1, 1, 0.95f));
    });
    Add("board_tile", kBlock, kBlock, kBlockPpu, [](SpritePainter& p) {
        p.RoundedBox(Inset(kBlock, kBlock, 1), 10, Rgb(14, 22, 46, 0.75f));
        // The lighter face spans 3..61 across and 4..61 down, within an outer box of 1..63. The
        // dark edge is therefore 2 pixels wide at the sides and the bottom and 3 at the top. Both
        // boxes are translucent, so the face mixes with the dark box under it.
        p.RoundedBox(Rect(3, 4, kBlock - 6, kBlock - 7), 8, Rgb(34, 46, 82, 0.9f));
    });
}

void AddPanels() {
    const Sprite::Border panelBorder{kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder};
    Add("panel", kPanel, kPanel, kUiPpu, [](SpritePainter& p) { p.BevelBox(Inset(kPanel, kPanel, 1), 28, kPanelLight, 6); }, panelBorder);
    Add("panel_dark", kPanel, kPanel, kUiPpu, [](SpritePainter& p) { p.RoundedBox(Inset(kPanel, kPanel, 1), 28, kPanelDark); }, panelBorder);
    // The toast's box: small corners, so that a one-line toast keeps its rounded ends.
    Add("toast_box", kToastBox, kToastBox, kUiPpu, [](SpritePainter& p) { p.RoundedBox(Inset(kToastBox, kToastBox, 1), 18, kToastDark); },
        Sprite::Border{kToastBorder, kToastBorder, kToastBorder, kToastBorder});
    // Uses the blocks' pixels per unit, not the panels' 100, so its corners keep the same scale as
    // the cells: 96 pixels are about 1.66 units.
    Add("board_bg", kPanel, kPanel, kBlockPpu, [](SpritePainter& p) { p.RoundedBox(Inset(kPanel, kPanel, 1), 24, Rgb(12, 18, 40, 0.85f)); }, panelBorder);
    // 4 pixels at 4 to the unit make exactly one world unit, so an object's scale is also its
    // size. "black", "circle", "ring" and "ring_thin" keep to this as well.
    Add("white", 4, 4, 4.0f, [](SpritePainter& p) { p.Clear(Color::White()); });
    Add("black", 4, 4, 4.0f, [](SpritePainter& p) { p.Clear(Color::Black()); });
    Add("circle", 64, 64, 64.0f, [](SpritePainter& p) { p.Circle({32, 32}, 31.5f, Color::White()); });
    Add("ring", 64, 64, 64.0f, [](SpritePainter& p) { p.Ring({32, 32}, 28, 6, Color::White()); });
    // One unit across with a fine line at its very edge: scaled up round a whole piece it stays
    // a light stroke and leaves the piece nearly all of its inside.
    Add("ring_thin", 128, 128, 128.0f, [](SpritePainter& p) { p.Ring({64, 64}, 61, 4, Color::White()); });
    Add("glow", 128, 128, kUiPpu, [](SpritePainter& p) { p.Glow({64, 64}, 64, Color::White()); });
    Add("particle", 32, 32, kUiPpu, [](SpritePainter& p) { p.Glow({16, 16}, 16, Color::White()); });
    // The dash covers 32 of the 64 pixels, from 4 to 36. Copies laid end to end therefore show
    // dashes and gaps of equal length.
    Add("dash_line", 64, 16, 64.0f, [](SpritePainter& p) { p.RoundedBox(Rect(4, 2, 32, 12), 6, Color::White()); });
    // The gradient changes only from top to bottom, so a few pixels are enough: 32 x 48 at 2 to
    // the unit cover 16 x 24 units.
    Add("background", 32, 48, 2.0f, [](SpritePainter& p) {
        p.VerticalGradient(Rgb(40, 62, 120), Rgb(18, 26, 58));
    });
    const Color tints[] = {Rgb(236, 246, 255), Rgb(255, 244, 214)};
    // The bound is the number of tints, and the names count from 1: "quest_list_block_bg_01" and
    // "quest_list_block_bg_02". The leading 0 is fixed text, so it suits one-digit numbers.
    for (int i = 0; i < 2; ++i) {
        const Color tint = tints[i];
        Add("quest_list_block_bg_0" + std::to_string(i + 1), 128, 128, kUiPpu,
            [tint](SpritePainter& p) { p.BevelBox(Inset(128, 128, 2), 22, tint, 6); });
    }
}

void AddButtons() {
    struct Named { const char* name; Color colour; };
    // "button" shares the colour of "button_blue", so the two have to be changed together to stay
    // alike.
    const Named buttons[] = {{"button_green", kButtonGreen}, {"button_blue", Rgb(50, 140, 240)},
                             {"button_orange", kButtonOrange}, {"button_red", Rgb(230, 60, 60)},
                             {"button_gray", Rgb(150, 150, 160)}, {"button_yellow", kAmber},
                             {"button", Rgb(50, 140, 240)}};
    // The corners end at 29, inside the border of 30. In a height of 64 this leaves 4 rows between
    // the borders, and in a width of 128 it leaves 68 columns.
    const Sprite::Border border{30, 30, 30, 30};
    for (const Named& b : buttons) {
        // Copied out because the array is local to this function and the closure must not refer to
        // it.
        const Color colour = b.colour;
        Add(b.name, 128, 64, kUiPpu, [colour](SpritePainter& p) { p.BevelBox(Inset(128, 64, 1), 28, colour, 8); }, border);
    }
}

// Icons: white shapes on a transparent 64-pixel square, tinted by their renderer.
void AddIcon(const std::string& name, Paint paint) { Add("icon_" + name, kIcon, kIcon, kUiPpu, std::move(paint)); }

// Coordinates start at the top left with y downwards: the roof of "home" peaks at y = 8 and its
// floor is at 56. Parts in a colour of their own are tinted along with the white ones.
void AddIcons() {
    const Color w = kIconWhite;
    AddIcon("play", [w](SpritePainter& p) { p.Polygon({{20, 12}, {52, 32}, {20, 52}}, w); });
    // The bars cover 16..27 and 37..48, which leaves 16 pixels free on either side.
    AddIcon("pause", [w](SpritePainter& p) { p.RoundedBox(Rect(16, 12, 11, 40), 3, w); p.RoundedBox(Rect(37, 12, 11, 40), 3, w); });
    AddIcon("close", [w](SpritePainter& p) { p.Line({16, 16}, {48, 48}, 9, w); p.Line({48, 16}, {16, 48}, 9, w); });
    AddIcon("plus", [w](SpritePainter& p) { p.Line({32, 12}, {32, 52}, 10, w); p.Line({12, 32}, {52, 32}, 10, w); });
    AddIcon("check", [w](SpritePainter& p) { p.Line({14, 34}, {27, 47}, 9, w); p.Line({27, 47}, {51, 18}, 9, w); });
    AddIcon("star", [w](SpritePainter& p) { p.Star({32, 33}, 28, 12, 5, w); });
    AddIcon("back", [w](SpritePainter& p) { p.Polygon({{10, 32}, {32, 12}, {32, 24}, {54, 24}, {54, 40}, {32, 40}, {32, 52}}, w); });
    AddIcon("home", [w](SpritePainter& p) { p.Polygon({{32, 8}, {56, 30}, {48, 30}, {48, 56}, {16, 56}, {16, 30}, {8, 30}}, w); });
    AddIcon("video", [w](SpritePainter& p) { p.RoundedBox(Rect(6, 16, 38, 32), 6, w); p.Polygon({{44, 32}, {58, 20}, {58, 44}}, w); });
    AddIcon("rotate", [w](SpritePainter& p) { p.Ring({32, 34}, 18, 7, w); p.Polygon({{40, 6}, {54, 18}, {38, 26}}, w); });
    AddIcon("refresh", [w](SpritePainter& p) { p.Ring({32, 32}, 18, 7, w); p.Polygon({{44, 4}, {56, 18}, {40, 22}}, w); p.Polygon({{20, 60}, {8, 46}, {24, 42}}, w); });
    AddIcon("train", [w](SpritePainter& p) {
        p.RoundedBox(Rect(8, 14, 40, 28), 5, w); p.RoundedBox(Rect(44, 24, 12, 18), 3, w);
        p.Circle({18, 48}, 7, w); p.Circle({40, 48}, 7, w);
    });
    AddIcon("barrel", [w](SpritePainter& p) {
        p.RoundedBox(Rect(14, 8, 36, 48), 12, w);
        // Translucent black over the white body gives a darker shade, so the hoops still stand out
        // whatever tint the icon gets. They must follow the body, or it would cover them.
        p.RoundedBox(Rect(12, 20, 40, 5), 2, Color(0, 0, 0, 0.35f)); p.RoundedBox(Rect(12, 40, 40, 5), 2, Color(0, 0, 0, 0.35f));
    });
    AddIcon("color", [](SpritePainter& p) {
        // These repeat the red, green and blue of kBlockColours by hand; a change to the table
        // does not reach them.
        p.Circle({24, 24}, 14, Rgb(251, 22, 22)); p.Circle({40, 24}, 14, Rgb(104, 218, 11)); p.Circle({32, 40}, 14, Rgb(8, 111, 231));
    });
    AddIcon("flower", [w](SpritePainter& p) {
        for (int i = 0; i < 6; ++i) {
            // Six petals 60 degrees apart, their centres 14 pixels from the middle. With a radius
            // of 10 each reaches from 4 to 24 pixels out, so the flower fills 8..56 and neighbours
            // overlap.
            const float a = i * math::kPi / 3.0f;
            p.Circle({32 + 14 * std::cos(a), 32 + 14 * std::sin(a)}, 10, w);
        }
        // Painted last: its radius of 9 covers the gap of 4 pixels in the middle and the inner
        // ends of the petals.
        p.Circle({32, 32}, 9, Rgb(255, 214, 60));
    });
    AddIcon("cup", [w](SpritePainter& p) {
        p.Polygon({{14, 8}, {50, 8}, {44, 34}, {20, 34}}, w); p.RoundedBox(Rect(28, 32, 8, 14), 2, w);
        p.RoundedBox(Rect(18, 46, 28, 8), 3, w); p.Ring({14, 18}, 7, 4, w); p.Ring({50, 18}, 7, 4, w);
    });
    AddIcon("gift", [w](SpritePainter& p) {
        p.RoundedBox(Rect(10, 24, 44, 32), 4, w); p.RoundedBox(Rect(6, 16, 52, 10), 3, w);
        // The ribbon covers 29..35, centred on 32, and runs from the top of the lid at 16 to the
        // bottom of the box at 56.
        p.RoundedBox(Rect(29, 16, 6, 40), 0, Color(0, 0, 0, 0.3f)); p.Ring({24, 12}, 6, 4, w); p.Ring({40, 12}, 6, 4, w);
    });
    // The body starts at y = 28, below the centre of the ring at 24, and fills the lower part of
    // its hole, so only the upper arc is left as the shackle.
    AddIcon("lock", [w](SpritePainter& p) { p.Ring({32, 24}, 12, 6, w); p.RoundedBox(Rect(14, 28, 36, 28), 5, w); });
    // An inner radius of 20 close to the outer 28 makes the eight points short, so they read as
    // the teeth of a gear. The hub is a dark shade and not a hole.
    AddIcon("settings", [w](SpritePainter& p) { p.Star({32, 32}, 28, 20, 8, w); p.Circle({32, 32}, 9, Color(0, 0, 0, 0.45f)); });
    AddIcon("sound", [w](SpritePainter& p) {
        p.Polygon({{6, 24}, {18, 24}, {32, 10}, {32, 54}, {18, 40}, {6, 40}}, w);
        p.Line({40, 24}, {43, 32}, 4, w); p.Line({43, 32}, {40, 40}, 4, w);
        p.Line({48, 16}, {54, 32}, 4, w); p.Line({54, 32}, {48, 48}, 4, w);
    });
    AddIcon("music", [w](SpritePainter& p) { p.Circle({22, 46}, 9, w); p.Line({29, 46}, {29, 10}, 5, w); p.Line({29, 10}, {48, 18}, 6, w); });
    // The ring and the bar come after the letters so that they cross them out.
    AddIcon("no_ad", [w](SpritePainter& p) { p.Text("AD", {32, 32}, 26, w, 0, w); p.Ring({32, 32}, 26, 5, Rgb(230, 60, 60)); p.Line({14, 50}, {50, 14}, 5, Rgb(230, 60, 60)); });
    AddIcon("leaderboard", [w](SpritePainter& p) { p.RoundedBox(Rect(6, 30, 14, 26), 2, w); p.RoundedBox(Rect(25, 12, 14, 44), 2, w); p.RoundedBox(Rect(44, 22, 14, 34), 2, w); });
    AddIcon("calendar", [w](SpritePainter& p) {
        p.RoundedBox(Rect(8, 12, 48, 44), 6, w); p.RoundedBox(Rect(8, 12, 48, 10), 4, Rgb(230, 60, 60));
        // The cells start at 14, 28 and 42 and are 9 wide, so the last ends at 51, inside the
        // page's edge at 56.
        for (int i = 0; i < 3; ++i) p.RoundedBox(Rect(14 + i * 14.0f, 30, 9, 8), 1, Color(0, 0, 0, 0.35f));
    });
    AddIcon("quest", [w](SpritePainter& p) { p.Circle({32, 32}, 26, w); p.Text("!", {32, 32}, 36, Rgb(250, 150, 30), 0, w); });
}

// The booster effects that drive over and fire up the board: drawn in their own colours with a
// dark rim, so that they read on the dark board and on blocks of any colour.
void AddBoosterEffects() {
    const Color rim = Rgb(28, 24, 40);
    const Color window = Rgb(255, 226, 110);
    Add("effect_train", 192, 96, kUiPpu, [=](SpritePainter& p) {
        const Color car = Rgb(40, 120, 230), engineBody = Rgb(226, 52, 44), wheel = Rgb(52, 52, 60);
        // Each rim is a box 4 pixels larger on every side than the coloured box painted over it:
        // 4..82 round 8..78 here.
        p.RoundedBox(Rect(4, 26, 78, 48), 9, rim);
        p.RoundedBox(Rect(8, 30, 70, 40), 6, car);
        p.RoundedBox(Rect(16, 36, 22, 14), 3, window);
        p.RoundedBox(Rect(46, 36, 22, 14), 3, window);
        // The coupling bridges the gap between the car's rim, which ends at 82, and the engine's,
        // which starts at 84. Both engine rims are painted later and cover its right end.
        p.RoundedBox(Rect(76, 54, 16, 8), 2, rim);
        // The rims of chimney, cab and boiler all come before their fills. Painted part by part,
        // the rim of one would draw a dark line across another where they join.
        p.RoundedBox(Rect(146, 12, 22, 34), 4, rim);
        p.RoundedBox(Rect(84, 8, 48, 66), 8, rim);
        p.RoundedBox(Rect(84, 36, 104, 38), 8, rim);
        // Runs down to 46 without a rim of its own at the foot; the boiler, painted later from 40
        // on, covers the lower end.
        p.RoundedBox(Rect(150, 16, 14, 30), 3, Rgb(70, 70, 80));
        p.RoundedBox(Rect(88, 12, 40, 58), 6, engineBody);
        p.RoundedBox(Rect(88, 40, 96, 30), 6, engineBody);
        p.RoundedBox(Rect(96, 20, 24, 16), 3, window);
        p.Circle({178, 50}, 5, window);
        // The first two wheels carry the car and the other three the engine. They are painted
        // last, over the bodies, and reach down to 78 + 13 = 91 of the 96 pixels.
        for (const float x : {26.0f, 60.0f, 106.0f, 136.0f, 166.0f}) {
            p.Circle({x, 78}, 13, rim);
            p.Circle({x, 78}, 10, wheel);
            p.Circle({x, 78}, 4, Rgb(200, 200, 210));
        }
    });
    Add("effect_barrel", 96, 96, kUiPpu, [=](SpritePainter& p) {
        const Color wood = Rgb(176, 104, 46), stave = Rgb(138, 76, 30), band = Rgb(150, 156, 170);
        p.RoundedBox(Rect(14, 4, 68, 88), 22, rim);
        p.RoundedBox(Rect(18, 8, 60, 80), 18, wood);
        p.RoundedBox(Rect(35, 10, 5, 76), 2, stave);
        p.RoundedBox(Rect(56, 10, 5, 76), 2, stave);
        p.RoundedBox(Rect(24, 12, 10, 72), 5, Rgb(206, 138, 74));
        // The hoops come after the staves so that they run across them. At 16..80 they stand out 2
        // pixels beyond the wood on each side but stay inside the rim, which covers 14..82.
        p.RoundedBox(Rect(16, 24, 64, 9), 3, band);
        p.RoundedBox(Rect(16, 64, 64, 9), 3, band);
        p.RoundedBox(Rect(30, 6, 36, 10), 5, rim);
    });
}

// Bold words and captions with a dark outline, sized to their text.
void AddWord(const std::string& name, const std::string& text, int pixelSize, Color colour, int outline) {
    Sprites::Register(name, [=] {
        // Must get the same text, pixel size and outline as the Text call below, or the word would
        // not fit its image.
        const TextImage::Size size = TextImage::Measure(text, pixelSize, true, outline);
        const int margin = 4;
        // The margin is added on both sides: a text measured at 100 x 40 gets an image of 108 x 48
        // and is centred on (54, 24).
        SpritePainter painter(size.width + 2 * margin, size.height + 2 * margin);
        painter.Text(text, {painter.width() * 0.5f, painter.height() * 0.5f}, pixelSize, colour, outline, kInk);
        return Sprite::FromImage(painter.Take(), kUiPpu);
    });
}

// The mark of an offer paid with a rewarded video: a white camera on a red disc with a white
// rim, bright enough to read at a glance on the board, the panels and the buttons.
void AddBadges() {
    constexpr int kBadge = 96;
    Add("badge_video", kBadge, kBadge, kUiPpu, [](SpritePainter& p) {
        // The shadow is as large as the white disc but 3 pixels lower, so only a crescent shows
        // below it. It ends at 51 + 44 = 95, just inside the image.
        p.Circle({48, 51}, 44, Color(0, 0, 0, 0.3f));
        p.Circle({48, 48}, 44, kIconWhite);
        p.Circle({48, 48}, 38, Rgb(232, 48, 60));
        p.RoundedBox(Rect(20, 33, 38, 30), 7, kIconWhite);
        // The lens starts at 56, 2 pixels inside the camera's body, so no seam shows between them.
        // Together they cover 20..76, centred on 48 like the disc.
        p.Polygon({{56, 48}, {76, 34}, {76, 62}}, kIconWhite);
    });
}

void AddWords() {
    struct Word { const char* key; const char* text; Color colour; };
    const Word words[] = {{"good", "Good!", Rgb(120, 230, 90)},       {"cool", "Cool!", Rgb(90, 210, 250)},
                          {"nice", "Nice!", Rgb(255, 200, 60)},       {"great", "Great!", Rgb(255, 150, 40)},
                          {"welldone", "Well Done!", Rgb(255, 110, 170)}, {"awesome", "Awesome!", Rgb(200, 110, 255)},
                          {"amazing", "Amazing!", Rgb(255, 90, 90)},  {"perfect", "Perfect!", Rgb(255, 220, 60)}};
    // Praise words get the prefix "txt_" and the smaller captions below "text_"; the two are easy
    // to mix up when asking for a sprite.
    for (const Word& word : words) AddWord(std::string("txt_") + word.key, word.text, 72, word.colour, 5);
    AddWord("text_try", "Try", 40, Color::White(), 3);
    // Registers "text_x0" to "text_x9"; larger numbers get no caption here.
    for (int n = 0; n <= 9; ++n) {
        std::string caption = "x";
        caption += std::to_string(n);
        AddWord("text_" + caption, caption, 40, Color::White(), 3);
    }
}

void AddLeaderboard() {
    const std::string dir = "Image/leaderboard/";
    const Color medals[] = {Rgb(250, 200, 40), Rgb(200, 205, 215), Rgb(210, 140, 80)};
    for (int rank = 1; rank <= 3; ++rank) {
        // Ranks count from 1 and the array from 0.
        const Color medal = medals[rank - 1];
        Add(dir + "lb_rank_" + std::to_string(rank), kIcon, kIcon, kUiPpu, [medal, rank](SpritePainter& p) {
            p.Circle({32, 32}, 28, medal);
            p.Ring({32, 32}, 24, 3, Color(1, 1, 1, 0.6f));
            p.Text(std::to_string(rank), {32, 32}, 30, Color::White(), 2, kInk);
        });
    }
    for (int frame = 1; frame <= 4; ++frame) {
        Add(dir + "lb_loading_" + std::to_string(frame), kIcon, kIcon, kUiPpu, [frame](SpritePainter& p) {
            for (int i = 0; i < 8; ++i) {
                // Eight dots 45 degrees apart; each frame turns the whole circle by a further 22.5
                // degrees.
                const float a = i * math::kPi / 4.0f + frame * math::kPi / 8.0f;
                // Alpha runs from 0.25 to 1 in steps round the circle, and each frame moves it on
                // by two dots: the brightest is i = 5 in frame 1, since (5 + 2) % 8 = 7, and i = 3
                // in frame 2. The remainder becomes a float before the division by 7, so no step
                // is lost.
                const float alpha = 0.25f + 0.75f * ((i + 2 * frame) % 8) / 7.0f;
                p.Circle({32 + 22 * std::cos(a), 32 + 22 * std::sin(a)}, 5, Color(1, 1, 1, alpha));
            }
        });
    }
    const Sprite::Border tab{24, 24, 24, 24};
    Add(dir + "lb_date_on", 128, 64, kUiPpu, [](SpritePainter& p) { p.BevelBox(Inset(128, 64, 1), 24, kAmber, 6); }, tab);
    Add(dir + "lb_date_off", 128, 64, kUiPpu, [](SpritePainter& p) { p.RoundedBox(Inset(128, 64, 1), 24, Rgb(70, 90, 140)); }, tab);
    Add(dir + "lb_local_btn_on", 128, 64, kUiPpu, [](SpritePainter& p) { p.BevelBox(Inset(128, 64, 1), 24, kButtonGreen, 6); }, tab);
}

}  // namespace

// The groups do not use each other's results. A new group has to be called here, or its names stay
// unregistered.
void BuiltinSprites::RegisterAll() {
    AddBlocks();
    AddPanels();
    AddButtons();
    AddIcons();
    AddBoosterEffects();
    AddBadges();
    AddWords();
    AddLeaderboard();
}

// Takes the bare name: "blue" is found, while "block_blue" gives white. The comparison is by
// content and case-sensitive.
Color BuiltinSprites::BlockColour(const std::string& colourName) {
    for (const NamedColour& c : kBlockColours) {
        if (colourName == c.name) return c.colour;
    }
    return Color::White();
}

}  // namespace engine
