// Round trips to the automation server while the game loop runs at 60 frames a second on its
// own thread: an "/alive" request (answered on the HTTP side) and a FindElement (a job run by
// the main loop's next frame). Reports the median round trip in milliseconds and in frames.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "automation/Server.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/UIText.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"

namespace {

constexpr auto kFrame = std::chrono::microseconds(16667);
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kSamples = 300;

// The game: a server and a label in the world, stepped at 60 fps by a thread that stands in
// for the main thread; the world is touched only by that thread once it runs.
class RunningGame {
public:
    RunningGame()
    {
        engine::Log::SetEcho(false);
        engine::Preferences::OpenInMemory();
        engine::Time::SetClock(nullptr);
        engine::Settings::Set(Orvane::Server::kPortSetting, 0);
        engine::World::Create("Label")->AddComponent<engine::UIText>("Play");
        server_ = engine::World::Create(Orvane::Server::kObjectName)->AddComponent<Orvane::Server>();
        port_ = server_->port();
        loop_ = std::thread([this] {
            auto next = std::chrono::steady_clock::now();
            while (!stop_) {
                engine::FrameLoop::Step();
                next += kFrame;
                std::this_thread::sleep_until(next);
            }
        });
    }
    ~RunningGame()
    {
        stop_ = true;
        loop_.join();
        engine::World::Reset();
    }
    int port() const { return port_; }

private:
    Orvane::Server* server_ = nullptr;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread loop_;
};

RunningGame& Game()
{
    static RunningGame game;
    return game;
}

// With `dephase`, each request starts at a random point of the frame instead of right after
// the previous reply (which lands just after a frame's job pass, the worst moment).
void RoundTrips(benchmark::State& state, const std::function<bool(httplib::Client&)>& request, bool dephase = false)
{
    httplib::Client client("127.0.0.1", Game().port());
    std::vector<double> samples;
    std::mt19937 random(1);
    std::uniform_int_distribution<int> phase(0, static_cast<int>(kFrame.count()));
    for (auto _ : state) {
        if (dephase) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        if (!request(client))
            state.SkipWithError("request failed");
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    const double median = samples.empty() ? 0 : samples[samples.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["median_frames"] = median / kFrameMs;
    state.counters["max_frames"] = samples.empty() ? 0 : samples.back() / kFrameMs;
}

void BM_AliveRoundTrip(benchmark::State& state)
{
    RoundTrips(state, [](httplib::Client& client) {
        const auto reply = client.Get("/alive/");
        return reply && reply->body == Orvane::Server::kReadyText;
    });
}
BENCHMARK(BM_AliveRoundTrip)->Iterations(kSamples)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FindElementRoundTrip(benchmark::State& state)
{
    const std::string body =
        R"({"cmd":"action","action":"FindElement","params":{"strategy":"name","selector":"Label:Text"}})";
    RoundTrips(state, [&body](httplib::Client& client) {
        const auto reply = client.Post("/action/", body, "application/json");
        return reply && reply->body.find(R"("status":"0")") != std::string::npos;
    });
}
BENCHMARK(BM_FindElementRoundTrip)->Iterations(kSamples)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FindElementRoundTripAtRandomPhase(benchmark::State& state)
{
    const std::string body =
        R"({"cmd":"action","action":"FindElement","params":{"strategy":"name","selector":"Label:Text"}})";
    RoundTrips(
        state,
        [&body](httplib::Client& client) {
            const auto reply = client.Post("/action/", body, "application/json");
            return reply && reply->body.find(R"("status":"0")") != std::string::npos;
        },
        true);
}
BENCHMARK(BM_FindElementRoundTripAtRandomPhase)->Iterations(kSamples)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
