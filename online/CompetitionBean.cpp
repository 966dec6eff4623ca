/*
 * Ties the JSON member names of a competition to the struct's fields in one table, built at the
 * first call and shared by later ones.
 */
#include "online/CompetitionBean.h"

namespace Vantrel {

const puzzle::JsonFields<CompetitionBean>& CompetitionBean::Fields()
{
    // These names are also the stored form, so renaming one cuts the field off from lists already
    // saved.
    static const puzzle::JsonFields<CompetitionBean> fields("CompetitionBean", {
        { "competition_id", &CompetitionBean::competition_id },
        { "start_time", &CompetitionBean::start_time },
        { "max_play_time", &CompetitionBean::max_play_time },
        { "is_me_finished", &CompetitionBean::is_me_finished },
        { "top_score", &CompetitionBean::top_score },
        { "list", &CompetitionBean::list },
    });
    return fields;
}

} // namespace Vantrel
