/*
 * Ties one competitor's JSON member names to the struct's fields, in a table built once at the
 * first call.
 */
#include "online/CompetitionPlayerBean.h"

namespace Vantrel {

const puzzle::JsonFields<CompetitionPlayerBean>& CompetitionPlayerBean::Fields()
{
    // `is_me` and `ranking` are included, so the player's entry and the places given by
    // StartCompetition come back from the stored list.
    static const puzzle::JsonFields<CompetitionPlayerBean> fields("CompetitionPlayerBean", {
        { "sid", &CompetitionPlayerBean::sid },
        { "username", &CompetitionPlayerBean::username },
        { "score", &CompetitionPlayerBean::score },
        { "play_time", &CompetitionPlayerBean::play_time },
        { "country", &CompetitionPlayerBean::country },
        { "is_me", &CompetitionPlayerBean::is_me },
        { "ranking", &CompetitionPlayerBean::ranking },
    });
    return fields;
}

} // namespace Vantrel
