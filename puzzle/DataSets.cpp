/*
 * Finds a postfix by exact, case-sensitive comparison, with the empty one accepted first.
 */
#include "puzzle/DataSets.h"

#include <algorithm>

namespace puzzle {

bool DataSets::IsKnownPostfix(std::string_view postfix)
{
    return postfix.empty()
        || std::find(kPostfixes.begin(), kPostfixes.end(), postfix) != kPostfixes.end();
}

} // namespace puzzle
