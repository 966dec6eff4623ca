/*
 * Renders primitives and JsonValue trees as JSON text, appending to the caller's string as it
 * goes, so an exception leaves the part already written. Opening a container raises depth_ and
 * closing lowers it; line breaks take their indent from depth_, so the calls must pair up.
 * Alongside, a stack of path entries records the position of the value being written, and a linked
 * writer pushes onto its parent's stack while keeping its own depth.
 */
#include "puzzle/JsonWriter.h"

#include <cmath>

#include "puzzle/JsonNumberFormat.h"
#include "puzzle/JsonSerializationException.h"

namespace puzzle {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kHighSurrogateFirst = 0xD800;
// Entries of the path made room for at once: deeper than the records the game writes.
constexpr std::size_t kPathReserve = 16;
constexpr char32_t kLowSurrogateFirst = 0xDC00;

bool IsPlain(unsigned char c)
{
    // Printable ASCII except the quote, the backslash and "<" (kept out of embedded markup).
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '<';
}

void AppendUnicodeEscape(std::string& out, char32_t unit)
{
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += kHexDigits[(unit >> shift) & 0xF];
    }
}

// Decodes one UTF-8 sequence at text[at]; malformed input gives U+FFFD and one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        codePoint = lead & 0x07;
    } else if (lead >= 0xE0) {
        // Leads from 0xF5 up also reach this branch, and length 0 marks them as malformed. Stray
        // continuation bytes and 0xC0 or 0xC1 match no branch and keep length 0 as well.
        length = lead < 0xF0 ? 3 : 0;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xC2) {
        length = 2;
        codePoint = lead & 0x1F;
    }
    if (length == 0 || at + length > text.size()) {
        ++at;
        return kReplacementCharacter;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            // Skipping just the lead lets the byte that broke the sequence be read afresh: 0xC3
            // followed by "A" gives the replacement character and then a plain A.
            ++at;
            return kReplacementCharacter;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    at += length;
    return codePoint;
}

// Handles the one character at text[at] that IsPlain refused and moves at past it, by one byte for
// ASCII or by whatever DecodeUtf8 consumed.
void AppendEscaped(std::string& out, std::string_view text, std::size_t& at)
{
    const char c = text[at];
    switch (c) {
    case '\b': out += "\\b"; break;
    case '\t': out += "\\t"; break;
    case '\n': out += "\\n"; break;
    case '\f': out += "\\f"; break;
    case '\r': out += "\\r"; break;
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    default:
        if (static_cast<unsigned char>(c) < 0x80) {
            AppendUnicodeEscape(out, static_cast<unsigned char>(c));
            break;
        }
        const char32_t codePoint = DecodeUtf8(text, at);
        if (codePoint >= kFirstSupplementary) {
            const char32_t offset = codePoint - kFirstSupplementary;
            AppendUnicodeEscape(out, kHighSurrogateFirst + (offset >> 10));
            AppendUnicodeEscape(out, kLowSurrogateFirst + (offset & 0x3FF));
        } else {
            AppendUnicodeEscape(out, codePoint);
        }
        // DecodeUtf8 has already advanced at; falling through to the increment below would swallow
        // the next byte.
        return;
    }
    ++at;
}

} // namespace

JsonWriter::JsonWriter(std::string& output, JsonWriterSettings settings)
    : out_(output), settings_(std::move(settings)), path_(&ownPath_)
{
    ownPath_.entries.reserve(kPathReserve);
}

// path_ points at the path the parent uses, so that path's owner must outlive this writer. depth_
// starts at 0, which gives the linked document its own indentation and its own depth allowance.
JsonWriter::JsonWriter(std::string& output, const JsonWriter& parent)
    : out_(output), settings_(parent.settings_), path_(parent.path_)
{
}

void JsonWriter::WriteNull()
{
    out_ += "null";
}

void JsonWriter::WriteBool(bool value)
{
    out_ += value ? "true" : "false";
}

void JsonWriter::WriteInteger(std::int64_t value)
{
    JsonNumberFormat::AppendInteger(out_, value);
}

void JsonWriter::WriteLong(std::int64_t value)
{
    if (JsonNumberFormat::IsExactDouble(value)) {
        JsonNumberFormat::AppendInteger(out_, value);
        return;
    }
    // Quoting keeps the digits intact for readers that parse numbers as doubles.
    out_ += '"';
    JsonNumberFormat::AppendInteger(out_, value);
    out_ += '"';
}

void JsonWriter::WriteUnsignedLong(std::uint64_t value)
{
    if (JsonNumberFormat::IsExactDouble(value)) {
        JsonNumberFormat::AppendUnsigned(out_, value);
        return;
    }
    out_ += '"';
    JsonNumberFormat::AppendUnsigned(out_, value);
    out_ += '"';
}

void JsonWriter::WriteDouble(double value)
{
    // JSON has no literal for NaN or the infinities.
    if (!std::isfinite(value)) {
        WriteNull();
        return;
    }
    JsonNumberFormat::AppendDouble(out_, value);
}

void JsonWriter::WriteFloat(float value)
{
    if (!std::isfinite(value)) {
        WriteNull();
        return;
    }
    JsonNumberFormat::AppendFloat(out_, value);
}

