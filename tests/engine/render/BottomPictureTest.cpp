// Drawing changed frames from the kept picture of their still bottom gives, pixel for pixel,
// the frame that drawing everything would; the picture goes when its bottom changes or when
// nothing is drawn over it any more.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/DrawnFrame.h"
#include "engine/render/Image.h"
#include "engine/render/Pixel.h"
#include "engine/render/SpanImage.h"

namespace engine {
namespace {

// Not a multiple of the tile, so that edge tiles are partial.
constexpr int kWidth = 250;
constexpr int kHeight = 190;

// One frame: a still scene, a texture (live or not) among it, a veil and a panel that moves.
struct Frame {
    int panelX = 40;
    int panelY = 30;
    bool panel = true;
    uint32_t mark = 0xffcc2200;  // a small fill on the panel
    int markDx = 0;
    int markW = 30;
    int markH = 10;
    uint32_t scenery = 0xff336699;
    uint32_t veil = 0x80000000;
    bool veiled = true;  // the veil drawn (a popup open)
    bool extraBelow = false;  // an operation inserted under the veil
    bool textured = false;    // the quad below shows the texture that can be live
    bool liveBelow = false;   // that texture is live: drawn anew every frame
    int width = kWidth;
    int height = kHeight;
    bool forget = false;  // the window forgets its frame before this one
    bool large = false;   // a panel of a popup's size, whose moves are drawn in bands
    bool opaque = false;  // the panel opaque but for its left edge, as a popup's body is
};

std::shared_ptr<const SpanImage> PanelLook(int width, int height, bool opaque = false) {
    Image image(width, height);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const float alpha = x < 10 ? 0.0f : (opaque || y % 20 < 10 ? 1.0f : 0.6f);
            image.At(x, y) = Pixel::FromStraight(x / float(width), y / float(height), 0.5f, alpha);
        }
    }
    return std::make_shared<const SpanImage>(std::move(image));
}

std::shared_ptr<const SpanImage> TileLook() {
    Image image(30, 30);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.At(x, y) = Pixel::FromStraight(0.9f, x / 30.0f, y / 30.0f, 0.8f);
    }
    return std::make_shared<const SpanImage>(std::move(image));
}

class BottomPictureTest : public ::testing::Test {
public:
    // A texture drawn anew every frame, as a render target is.
    Image liveTexture{8, 8};
    int frameNumber = 0;

    void Write(const Frame& f, DrawList& list) {
        const PixelRect whole{0, 0, f.width, f.height};
        list.Clear();
        list.AddClear(1, whole, 0xff000000);
        for (int i = 0; i < 12; ++i) {
            list.AddBlit(10 + i, tile, 7, (i % 6) * 40, (i / 6) * 90, whole);
        }
        list.AddFill(30, {20, 20, 120, 60}, whole, f.scenery);
        if (f.extraBelow) list.AddFill(31, {150, 100, 60, 60}, whole, 0x80008000);
        const Image* texture = &stillTexture;
        uint64_t textureId = 1;
        if (f.liveBelow) {
            liveTexture.Fill(Pixel::FromStraight(0.1f * (frameNumber % 10), 0.5f, 0.2f, 1));
            list.MarkLive(&liveTexture);
        }
        if (f.textured || f.liveBelow) {
            texture = &liveTexture;
            textureId = 2;
        }
        const Raster::Vertex quad[] = {{160, 120, 0, 0}, {240, 120, 1, 0}, {160, 180, 0, 1}, {240, 180, 1, 1}};
        const int triangles[] = {0, 2, 3, 0, 3, 1};
        list.AddTriangles(40, quad, triangles, texture, textureId, Raster::Wrap::Clamp, whole);
        if (f.veiled) list.AddFill(50, whole, whole, f.veil);  // the dim veil
        if (f.panel) {
            const auto& look = f.opaque ? (f.large ? largeOpaquePanel : opaquePanel) : (f.large ? largePanel : panel);
            list.AddBlit(60, look, (f.large ? 8 : 9) + (f.opaque ? 2 : 0), f.panelX, f.panelY, whole);
            list.AddFill(61, {f.panelX + 20 + f.markDx, f.panelY + 20, f.markW, f.markH}, whole, f.mark);
        }
    }

