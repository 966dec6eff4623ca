// Cutting a rectangle into bands covers each of its pixels once, leaves small ones whole, and
// drawing a frame's operations band by band at once gives the pixels of drawing it whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Pixel.h"
#include "engine/render/PixelBands.h"
#include "engine/render/SpanImage.h"

namespace engine {
namespace {

TEST(PixelBandsTest, BandsCoverTheRectangleOnce) {
    struct Case {
        PixelRect rect;
        bool cut;  // into more than one band, on a machine of several cores
    };
    const Case cases[] = {
        {{0, 0, 640, 960}, true},      // a whole frame
        {{13, 7, 577, 451}, true},     // a popup's motion
        {{5, 5, 200, 200}, false},     // a dragged piece
        {{0, 0, 4000, 40}, true},      // wide and low: bands of a few rows
        {{0, 0, 10000, 15}, false},    // fewer rows than a band takes
        {{3, 4, 0, 900}, false},       // empty
    };
    for (const Case& c : cases) {
        const int count = PixelBands::Count(c.rect);
        EXPECT_EQ(count > 1, c.cut && WorkerPool::Width() > 1) << c.rect.w << "x" << c.rect.h;
        EXPECT_LE(count, PixelBands::kBandsPerThread * WorkerPool::Width());
        int row = c.rect.y;
        for (int band = 0; band < count; ++band) {
            const PixelRect b = PixelBands::Band(c.rect, band, count);
            EXPECT_EQ(b.x, c.rect.x);
            EXPECT_EQ(b.w, c.rect.w);
            EXPECT_EQ(b.y, row) << "band " << band << " follows the one above";
            if (count > 1) {
                EXPECT_GE(b.h, PixelBands::kMinRows - 1);
            }
            row = b.bottom();
        }
        EXPECT_EQ(row, c.rect.bottom());
    }
}

std::shared_ptr<const SpanImage> Look(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.At(x, y) = Pixel::FromStraight(x / float(width), y / float(height), 0.4f, (x + y) % 3 ? 0.7f : 1.0f);
        }
    }
    return std::make_shared<const SpanImage>(std::move(image));
}

TEST(PixelBandsTest, AFrameDrawnInBandsAtOnceIsTheFrameDrawnWhole) {
    const PixelRect whole{0, 0, 640, 960};
    const auto panel = Look(500, 700);
    Image texture(16, 16);
    for (int i = 0; i < 256; ++i) texture.At(i % 16, i / 16) = Pixel::FromStraight(i / 256.0f, 0.2f, 0.9f, 1.0f);
    DrawList list;
    list.AddClear(1, whole, 0xff101010);
    list.AddBlit(2, panel, 1, 70, 130, whole);
    list.AddFill(3, {0, 0, 640, 960}, whole, 0x60000000);
    // A turned quad whose edges cross every band.
    const Raster::Vertex quad[] = {{320, 40, 0, 0}, {620, 480, 1, 0}, {20, 480, 0, 1}, {320, 920, 1, 1}};
    const int triangles[] = {0, 2, 1, 1, 2, 3};
    list.AddTriangles(4, quad, triangles, &texture, 9, Raster::Wrap::Clamp, {30, 50, 580, 850});
    list.AddBlit(5, panel, 1, -40, 500, whole);

    Image expected(640, 960);
    list.Replay(expected, whole);
    for (const PixelRect& area : {whole, PixelRect{11, 97, 601, 733}}) {
        Image fresh(640, 960);
        PixelBands::Run(area, [&](const PixelRect& band) { list.Replay(fresh, band); });
        for (int y = area.y; y < area.bottom(); ++y) {
            for (int x = area.x; x < area.right(); ++x) {
                ASSERT_EQ(fresh.At(x, y), expected.At(x, y)) << "at " << x << "," << y;
            }
        }
    }
}

// Several rectangles drawn at once: every pixel of theirs is drawn, and small ones together are
// shared on the pool, each pixel drawn once even where two overlap.
TEST(PixelBandsTest, SeveralRectanglesAreDrawnWholeAndSharedOnThePoolWhenWorthIt) {
    struct Case {
        const char* what;
        std::vector<PixelRect> rects;
        bool shared;  // cut into bands on a machine of several cores
    };
    const Case cases[] = {
        {"six small ones that add up to a popup", {{0, 0, 300, 200}, {300, 0, 300, 200}, {0, 300, 600, 100},
                                                   {0, 500, 150, 300}, {200, 500, 150, 300}, {400, 500, 200, 300}}, true},
        {"two that overlap, each too small alone", {{0, 0, 300, 300}, {200, 200, 300, 300}}, true},
        {"one inside another", {{0, 0, 400, 400}, {100, 100, 50, 50}}, true},
        {"three crossing", {{0, 100, 600, 60}, {100, 0, 60, 600}, {50, 50, 300, 300}}, true},
        {"too few pixels together", {{0, 0, 100, 100}, {50, 50, 100, 100}}, false},
        {"one, with empty ones", {{0, 0, 640, 480}, {5, 5, 0, 40}}, true},
    };
    for (const Case& c : cases) {
        std::vector<int> drawn(640 * 960, 0);
        std::atomic<int> bands{0};
        PixelBands::RunEach(c.rects, [&](const PixelRect& band) {
            ++bands;
            for (int y = band.y; y < band.bottom(); ++y) {
                for (int x = band.x; x < band.right(); ++x) ++drawn[static_cast<std::size_t>(y * 640 + x)];
            }
        });
        std::vector<int> holding(640 * 960, 0);  // how many rectangles hold each pixel
        std::size_t nonEmpty = 0;
        for (const PixelRect& r : c.rects) {
            nonEmpty += r.empty() ? 0 : 1;
            for (int y = r.y; y < r.bottom(); ++y) {
                for (int x = r.x; x < r.right(); ++x) ++holding[static_cast<std::size_t>(y * 640 + x)];
            }
        }
        const bool cut = bands.load() > static_cast<int>(nonEmpty);
        EXPECT_EQ(cut, c.shared && WorkerPool::Width() > 1) << c.what;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            // Shared, a pixel is drawn once; one after the other, once for each rectangle.
            const int expected = cut ? std::min(holding[i], 1) : holding[i];
            ASSERT_EQ(drawn[i], expected) << c.what << " at " << i % 640 << "," << i / 640;
        }
    }
}

}  // namespace
}  // namespace engine
