// JsonFields<R> is a record's JSON field list, declared once next to the record:
//     struct WalletItem {
//         int id = 0;
//         int count = 0;
//         static const puzzle::JsonFields<WalletItem>& Fields()
//         {
//             static const puzzle::JsonFields<WalletItem> fields("WalletItem", {
//                 {"id", &WalletItem::id},
//                 {"count", &WalletItem::count},
//             });
//             return fields;
//         }
//     };
// The type name shows in error messages; a record with a kFullTypeName constant may leave it
// out. The reader sets the listed members found in the text (keys are case-sensitive, others
// are dropped); the writer writes them in list order.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/JsonField.h"

namespace puzzle {

template <class R>
class JsonFields {
public:
    JsonFields(std::string typeName, std::initializer_list<JsonField<R>> fields)
        : typeName_(std::move(typeName)), fields_(fields)
    {
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (fields_[i].isKeyField()) {
                keyField_ = i;
                break;
            }
        }
    }
    JsonFields(std::initializer_list<JsonField<R>> fields)
        requires requires { R::kFullTypeName; }
        : JsonFields(std::string(R::kFullTypeName), fields)
    {
    }

    const std::string& typeName() const { return typeName_; }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }
    std::size_t size() const { return fields_.size(); }

    const JsonField<R>* Find(std::string_view name) const
    {
        std::size_t cursor = 0;
        return Find(name, cursor);
    }

    // As Find, trying first the field after the one found last (cursor), since texts mostly
    // hold the members in the order they were written.
    const JsonField<R>* Find(std::string_view name, std::size_t& cursor) const
    {
        const std::size_t count = fields_.size();
        for (std::size_t step = 0; step < count; ++step) {
            const std::size_t at = (cursor + step) % count;
            if (fields_[at].name() == name) {
                cursor = at + 1;
                return &fields_[at];
            }
        }
        return nullptr;
    }

    // The field marked JsonArrayKeyField, if any.
    const JsonField<R>* keyField() const { return keyField_ < fields_.size() ? &fields_[keyField_] : nullptr; }

private:
    std::string typeName_;
    std::vector<JsonField<R>> fields_;
    std::size_t keyField_ = static_cast<std::size_t>(-1);
};

} // namespace puzzle
