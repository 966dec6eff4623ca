// JsonContextHolder marks a record as a context holder: a record whose `key` names where a
// second record is stored. Whenever the JSON writer writes such a record it first stamps `key`
// with the record's path in the written tree ("gameData", "list.2.item"). The stamp changes no
// data the record stands for, so it is allowed on a record written through a const reference.
// ContextHolder<T> derives from it; a holder lists "key" among its JSON fields.
#pragma once

#include <string>
#include <utility>

namespace puzzle {

class JsonContextHolder {
public:
    mutable std::string key;

    void StampKey(std::string path) const { key = std::move(path); }
};

} // namespace puzzle
