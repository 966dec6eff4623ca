// One competitor of a competition: player id, name ("Me" for the player's own entry),
// final score, the seconds it took, country code, whether it is the player, and its place
// among the opponents (1 the best; 0 in the player's own entry). The same JSON form comes
// from the server's matching reply and goes into the stored competitions. Competitors
// compare by score alone.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "puzzle/JsonFields.h"

namespace Vantrel {

struct CompetitionPlayerBean {
    std::int64_t sid = 0;
    std::string username;
    int score = 0;
    int play_time = 0;
    std::string country;
    bool is_me = false;
    int ranking = 0;

    std::strong_ordering CompareTo(const CompetitionPlayerBean& other) const { return score <=> other.score; }

    static const puzzle::JsonFields<CompetitionPlayerBean>& Fields();
};

} // namespace Vantrel
