// ContextHolder<T> is a record whose `key` names the place in the JSON file system where a
// second record of type T is stored; that record is loaded on the first access of record().
// The level record derives from ContextHolder<Data::SaveData>: its key names the preference
// entry of the older running-game record, which the one-time migration reads. A holder lists
// "key" among its own JSON fields, and the JSON writer stamps it with the holder's path.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "puzzle/ContextHolderBase.h"
#include "puzzle/JsonFileSystem.h"
#include "puzzle/JsonReader.h"

namespace puzzle {

template <JsonRecord T>
class ContextHolder : public ContextHolderBase {
public:
    // The record, loading it first when it is not loaded. Null while the stored text is a JSON
    // null (the next call reads again). Stored text that does not read as T raises the
    // reader's JsonDeserializationException to the caller.
    T* record()
    {
        if (!_cntx) {
            LoadContext();
        }
        return _cntx ? &*_cntx : nullptr;
    }

    // No key: a warning and a fresh record (true). Nothing stored: a fresh record (false).
    // Otherwise the stored text read as T (true).
    bool LoadContext() override
    {
        const std::string& contextKey = GetKey();
        if (contextKey.empty()) {
            engine::Log::Warning("ContextHolder key is null for Type : " + T::Fields().typeName());
            _cntx.emplace();
            return true;
        }
        const std::string text = JsonFileSystem::LoadContext(contextKey);
        if (text.empty()) {
            _cntx.emplace();
            return false;
        }
        _cntx = JsonReader::Deserialize<T>(text);
        return true;
    }

private:
    std::optional<T> _cntx;
};

} // namespace puzzle
