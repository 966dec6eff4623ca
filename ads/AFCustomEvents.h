// The names of the game's own attribution events and of their values.
#pragma once

namespace Vantrel {

struct AFCustomEvents {
    static constexpr const char* D3_RETURNED = "af_d3_returned";
    static constexpr const char* VIDEO_RECEIVED = "af_video_received";
    static constexpr const char* PLAY_3TIMES_OVER = "af_play_3times_over";
    static constexpr const char* VIDEO_TYPE = "af_video_type";
    static constexpr const char* PLAY_COUNT = "af_play_count";
};

} // namespace Vantrel