// Copies runs of plain characters in one append and stops only for those needing an escape.
// AppendEscaped moves at forward by at least one byte, so the loop ends.
void JsonWriter::WriteText(std::string_view text)
{
    out_ += '"';
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t runStart = at;
        while (at < text.size() && IsPlain(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        out_.append(text.substr(runStart, at - runStart));
        if (at < text.size()) {
            AppendEscaped(out_, text, at);
        }
    }
    out_ += '"';
}

void JsonWriter::RaiseDepth()
{
    ++depth_;
    // With the default limit of 25, level 25 passes and level 26 throws. A container that is a
    // member's value takes two levels, one in BeginMemberContainer and one on opening, so objects
    // nested through members reach 13 deep: 1 + 12 * 2 = 25.
    if (depth_ > settings_.maxDepth) {
        throw JsonSerializationException("The maxiumum depth of " + std::to_string(settings_.maxDepth)
                                         + " was exceeded. Check for cycles in object graph.");
    }
}

// breaks_ is kept between calls and only grows, so a depth seen before costs no rebuilding. With
// the default settings depth 2 needs 1 + 1 + 2 = 4 characters: the comma, the line feed and two
// tabs.
void JsonWriter::GrowBreaks(std::size_t length)
{
    if (breaks_.empty()) {
        breaks_ = ',' + settings_.newLine;
    }
    while (breaks_.size() < length) {
        breaks_ += settings_.tab;
    }
}

void JsonWriter::OpenArray()
{
    out_ += '[';
    RaiseDepth();
}

void JsonWriter::CloseArray(bool any)
{
    // Lowering the depth before the break puts the bracket at the indent of the line that opened
    // the array. An empty array skips the break and stays "[]".
    --depth_;
    if (any) {
        NewLine();
    }
    out_ += ']';
}

void JsonWriter::OpenObject()
{
    out_ += '{';
    RaiseDepth();
}

void JsonWriter::CloseObject(bool any)
{
    --depth_;
    if (any) {
        NewLine();
    }
    out_ += '}';
}

void JsonWriter::WriteMemberName(std::string_view name)
{
    WriteText(name);
    out_ += ':';
}

// Raises the depth without a matching close, so the caller has to lower depth_ once the container
// is written.
void JsonWriter::BeginMemberContainer()
{
    RaiseDepth();
    NewLine();
}

void JsonWriter::WriteJsonValue(const JsonValue& value)
{
    switch (value.kind()) {
    case JsonValue::Kind::None: WriteNull(); break;
    case JsonValue::Kind::Bool: WriteBool(value.AsBool()); break;
    case JsonValue::Kind::Int: WriteInteger(value.AsLong()); break;
    case JsonValue::Kind::Long: WriteLong(value.AsLong()); break;
    case JsonValue::Kind::Double: WriteDouble(value.AsDouble()); break;
    case JsonValue::Kind::String: WriteText(value.AsString()); break;
    case JsonValue::Kind::Array: {
        OpenArray();
        bool any = false;
        std::size_t index = 0;
        // One entry serves the whole array and is overwritten per item; it is pushed for an empty
        // array too, so that PopPath has something to remove.
        PushPath(index);
        for (const JsonValue& item : value.AsArray()) {
            Separate(any);
            SetPathIndex(index++);
            WriteJsonValue(item);
        }
        PopPath();
        CloseArray(any);
        break;
    }
    case JsonValue::Kind::Object: {
        OpenObject();
        bool any = false;
        for (const JsonValue::Member& member : value.AsObject()) {
            Separate(any);
            WriteMemberName(member.name);
            WriteJsonMemberValue(member.value);
        }
        CloseObject(any);
        break;
    }
    }
}

void JsonWriter::WriteJsonMemberValue(const JsonValue& value)
{
    if (settings_.prettyPrint) {
        out_ += ' ';
    }
    const bool container = value.kind() == JsonValue::Kind::Array || value.kind() == JsonValue::Kind::Object;
    if (!container) {
        WriteJsonValue(value);
        return;
    }
    BeginMemberContainer();
    WriteJsonValue(value);
    // Undoes BeginMemberContainer; the container's own close has already undone its opening level.
    --depth_;
}

// The entry keeps a view, not a copy, so the name's characters must stay alive until the entry is
// popped or replaced.
void JsonWriter::PushPath(std::string_view name)
{
    path_->entries.push_back(PathEntry{PathEntry::Kind::Name, name, 0});
}

void JsonWriter::PushPath(std::size_t index)
{
    path_->entries.push_back(PathEntry{PathEntry::Kind::Index, {}, index});
}

void JsonWriter::SetPathIndex(std::size_t index)
{
    // If the top entry is a key text, its string must leave texts before the entry is overwritten,
    // or it would stay behind there. The stack must not be empty when this is called.
    DropPathText();
    path_->entries.back() = PathEntry{PathEntry::Kind::Index, {}, index};
}

void JsonWriter::PopPath()
{
    DropPathText();
    path_->entries.pop_back();
}

// Swaps the top entry for a key field's text; at the root, with no entry to replace, it does
// nothing. The old text is dropped first so that texts.size() is the slot the new string lands in.
void JsonWriter::ReplacePathTop(std::string text)
{
    if (path_->entries.empty()) {
        return;
    }
    DropPathText();
    path_->entries.back() = PathEntry{PathEntry::Kind::Text, {}, path_->texts.size()};
    path_->texts.push_back(std::move(text));
}

void JsonWriter::DropPathText()
{
    if (!path_->entries.empty() && path_->entries.back().kind == PathEntry::Kind::Text) {
        path_->texts.pop_back();
    }
}

// Entries for a name "levels", index 3 and text "abc" give "levels.3.abc"; an empty path gives an
// empty string.
std::string JsonWriter::PathText() const
{
    std::string joined;
    bool first = true;
    for (const PathEntry& entry : path_->entries) {
        if (!first) {
            joined += '.';
        }
        first = false;
        switch (entry.kind) {
        case PathEntry::Kind::Name: joined += entry.name; break;
        case PathEntry::Kind::Index: JsonNumberFormat::AppendInteger(joined, static_cast<std::int64_t>(entry.index)); break;
        case PathEntry::Kind::Text: joined += path_->texts[entry.index]; break;
        }
    }
    return joined;
}

} // namespace puzzle
