/*
 * Keeps the network's settings in one static state that every entry point reaches through
 * Current(). Initialisation only logs the id and sets a flag, and the volume and mute are stored
 * for reading back. Creating an ad depends on the factory alone, not on the initialised flag.
 */
#include "ads/MobileAds.h"

#include "engine/core/ProcessState.h"
#include "framework/Debugger.h"

namespace Vantrel::Promotion {
namespace {

struct State {
    bool initialized = false;
    float volume = 1.0f;
    bool muted = false;
    MobileAds::Factory factory;
};

State& Current()
{
    static State state;
    // A static initialiser runs once, so Reset is registered on the first access and not again.
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&MobileAds::Reset);
    return state;
}

} // namespace

void MobileAds::Initialize(const std::string& appId)
{
    Diagnostics::Debugger::Log("MobileAds.Initialize : " + appId);
    Current().initialized = true;
}

bool MobileAds::IsInitialized() { return Current().initialized; }
void MobileAds::SetApplicationVolume(float volume) { Current().volume = volume; }
void MobileAds::SetApplicationMuted(bool muted) { Current().muted = muted; }
float MobileAds::ApplicationVolume() { return Current().volume; }
bool MobileAds::ApplicationMuted() { return Current().muted; }

std::shared_ptr<MobileAd> MobileAds::Create(AdType type, const std::string& key)
{
    if (const auto& factory = Current().factory)
        return factory(type, key);
    return nullptr;
}

void MobileAds::SetFactory(Factory factory) { Current().factory = std::move(factory); }

// Replaces the whole state: not initialised, volume 1, not muted and no factory.
void MobileAds::Reset() { Current() = State{}; }

}  // namespace Vantrel::Promotion
