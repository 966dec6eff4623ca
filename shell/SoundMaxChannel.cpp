/*
 * Passes the caps on in list order during Start; later edits to the list are not forwarded.
 */
#include "shell/SoundMaxChannel.h"

#include "shell/VTSoundHelper.h"

namespace Vantrel {

void SoundMaxChannel::Start() {
    for (const SoundChannel& record : sounds) {
        if (record.maxChannel >= 0) VTSoundHelper::SetMaxChannelForClip(record.soundName, record.maxChannel);
    }
}

}  // namespace Vantrel
