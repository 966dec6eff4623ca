#include "engine/render/LookBuilds.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/WorkerPool.h"

namespace engine {

namespace {

struct Job {
    std::shared_ptr<SpanImage> look;
    LookBuilds::Painter paint;
};

struct BatchState {
    bool open = false;
    std::vector<Job> jobs;
};

BatchState& State() {
    static BatchState state;
    [[maybe_unused]] static const bool resets = ProcessState::Register([] { State() = BatchState{}; });
    return state;
}

// A batch of fewer pixels is painted on the calling thread: waking the workers would cost
// it more than sharing saves, and a worker slow to run its piece would hold the frame up.
constexpr long long kMinSharedArea = 160 * 160;

// A shared batch is cut into bands of rows of about this many pixels, so that one large look
// (a popup's panel) is painted by every thread rather than holding the frame up on one.
constexpr long long kPieceArea = 128 * 128;

long long AreaOf(const Job& job) { return static_cast<long long>(job.look->width()) * job.look->height(); }

// Rows from..to-1 of the look of jobs[job].
struct Piece {
    std::size_t job;
    int from, to;
};

// Each look cut into bands of whole rows of about pieceArea pixels, in the jobs' order.
std::vector<Piece> Pieces(const std::vector<Job>& jobs, long long pieceArea) {
    std::vector<Piece> pieces;
    for (std::size_t job = 0; job < jobs.size(); ++job) {
        const int width = std::max(1, jobs[job].look->width());
        const int height = jobs[job].look->height();
        const int rows = static_cast<int>(std::clamp<long long>(pieceArea / width, 1, std::max(1, height)));
        for (int from = 0; from < height; from += rows) pieces.push_back({job, from, std::min(height, from + rows)});
    }
    return pieces;
}

}  // namespace

void LookBuilds::Open() {
    Build();
    State().open = true;
}

bool LookBuilds::IsOpen() { return State().open; }

std::shared_ptr<const SpanImage> LookBuilds::Later(int width, int height, Painter paint) {
    auto look = std::make_shared<SpanImage>(width, height);
    State().jobs.push_back({look, std::move(paint)});
    return look;
}

void LookBuilds::Build() {
    // Taken out first: a build that throws leaves no half-built batch behind.
    std::vector<Job> jobs = std::exchange(State().jobs, {});
    if (jobs.empty()) return;
    // The largest first, so that the last piece a thread takes is a small one.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return AreaOf(a) > AreaOf(b); });
    // Allocated here, on the calling thread: what a worker allocates comes from a malloc arena
    // of its own, whose freed pages the process keeps long after a closed screen's looks go.
    // Cleared by the piece that paints them, so that the threads share touching new pages.
    std::vector<Image> images;
    images.reserve(jobs.size());
    for (const Job& job : jobs) images.push_back(Image::Unset(job.look->width(), job.look->height()));
    long long area = 0;
    for (const Job& job : jobs) area += AreaOf(job);
    const bool shared = area >= kMinSharedArea;
    const std::vector<Piece> pieces = Pieces(jobs, shared ? kPieceArea : area);
    // Each band's runs are scanned by the thread that painted it, while its rows are at hand.
    std::vector<SpanImage::Band> bands(pieces.size());
    const auto paint = [&jobs, &images, &pieces, &bands](int i) {
        const Piece& piece = pieces[static_cast<std::size_t>(i)];
        Image& image = images[piece.job];
        const PixelRect rows{0, piece.from, image.width(), piece.to - piece.from};
        std::fill(image.Row(rows.y), image.Row(rows.y) + static_cast<std::size_t>(rows.w) * rows.h, 0u);
        jobs[piece.job].paint(image, rows);
        bands[static_cast<std::size_t>(i)] = SpanImage::ScanRows(image, piece.from, piece.to);
    };
    if (shared) {
        WorkerPool::Run(static_cast<int>(pieces.size()), paint);
    } else {
        for (std::size_t i = 0; i < pieces.size(); ++i) paint(static_cast<int>(i));
    }
    // The pieces run through the jobs in order, each job's bands from its top row down.
    std::size_t first = 0;
    for (std::size_t job = 0; job < jobs.size(); ++job) {
        std::size_t end = first;
        while (end < pieces.size() && pieces[end].job == job) ++end;
        const std::span<const SpanImage::Band> own(bands.data() + first, end - first);
        *jobs[job].look = SpanImage(std::move(images[job]), own);
        first = end;
    }
}

void LookBuilds::Close() {
    Build();
    State().open = false;
}

std::size_t LookBuilds::queued() { return State().jobs.size(); }

}  // namespace engine
