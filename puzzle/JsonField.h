// JsonField<R> is one entry of a record's JSON field list: the member's name in JSON and the
// member it reads and writes, with an optional mark (JsonFieldMarks.h). Records declare their
// fields in that list, in the order they are written:
//     {"key", &GameData::key},
//     {"levels", &Pack::levels, puzzle::JsonFileLink{"pack_$id$"}},
// A member of a base class of R may be named too. Members not listed are neither read nor
// written.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "puzzle/JsonCodec.h"
#include "puzzle/JsonFieldMarks.h"
#include "puzzle/JsonFileSystem.h"
#include "puzzle/JsonNumberFormat.h"

namespace puzzle {

// A member value as plain text: texts as they are, numbers in JSON digits, booleans "True" or
// "False", enumerations by name, anything else as compact JSON. Names linked documents and key
// fields.
template <class M>
std::string JsonPlainText(const M& value)
{
    if constexpr (std::same_as<M, std::string>) {
        return value;
    } else if constexpr (std::same_as<M, bool>) {
        return std::string(JsonCoercion::BoolText(value));
    } else if constexpr (JsonInteger<M>) {
        return std::to_string(value);
    } else if constexpr (std::same_as<M, float>) {
        std::string text;
        JsonNumberFormat::AppendFloat(text, value);
        return text;
    } else if constexpr (std::same_as<M, double>) {
        std::string text;
        JsonCoercion::AppendDoubleText(text, value);
        return text;
    } else if constexpr (std::is_enum_v<M>) {
        return JsonCodec<M>::Text(value);
    } else {
        JsonWriterSettings compact;
        compact.prettyPrint = false;
        return JsonWriter::Serialize(value, compact);
    }
}

template <class R>
class JsonField {
public:
    template <class M, class C>
        requires std::derived_from<R, C>
    JsonField(std::string name, M C::*member)
        : name_(std::move(name)), access_(std::make_shared<MemberAccess<M>>(member))
    {
    }
    template <class M, class C>
        requires std::derived_from<R, C>
    JsonField(std::string name, M C::*member, JsonFileLink link)
        : JsonField(std::move(name), member)
    {
        fileLink_ = std::move(link.fileName);
    }
    template <class M, class C, class S>
        requires std::derived_from<R, C> && std::derived_from<R, S>
    JsonField(std::string name, M C::*member, JsonSpecifiedProperty<S> mark)
        : JsonField(std::move(name), member)
    {
        specified_ = [flag = mark.specifiedProperty](const R& record) { return record.*flag; };
    }
    template <class M, class C>
        requires std::derived_from<R, C>
    JsonField(std::string name, M C::*member, JsonArrayKeyField)
        : JsonField(std::move(name), member)
    {
        keyField_ = true;
    }

    const std::string& name() const { return name_; }
    bool isKeyField() const { return keyField_; }

    // Whether the writer leaves the member out: none, an empty text, or not specified.
    bool IsSkipped(const R& record) const
    {
        return access_->IsNone(record) || (specified_ && !specified_(record));
    }

    void Read(JsonReader& reader, R& record) const
    {
        if (fileLink_) {
            ReadLinked(reader, record);
        } else {
            access_->Read(reader, record);
        }
    }

    // Writes the member's value (the writer has written its name).
    void Write(JsonWriter& writer, const R& record) const
    {
        if (fileLink_) {
            WriteLinked(writer, record);
        } else {
            access_->WriteMember(writer, record);
        }
    }

    std::string Text(const R& record) const { return access_->Text(record); }

private:
    struct Access {
        virtual ~Access() = default;
        virtual void Read(JsonReader& reader, R& record) const = 0;
        virtual void WriteMember(JsonWriter& writer, const R& record) const = 0;
        virtual void WriteDocument(JsonWriter& writer, const R& record) const = 0;
        virtual bool IsNone(const R& record) const = 0;
        virtual std::string Text(const R& record) const = 0;
    };

    template <class M>
    struct MemberAccess final : Access {
        explicit MemberAccess(M R::*pointer) : member(pointer) {}

        void Read(JsonReader& reader, R& record) const override { JsonCodec<M>::Read(reader, record.*member); }
        void WriteMember(JsonWriter& writer, const R& record) const override
        {
            writer.WriteMemberValue(record.*member);
        }
        void WriteDocument(JsonWriter& writer, const R& record) const override
        {
            JsonCodec<M>::Write(writer, record.*member);
        }
        bool IsNone(const R& record) const override { return JsonCodec<M>::IsNone(record.*member); }
        std::string Text(const R& record) const override { return JsonPlainText(record.*member); }

        M R::*member;
    };

    // The member's JSON value, a text, names the document; the document holds the member's value.
    void ReadLinked(JsonReader& reader, R& record) const
    {
        const JsonScalar value = reader.ReadScalar();
        if (value.kind == JsonScalar::Kind::None) {
            return;
        }
        if (value.kind != JsonScalar::Kind::String) {
            reader.FailAtValue(JsonReader::kExpectedString);
        }
        const std::string documentName(value.text);
        if (documentName.empty()) {
            return;
        }
        const std::string document = JsonFileSystem::Read(documentName);
        JsonReader documentReader(document, reader.Settings(), reader.depth());
        access_->Read(documentReader, record);
    }

    void WriteLinked(JsonWriter& writer, const R& record) const
    {
        const std::string documentName = LinkedName(record);
        std::string document;
        JsonWriter documentWriter(document, writer);
        access_->WriteDocument(documentWriter, record);
        JsonFileSystem::Write(documentName, document);
        writer.WriteMemberValue(documentName);
    }

    // The pattern split at "$": every second piece names a field whose "$name$" is replaced by
    // the field's text.
    std::string LinkedName(const R& record) const
    {
        const std::string& pattern = *fileLink_;
        std::string name = pattern;
        std::size_t pieceStart = 0;
        for (std::size_t piece = 0;; ++piece) {
            const std::size_t dollar = pattern.find('$', pieceStart);
            const std::string_view text = std::string_view(pattern).substr(
                pieceStart, (dollar == std::string::npos ? pattern.size() : dollar) - pieceStart);
            if (piece % 2 == 1) {
                ReplaceAll(name, "$" + std::string(text) + "$", PlaceholderText(text, record));
            }
            if (dollar == std::string::npos) {
                break;
            }
            pieceStart = dollar + 1;
        }
        return name;
    }

    static std::string PlaceholderText(std::string_view fieldName, const R& record)
    {
        const JsonField* field = R::Fields().Find(fieldName);
        if (field == nullptr) {
            throw std::invalid_argument("Custom Field " + std::string(fieldName) + " is not found");
        }
        return field->Text(record);
    }

    static void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
    {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }

    std::string name_;
    std::shared_ptr<const Access> access_;
    std::optional<std::string> fileLink_;
    std::function<bool(const R&)> specified_;
    bool keyField_ = false;
};

} // namespace puzzle
