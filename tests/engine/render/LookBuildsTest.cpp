// Looks a frame lacks are queued while it is recorded and built together before it is
// replayed: what the frame shows must be what drawing each look at once shows, a look queued
// twice is built once, and nothing may show a look before it is built.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/LookBuilds.h"
#include "engine/render/LookCache.h"
#include "engine/render/LookStore.h"
#include "engine/render/Pixel.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {
namespace {

constexpr int kSide = 24;
constexpr float kBorder = 6;
// Has to hold both drawings: the larger one has its origin at y 410 and grows upwards from there,
// so its 300 rows take 110 to 409 and its 380 columns 10 to 389.
constexpr int kTarget = 420;
const PixelRect kWhole{0, 0, kTarget, kTarget};
const Rect kView{0, 0, kTarget, kTarget};  // one unit a pixel

// The four channels are four bytes of one generator step, so neighbours differ in colour and in
// alpha, and a look shifted or scaled wrongly would hardly match. The fixed seed gives the same
// sprite on each run.
std::shared_ptr<Sprite> Speckled() {
    Image image(kSide, kSide);
    uint32_t seed = 7;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.At(x, y) = Pixel::FromStraight((seed >> 8 & 255) / 255.0f, (seed >> 16 & 255) / 255.0f,
                                                 (seed >> 24) / 255.0f, (seed & 255) / 255.0f);
        }
    }
    return Sprite::FromImage(std::move(image), 1.0f, {kBorder, kBorder, kBorder, kBorder}, {0, 0});
}

Image Grey() {
    Image image(kTarget, kTarget);
    image.Fill(Pixel::FromStraight(0.5f, 0.5f, 0.5f, 1));
    return image;
}

struct Drawing {
    const char* name;
    int w, h;  // a small look is one piece, a large one is built in parts
    int x, y;
};

const std::vector<Drawing> kDrawings = {
        {"one look", 90, 70, 20, 100},
        {"a panel built in parts", 380, 300, 10, 410},
};

// Takes no flag for queueing: a look is queued when the context records into a DrawList while a
// LookBuilds batch is open, and built at once otherwise.
void Draw(const Sprite& sprite, const Drawing& d, const DrawContext& context, LookCache& cache) {
    const std::vector<SpriteQuad> quads = SpriteGeometry::Build(
            sprite, SpriteDrawMode::Sliced, {static_cast<float>(d.w), static_cast<float>(d.h)}, {0, 0}, 1.0f);
    PixelMapping mapping;
    mapping.origin = {static_cast<float>(d.x), static_cast<float>(d.y)};
    context.DrawQuads(sprite, quads, mapping, 0xffffffffu, 3, cache);
}

class LookBuildsTest : public ::testing::Test {
protected:
    LookBuildsTest() { LookStore::Clear(); }
    ~LookBuildsTest() override {
        // The batch and the store are static, so they outlive a test. Close comes first because a
        // test may leave a batch open, as the last one here does; after the tests that closed
        // theirs it runs again, with no batch open.
        LookBuilds::Close();
        LookStore::Clear();
    }

    // What drawing d at once, outside any batch, shows.
    Image AtOnce(const Drawing& d) {
        Image image = Grey();
        LookCache cache;
        Draw(*sprite, d, DrawContext(image, kWhole, kView), cache);
        // Without this the caller's next draw would find the look in the store and queue nothing,
        // and the checks on queued() would fail.
        LookStore::Clear();
        return image;
    }

    std::shared_ptr<Sprite> sprite = Speckled();
};

TEST_F(LookBuildsTest, AFrameRecordedInABatchShowsWhatDrawingAtOnceShows) {
    for (const Drawing& d : kDrawings) {
        const Image expected = AtOnce(d);
        Image frame = Grey();
        DrawList list;
        LookCache cache;
        LookBuilds::Open();
        Draw(*sprite, d, DrawContext(frame, kWhole, kView, &list), cache);
        // Shows that the draw really went through the queue; otherwise the comparison below would
        // only test drawing at once.
        EXPECT_GT(LookBuilds::queued(), 0u) << d.name;
        LookBuilds::Close();
        EXPECT_EQ(LookBuilds::queued(), 0u) << d.name;
        list.Replay(frame, kWhole);
        EXPECT_EQ(frame.pixels(), expected.pixels()) << d.name;
        LookStore::Clear();
    }
}

TEST_F(LookBuildsTest, ALookTwoRenderersQueueInOneFrameIsBuiltOnce) {
    const Drawing& d = kDrawings[0];
    const Image expected = AtOnce(d);
    Image first = Grey(), second = Grey();
    DrawList firstList, secondList;
    // Two caches stand for two renderers, so only the state shared behind them can spare the
    // second build.
    LookCache firstCache, secondCache;
    LookBuilds::Open();
    Draw(*sprite, d, DrawContext(first, kWhole, kView, &firstList), firstCache);
    Draw(*sprite, d, DrawContext(second, kWhole, kView, &secondList), secondCache);
    EXPECT_EQ(LookBuilds::queued(), 1u);
    // Checked before Close, so builds() counts a look when it is queued, not when its pixels are
    // made.
    EXPECT_EQ(firstCache.builds() + secondCache.builds(), 1);
    LookBuilds::Close();
    firstList.Replay(first, kWhole);
    secondList.Replay(second, kWhole);
    EXPECT_EQ(first.pixels(), expected.pixels());
    EXPECT_EQ(second.pixels(), expected.pixels());
}

TEST_F(LookBuildsTest, DrawingAQueuedLookAtOnceBuildsItFirst) {
    for (const Drawing& d : kDrawings) {
        const Image expected = AtOnce(d);
        Image recorded = Grey(), immediate = Grey();
        DrawList list;
        LookCache recordingCache, immediateCache;
        LookBuilds::Open();
        Draw(*sprite, d, DrawContext(recorded, kWhole, kView, &list), recordingCache);
        // A camera drawing into a texture draws at once, in the middle of the batch.
        Draw(*sprite, d, DrawContext(immediate, kWhole, kView), immediateCache);
        // The immediate draw needs pixels now and cannot wait for Close, so the queue is already
        // empty while the batch is still open.
        EXPECT_EQ(LookBuilds::queued(), 0u) << d.name;
        EXPECT_EQ(immediate.pixels(), expected.pixels()) << d.name;
        LookBuilds::Close();
        LookStore::Clear();
    }
}

TEST_F(LookBuildsTest, ABatchLeftOpenIsBuiltWhenTheNextOneOpens) {
    LookBuilds::Open();
    // Pixel (2, 1) is the last of a 3 x 2 image, so finding it set shows that the callback ran on
    // an image of the size asked for.
    const auto look = LookBuilds::Later(3, 2, [](Image& image, const PixelRect&) { image.At(2, 1) = Pixel::kOpaque; });
    EXPECT_TRUE(look->pending());
    LookBuilds::Open();
    EXPECT_FALSE(look->pending());
    EXPECT_EQ(look->image().At(2, 1), Pixel::kOpaque);
}

}  // namespace
}  // namespace engine
