// JsonWriteResult is what a storage back end did with a written document: where the text was
// stored, or why it was not. The level editor shows it to the author.
#pragma once

#include <string>

namespace puzzle {

struct JsonWriteResult {
    bool stored = false;
    // The file (or other place) that holds the text now; empty when nothing was stored.
    std::string location;
    // Why nothing was stored; empty on success.
    std::string error;
};

} // namespace puzzle