    // The frames drawn one after another through a DrawnFrame, each against a whole replay.
    ::testing::AssertionResult DrawsLikeWholeFrames(const std::vector<Frame>& frames) {
        for (const Frame& f : frames) {
            if (f.forget) drawn.Forget();
            if (target.width() != f.width || target.height() != f.height) target = Image(f.width, f.height);
            DrawList list;
            Write(f, list);
            drawn.Draw(list, target);
            Image whole(f.width, f.height);
            list.Replay(whole, {0, 0, f.width, f.height});
            for (int y = 0; y < f.height; ++y) {
                for (int x = 0; x < f.width; ++x) {
                    if (target.At(x, y) != whole.At(x, y)) {
                        return ::testing::AssertionFailure()
                               << "frame " << frameNumber << ": first difference at " << x << "," << y;
                    }
                }
            }
            ++frameNumber;
        }
        return ::testing::AssertionSuccess();
    }

    Image stillTexture{8, 8, 0xff808080};
    std::shared_ptr<const SpanImage> panel = PanelLook(100, 80);
    std::shared_ptr<const SpanImage> largePanel = PanelLook(420, 360);
    std::shared_ptr<const SpanImage> opaquePanel = PanelLook(100, 80, true);
    std::shared_ptr<const SpanImage> largeOpaquePanel = PanelLook(420, 360, true);
    std::shared_ptr<const SpanImage> tile = TileLook();
    DrawnFrame drawn;
    Image target{kWidth, kHeight};
};

// The panel at frame i of a slide to the right and down.
Frame Moving(int i) {
    Frame f;
    f.panelX = 10 + 17 * i;
    f.panelY = 5 + 11 * i;
    return f;
}

std::vector<Frame> Slide(int frames, const std::function<void(int, Frame&)>& vary = {}) {
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
        Frame f = Moving(i);
        if (vary) vary(i, f);
        out.push_back(f);
    }
    return out;
}

// The same frames on a target and with a panel large enough for bands.
std::vector<Frame> Enlarged(std::vector<Frame> frames) {
    for (Frame& f : frames) {
        f.width += 400;
        f.height += 500;
        f.large = true;
    }
    return frames;
}

// Operations under the panel: the clear, 12 tiles, the scenery fill, the quad, the veil.
constexpr std::size_t kUnderThePanel = 16;
constexpr std::size_t kUnderTheScenery = 13;
constexpr std::size_t kUnderTheQuad = 14;

TEST_F(BottomPictureTest, FramesDrawnFromTheKeptBottomMatchWholeFrames) {
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        std::size_t keptAtEnd;  // the depth of the picture kept after the last frame
    };
    const Case cases[] = {
        {"the top moving", Slide(8), kUnderThePanel},
        {"the bottom changing under a moving top",
         Slide(8, [](int i, Frame& f) { f.scenery = i % 3 == 0 ? 0xff336699 : 0xff996633; }), kUnderTheScenery},
        {"the bottom changing, then still under a moving top",
         Slide(9, [](int i, Frame& f) { f.scenery = 0xff300000u + std::min(i, 4) * 0x2000u; }), kUnderThePanel},
        {"the veil darkening, then still",
         Slide(9, [](int i, Frame& f) { f.veil = (std::min(i, 4) * 0x20u + 0x10u) << 24; }), kUnderThePanel},
        {"an operation inserted below, then removed", Slide(9, [](int i, Frame& f) { f.extraBelow = i >= 3 && i < 6; }),
         kUnderThePanel},
        {"a live texture below", Slide(8, [](int, Frame& f) { f.liveBelow = true; }), kUnderTheQuad},
        {"a texture below turning live", Slide(8, [](int i, Frame& f) {
             f.textured = true;
             f.liveBelow = i >= 4;
         }),
         kUnderTheQuad},
        {"the target resized", Slide(8, [](int i, Frame& f) { f.width = i < 4 ? kWidth : kWidth - 37; }),
         kUnderThePanel},
        {"forgotten between moves", Slide(8, [](int i, Frame& f) { f.forget = i == 4; }), kUnderThePanel},
        {"the top stops, then goes", Slide(8, [](int i, Frame& f) {
             if (i >= 4) f = Moving(4);
             f.panel = i < 7;
         }),
         0},
        // Under what an opaque panel covers whole nothing is restored: the panel writes it all.
        {"an opaque panel moving", Slide(8, [](int, Frame& f) { f.opaque = true; }), kUnderThePanel},
        {"an opaque panel moving, then translucent", Slide(8, [](int i, Frame& f) { f.opaque = i < 4; }),
         kUnderThePanel},
        {"a popup opening over the still scene", Slide(8, [](int i, Frame& f) {
             f.veiled = i >= 2;
             f.panel = i >= 2;
         }),
         kUnderThePanel},
        {"the panel pausing for a frame", Slide(9, [](int i, Frame& f) {
             if (i == 5) f = Moving(4);
             if (i == 5) f.markW = 90;
         }),
         kUnderThePanel},
    };
    for (const Case& c : cases) {
        drawn.Forget();
        EXPECT_TRUE(DrawsLikeWholeFrames(c.frames)) << c.what;
        EXPECT_EQ(drawn.keptDepth(), c.keptAtEnd) << c.what;
        // On a target of a game's size, with a panel of a popup's size, the changes are
        // large enough to be copied and drawn in bands at once.
        drawn.Forget();
        EXPECT_TRUE(DrawsLikeWholeFrames(Enlarged(c.frames))) << c.what << ", large";
        EXPECT_EQ(drawn.keptDepth(), c.keptAtEnd) << c.what << ", large";
    }
}

