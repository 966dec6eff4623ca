#include "engine/render/LookBuilds.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/core/WorkerPool.h"

namespace engine {

namespace {

struct Job {
    std::shared_ptr<SpanImage> look;
    std::function<void(Image&)> paint;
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
constexpr long long kMinSharedArea = 320 * 320;

long long AreaOf(const Job& job) { return static_cast<long long>(job.look->width()) * job.look->height(); }

}  // namespace

void LookBuilds::Open() {
    Build();
    State().open = true;
}

bool LookBuilds::IsOpen() { return State().open; }

std::shared_ptr<const SpanImage> LookBuilds::Later(int width, int height, std::function<void(Image&)> paint) {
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
    std::vector<Image> images;
    images.reserve(jobs.size());
    for (const Job& job : jobs) images.emplace_back(job.look->width(), job.look->height());
    const auto paint = [&jobs, &images](int i) {
        const std::size_t at = static_cast<std::size_t>(i);
        jobs[at].paint(images[at]);
    };
    long long area = 0;
    for (const Job& job : jobs) area += AreaOf(job);
    if (area < kMinSharedArea) {
        for (std::size_t i = 0; i < jobs.size(); ++i) paint(static_cast<int>(i));
    } else {
        WorkerPool::Run(static_cast<int>(jobs.size()), paint);
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) *jobs[i].look = SpanImage(std::move(images[i]));
}

void LookBuilds::Close() {
    Build();
    State().open = false;
}

std::size_t LookBuilds::queued() { return State().jobs.size(); }

}  // namespace engine
