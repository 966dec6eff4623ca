// Marks a record's JSON field can carry (see JsonField):
// - JsonFileLink: the member lives in a separate document, stored and read through the JSON
//   file system; the member's JSON value is the document's name, made from the pattern with
//   every "$field$" replaced by that field's value.
// - JsonArrayKeyField: the member's value names the record in the writer's path instead of its
//   array index.
// - JsonSpecifiedProperty: the member is written only while the named bool member is true.
#pragma once

#include <string>

namespace puzzle {

template <class C>
struct JsonSpecifiedProperty {
    bool C::*specifiedProperty;
};

struct JsonFileLink {
    std::string fileName;
};

struct JsonArrayKeyField {};

} // namespace puzzle