TEST_F(BottomPictureTest, APictureIsKeptOnlyWhereItPays) {
    // A small change on top (a piece dragged) draws as before.
    Frame marked = Moving(0);
    marked.mark = 0xff00cc22;
    ASSERT_TRUE(DrawsLikeWholeFrames({Moving(0), Moving(0), marked, Moving(0)}));
    EXPECT_EQ(drawn.keptDepth(), 0u) << "a change of a few pixels";
    // A panel moving over a still scene keeps the bottom up to the veil.
    ASSERT_TRUE(DrawsLikeWholeFrames(Slide(4)));
    EXPECT_EQ(drawn.keptDepth(), kUnderThePanel);
    // The panel still for a frame while a big part of it changes: no bottom to go deeper for.
    Frame paused = Moving(3);
    paused.markW = 100;
    paused.markH = 80;
    ASSERT_TRUE(DrawsLikeWholeFrames({paused}));
    EXPECT_EQ(drawn.keptDepth(), kUnderThePanel);
    // Frames without a change let it go after a while.
    std::vector<Frame> still(BottomPicture::kUnusedFrames + 1, paused);
    ASSERT_TRUE(DrawsLikeWholeFrames(still));
    EXPECT_EQ(drawn.keptDepth(), 0u) << "unused";
}

// What an operation writes whole, whatever lay under it: a clear, an opaque fill and a blit's
// opaque core, each within its clip; nothing of a translucent fill, of triangles, or below
// the size asked for.
TEST(DrawListOpaqueCovers, ClearsOpaqueFillsAndBlitCoresWithinTheirClips) {
    DrawList list;
    const PixelRect whole{0, 0, 400, 300};
    list.AddClear(1, {0, 0, 400, 100}, 0x80000000);
    list.AddFill(2, {10, 10, 100, 100}, whole, 0xff112233);
    list.AddFill(3, {10, 10, 100, 100}, whole, 0x80112233);
    list.AddFill(4, {0, 0, 100, 100}, {50, 20, 200, 200}, 0xff112233);
    // PanelLook(100, 80, true): opaque but for its ten clear columns on the left.
    list.AddBlit(5, PanelLook(100, 80, true), 1, 200, 150, whole);
    list.AddBlit(6, PanelLook(100, 80, true), 1, 200, 150, {0, 0, 250, 200});
    const Raster::Vertex quad[] = {{0, 0, 0, 0}, {90, 0, 1, 0}, {0, 90, 0, 1}, {90, 90, 1, 1}};
    const int triangles[] = {0, 2, 3, 0, 3, 1};
    list.AddTriangles(7, quad, triangles, nullptr, 0, Raster::Wrap::Clamp, whole);
    list.AddFill(8, {0, 0, 10, 10}, whole, 0xff112233);
    const std::vector<PixelRect> expected = {
        {0, 0, 400, 100}, {10, 10, 100, 100}, {50, 20, 50, 80}, {210, 150, 90, 80}, {210, 150, 40, 50}};
    EXPECT_EQ(list.OpaqueCovers(0, list.size(), 200), expected);
    EXPECT_EQ(list.OpaqueCovers(2, 4, 200), std::vector<PixelRect>({{50, 20, 50, 80}}));
}

}  // namespace
}  // namespace engine
