/*
 * One output exists at a time behind a global pointer: Init or the first use of Backend makes it,
 * and Shutdown deletes it. Each Init raises a generation number that holders of voice ids compare
 * with their own, so that an id from a deleted output is not used on its successor.
 */
#include "engine/audio/Audio.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Held by plain pointer: sources may outlive static destruction order at exit.
AudioBackend* g_backend = nullptr;
std::uint64_t g_generation = 0;

bool NullDriverRequested() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    return drivers && std::string_view(drivers) == "null";
}

AudioBackend* MakeBackend(bool headless) {
    if (!headless && !NullDriverRequested()) {
        auto openal = std::make_unique<OpenALBackend>();
        // When Open fails, the unique_ptr frees the unused backend before the silent one is made.
        if (openal->Open()) return openal.release();
    }
    return new NullAudioBackend();
}

}  // namespace

void Audio::Init(bool headless) {
    // The old output goes first, so that its device is closed before another is opened.
    Shutdown();
    g_backend = MakeBackend(headless);
    ++g_generation;
    // The volume may have been set while no output existed, so it is handed over here.
    g_backend->SetListenerGain(AudioListener::volume());
    Log::Info(std::string("Audio: ") + g_backend->name() + " output");
}

void Audio::Shutdown() {
    delete g_backend;
    g_backend = nullptr;
}

bool Audio::IsInitialized() { return g_backend != nullptr; }

AudioBackend& Audio::Backend() {
    if (!g_backend) Init(false);
    return *g_backend;
}

std::uint64_t Audio::Generation() { return g_generation; }

}  // namespace engine
