// DataBuilder is the serializer model of the level data: it converts the level-data records to
// and from the protocol-buffers wire form, and keeps the list of record types it knows, whose
// position is the type's key. DataContainer uses it for every binary load and save; tools and
// tests use it to build packed data.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <typeindex>

namespace Data {
class GameData;
class InstantSave;
class Root;
} // namespace Data

namespace puzzle {

class DataBuilder {
public:
    // Packed resources leave zero integers off the wire; the file form used by tools writes them.
    enum class ZeroFields { Omit, Write };

    // Largest level-data message accepted; packed sets are a few hundred bytes.
    static constexpr std::size_t kMaxMessageBytes = 1u << 20;

    // GameData 0, InstantSave 1, Root 2; -1 for any other type.
    static int GetKey(std::type_index type);

    // Reads one top-level Root message. Returns none and fills error when the bytes are too
    // large, are not a valid message, or hold a text that is not UTF-8.
    static std::shared_ptr<Data::Root> Deserialize(std::span<const std::uint8_t> bytes,
                                                   std::string& error);
    // The same from a file of at most kMaxMessageBytes.
    static std::shared_ptr<Data::Root> DeserializeFile(const std::string& path, std::string& error);
    static std::string Serialize(const Data::Root& root, ZeroFields zeros = ZeroFields::Omit);
};

} // namespace puzzle
