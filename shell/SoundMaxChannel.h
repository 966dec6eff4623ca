// A scene component that caps how many copies of a clip may sound at once: when it starts it
// hands each record of `sounds` (set in the scene) to VTSoundHelper::SetMaxChannelForClip. A
// record of 0 makes its clip unlimited, n > 0 gives the clip n sources at once, negative
// records are skipped. One copy per scene (a scene singleton).
#pragma once

#include <string>
#include <vector>

#include "shell/SceneSingleton.h"

namespace Vantrel {

class SoundMaxChannel : public SceneSingleton<SoundMaxChannel> {
public:
    static constexpr const char* kFullTypeName = "SoundMaxChannel";

    struct SoundChannel {
        std::string soundName = "aaaa";
        int maxChannel = 999;
    };

    SoundMaxChannel() = default;
    explicit SoundMaxChannel(std::vector<SoundChannel> channels) : sounds(std::move(channels)) {}

    std::vector<SoundChannel> sounds;

    void Start() override;
};

}  // namespace Vantrel
