// The running-game record decoder: any bytes either load or are refused, and a record that
// loads encodes again without fault.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gameplay/InstantSaveCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Data::InstantSave record;
    if (Vantrel::InstantSaveCodec::LoadFrom(std::span(data, size), record) == Vantrel::InstantSaveCodec::Result::Loaded)
        Vantrel::InstantSaveCodec::Encode(record);
    return 0;
}
