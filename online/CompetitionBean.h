// One competition: the server's id, the local time it started on this device
// ("yyyy-MM-dd HH:mm:ss"), the longest play time and the top score among the competitors,
// whether the player's game has ended, and the competitors. Read from the server's matching
// reply by member name and stored in the same JSON form (CompetitionManager).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "online/CompetitionPlayerBean.h"
#include "puzzle/JsonFields.h"

namespace Vantrel {

struct CompetitionBean {
    std::int64_t competition_id = 0;
    std::string start_time;
    int max_play_time = 0;
    bool is_me_finished = false;
    int top_score = 0;
    std::vector<CompetitionPlayerBean> list;

    static const puzzle::JsonFields<CompetitionBean>& Fields();
};

} // namespace Vantrel
