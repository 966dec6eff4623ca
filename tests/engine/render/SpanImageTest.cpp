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

}  // namespace
}  // namespace engine
