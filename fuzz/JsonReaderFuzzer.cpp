// The game's JSON reader, untyped and into the level-data root: any text reads or is refused
// with the reader's own exception, never another fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "puzzle/Data/Root.h"
#include "puzzle/JsonDeserializationException.h"
#include "puzzle/JsonReader.h"
#include "puzzle/JsonWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        puzzle::JsonWriter::Serialize(puzzle::JsonReader::Deserialize(text));
    } catch (const puzzle::JsonDeserializationException&) {
    }
    try {
        puzzle::JsonReader::Deserialize<Data::Root>(text);
    } catch (const puzzle::JsonDeserializationException&) {
    }
    return 0;
}
