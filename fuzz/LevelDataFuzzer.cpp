// The level-data container's binary reader (protocol-buffers wire format): any bytes give a
// root or an error text.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "puzzle/DataBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    puzzle::DataBuilder::Deserialize(std::span(data, size), error);
    return 0;
}
