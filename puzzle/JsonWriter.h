// JsonWriter writes values as JSON text into the caller's string: JsonValue trees, and C++
// values and records that declare their JSON fields (JsonFields). Pretty printing (the
// default) puts every item and member on its own line indented by one tab per level; compact
// output has no line breaks or spaces. Nesting deeper than settings.maxDepth raises
// JsonSerializationException. While writing it keeps the path from the root to the value
// being written (member names and array indices), which context holders take as their key.
//
// The level-data save, the reminder list, the online clients and the automation server's
// replies (compact) write through it. Typed writing is defined in JsonCodec.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/JsonValue.h"
#include "puzzle/JsonWriterSettings.h"

namespace puzzle {

class JsonWriter {
public:
    explicit JsonWriter(std::string& output, JsonWriterSettings settings = {});
    // A writer for a linked document: shares the parent's settings and path, and lays the
    // document out from the top level.
    JsonWriter(std::string& output, const JsonWriter& parent);
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    const JsonWriterSettings& Settings() const { return settings_; }
    int depth() const { return depth_; }

    template <class T>
    void Write(const T& value);
    // value written with default settings (pretty printed).
    template <class T>
    static std::string Serialize(const T& value);
    template <class T>
    static std::string Serialize(const T& value, const JsonWriterSettings& settings);

    // --- Steps used by the typed codecs (JsonCodec.h) ---

    void WriteNull();
    void WriteBool(bool value);
    // Integers of up to 32 bits.
    void WriteInteger(std::int64_t value);
    // 64-bit integers: quoted when a double would not hold them exactly.
    void WriteLong(std::int64_t value);
    void WriteUnsignedLong(std::uint64_t value);
    // NaN and infinities are written as null.
    void WriteDouble(double value);
    void WriteFloat(float value);
    void WriteText(std::string_view text);
    void WriteJsonValue(const JsonValue& value);

    // Containers: Open; for each item Separate(any) then the item; Close(any).
    void OpenArray();
    void CloseArray(bool any);
    void OpenObject();
    void CloseObject(bool any);
    void Separate(bool& any)
    {
        const bool first = !any;
        any = true;
        if (settings_.prettyPrint) {
            AppendBreak(first ? 1 : 0);
        } else if (!first) {
            out_ += ',';
        }
    }
    // A member: its quoted name and ":"; then WriteMemberValue.
    void WriteMemberName(std::string_view name);
    // A member's value: a space first when pretty printing, and containers one level deeper
    // on a line of their own.
    template <class T>
    void WriteMemberValue(const T& value);

    void PushPath(std::string_view name);
    void PushPath(std::size_t index);
    // The top entry becomes the array index given: an array pushes its index once and moves
    // it along its items, so an item costs a store rather than an entry.
    void SetPathIndex(std::size_t index);
    void PopPath();
    void ReplacePathTop(std::string text);
    // The path from the root, joined by ".".
    std::string PathText() const;

private:
    // A member name (viewing the record's field list), an array index, or a key field's text
    // (index is then its place in Path::texts, which only the top entries hold).
    struct PathEntry {
        enum class Kind { Name, Index, Text };
        Kind kind = Kind::Name;
        std::string_view name;
        std::size_t index = 0;
    };
    struct Path {
        std::vector<PathEntry> entries;
        std::vector<std::string> texts;
    };

    void RaiseDepth();
    void NewLine()
    {
        if (settings_.prettyPrint) {
            AppendBreak(1);
        }
    }
    // Appends breaks_ from `from` (0: with the comma, 1: the line break alone) to the
    // indent of the current depth: every break is one append.
    void AppendBreak(std::size_t from)
    {
        const std::size_t length = 1 + settings_.newLine.size() + static_cast<std::size_t>(depth_) * settings_.tab.size();
        if (length > breaks_.size()) {
            GrowBreaks(length);
        }
        out_.append(breaks_.data() + from, length - from);
    }
    void GrowBreaks(std::size_t length);
    void BeginMemberContainer();
    void WriteJsonMemberValue(const JsonValue& value);

    std::string& out_;
    JsonWriterSettings settings_;
    int depth_ = 0;
    // ",", the line break and the indents of the deepest level reached so far.
    std::string breaks_;
    void DropPathText();

    Path ownPath_;
    Path* path_;
};

} // namespace puzzle

#include "puzzle/JsonCodec.h"
