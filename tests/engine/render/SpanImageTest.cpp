#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Pixel.h"
#include "engine/render/SpanImage.h"

namespace engine {
namespace {

// A row written as one letter a pixel: '.' clear, '#' opaque, '+' partly covered.
Image RowImage(const std::string& row) {
    Image image(static_cast<int>(row.size()), 1);
    for (size_t x = 0; x < row.size(); ++x) {
        image.At(static_cast<int>(x), 0) = row[x] == '#' ? 0xff336699u : row[x] == '+' ? 0x80112233u : 0u;
    }
    return image;
}

// The runs as the same letters, each run in brackets: "[###][+]".
std::string RunsOf(const SpanImage& span) {
    std::string out;
    for (const SpanImage::Run& run : span.RowRuns(0)) {
        out += '@';
        out += std::to_string(run.start);
        out += '[';
        out.append(static_cast<size_t>(run.length), run.kind == SpanImage::RunKind::Opaque ? '#' : '+');
        out += ']';
    }
    return out;
}

// Runs are found several pixels at a time: they must end exactly where the kind changes,
// wherever that falls against groups of four.
TEST(SpanImageTest, RunsEndWhereTheKindChanges) {
    const struct {
        const char* row;
        const char* runs;
    } cases[] = {
        {".....######+.", "@5[######]@11[+]"},
        {"#########++##", "@0[#########]@9[++]@11[##]"},
        {"........", ""},
        {"####", "@0[####]"},
        {"###.####.###", "@0[###]@4[####]@9[###]"},
        {"+++++####", "@0[+++++]@5[####]"},
    };
    for (const auto& c : cases) EXPECT_EQ(RunsOf(SpanImage(RowImage(c.row))), c.runs) << c.row;
}

// The rows of an image, one letter a pixel as above.
Image RowsImage(const std::vector<std::string>& rows) {
    Image image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        const Image row = RowImage(rows[y]);
        for (int x = 0; x < image.width(); ++x) image.At(x, static_cast<int>(y)) = row.At(x, 0);
    }
    return image;
}

// A look scanned in bands of rows on several threads has the runs of one scanned whole.
TEST(SpanImageTest, BandsScannedApartJoinIntoTheRunsOfTheWhole) {
    const std::vector<std::string> rows = {"..##++..", "########", "........", "+.+.+.+.", "..####..", "#......#"};
    const SpanImage whole(RowsImage(rows));
    const struct {
        const char* what;
        std::vector<int> cuts;  // the first row of each band after the first
    } cases[] = {
        {"one band", {}},
        {"a band a row", {1, 2, 3, 4, 5}},
        {"uneven bands", {2, 3}},
        {"a band of the last row alone", {5}},
    };
    for (const auto& c : cases) {
        const Image image = RowsImage(rows);
        std::vector<SpanImage::Band> bands;
        int from = 0;
        for (int to : c.cuts) {
            bands.push_back(SpanImage::ScanRows(image, from, to));
            from = to;
        }
        bands.push_back(SpanImage::ScanRows(image, from, image.height()));
        const SpanImage joined(image, bands);
        for (int y = 0; y < image.height(); ++y) {
            const auto want = whole.RowRuns(y);
            const auto got = joined.RowRuns(y);
            ASSERT_EQ(got.size(), want.size()) << c.what << ", row " << y;
            for (size_t i = 0; i < want.size(); ++i) {
                EXPECT_EQ(got[i].start, want[i].start) << c.what << ", row " << y;
                EXPECT_EQ(got[i].length, want[i].length) << c.what << ", row " << y;
                EXPECT_EQ(got[i].kind, want[i].kind) << c.what << ", row " << y;
            }
        }
    }
}

// The opaque core is what a blit writes whole: only opaque pixels, around the middle row.
TEST(SpanImageTest, TheOpaqueCoreHoldsOnlyOpaquePixelsAroundTheMiddleRow) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        PixelRect core;
    };
    const Case cases[] = {
        {"a panel with soft corners", {".+##+.", "+####+", "+####+", "+####+", ".+##+."}, {1, 1, 4, 3}},
        {"the widest opaque run of the middle row", {"##.###", "##.###", "##.###"}, {3, 0, 3, 3}},
        {"rows that narrow stop it", {"..##..", "######", "######", "#####."}, {0, 1, 6, 2}},
        {"a middle row without opaque pixels", {"####", "++++", "####"}, {}},
        {"nothing opaque", {"....", "+..+"}, {}},
    };
    for (const Case& c : cases) {
        const SpanImage span(RowsImage(c.rows));
        EXPECT_EQ(span.opaqueCore(), c.core) << c.what;
    }
    EXPECT_TRUE(SpanImage(4, 4).opaqueCore().empty()) << "a look not built yet";
}

}  // namespace
}  // namespace engine
