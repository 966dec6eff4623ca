/*
 * Turns JSON text into values by recursive descent over one shared cursor, index_, which moves
 * forward through a text that is viewed and not copied. Tokenize skips blanks and names the next
 * token without consuming it; ReadScalar then consumes a plain value, or stops in front of an
 * array or object so that the Begin, follows and done steps can walk it. ReadValue ties these
 * steps together for untyped values, calling itself for nested ones. Those steps must run in
 * order, because they hand on the cursor, the depth count and the memberValue_ flag between them.
 * Errors are thrown with the position where reading stopped or where the value began.
 */
#include "puzzle/JsonReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <unordered_map>

#include "puzzle/JsonTypeCoercionException.h"

namespace puzzle {

namespace {

constexpr const char* kIllegalSequence = "Illegal JSON sequence.";
constexpr const char* kUnterminatedComment = "Unterminated comment block.";
constexpr const char* kIllegalNumber = "Illegal JSON number.";
constexpr const char* kUnterminatedString = "Unterminated JSON string.";
// Also raised when an item is followed by something other than a comma or a closing bracket, as in
// [1 2], and not just when the text ends.
constexpr const char* kUnterminatedArray = "Unterminated JSON array.";
constexpr const char* kUnterminatedObject = "Unterminated JSON object.";
constexpr const char* kExpectedPropertyName = "Expected JSON object property name.";
constexpr const char* kExpectedPropertyNameDelim = "Expected JSON object property name delimiter.";

// Matched with exact case. Tokenize compares these spellings and ConsumeLiteral advances by their
// length, so recognising and consuming a literal stay in step.
constexpr std::string_view kLiteralNull = "null";
constexpr std::string_view kLiteralUndefined = "undefined";
constexpr std::string_view kLiteralFalse = "false";
constexpr std::string_view kLiteralTrue = "true";
constexpr std::string_view kLiteralNaN = "NaN";
constexpr std::string_view kLiteralInfinity = "Infinity";
constexpr std::string_view kLiteralNegativeInfinity = "-Infinity";

struct Literal {
    std::string_view text;
    JsonToken token;
};

// Tried in this order.
constexpr std::array<Literal, 7> kLiterals{{
    {kLiteralFalse, JsonToken::False},
    {kLiteralTrue, JsonToken::True},
    {kLiteralNull, JsonToken::Null},
    {kLiteralNaN, JsonToken::NaN},
    {kLiteralInfinity, JsonToken::PositiveInfinity},
    {kLiteralNegativeInfinity, JsonToken::NegativeInfinity},
    {kLiteralUndefined, JsonToken::Undefined},
}};

// Integers of at most this many characters (sign included) are read as integers.
constexpr std::size_t kMaxIntegerPrecision = 18;
// Counts the hex digits after the "u"; the whole escape is two characters longer, for the
// backslash and the letter.
constexpr std::size_t kUnicodeEscapeDigits = 4;
// Objects with more members than this find repeated keys through a hash index.
constexpr std::size_t kLinearKeySearchLimit = 16;

constexpr char32_t kReplacementCharacter = 0xFFFD;
// UTF-16 splits a code point above U+FFFF into a high unit from the first range followed by a low
// unit from the second. Half a pair has no valid UTF-8 form.
constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kHighSurrogateLast = 0xDBFF;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kLowSurrogateLast = 0xDFFF;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed, so
// this accepts more than the four blanks of strict JSON.
bool IsAsciiSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Gives -1 for a character that is no hex digit, which callers must test before adding the result
// up.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Length of the UTF-8 encoded Unicode space separator at the start of text, or 0.
std::size_t UnicodeSpaceLength(std::string_view text)
{
    // Positions past the end read as 0, which matches none of the bytes tested below, so a
    // sequence cut off by the end of the text counts as no space.
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    if (byte(0) == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) {
        return 2; // U+0085, U+00A0
    }
    if (byte(0) == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) {
        return 3; // U+1680
    }
    if (byte(0) == 0xE2 && byte(1) == 0x80
        && ((byte(2) >= 0x80 && byte(2) <= 0x8A) || byte(2) == 0xA8 || byte(2) == 0xA9 || byte(2) == 0xAF)) {
        return 3; // U+2000..U+200A, U+2028, U+2029, U+202F
    }
    if (byte(0) == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) {
        return 3; // U+205F
    }
    if (byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {
        return 3; // U+3000
    }
    return 0;
}

// Expects a code point that is not a surrogate; AppendUnicodeEscape replaces those first. Example:
// U+00E9 takes the two-byte branch, 0xC0 | 3 and 0x80 | 0x29, giving C3 A9.
void AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// A double that does not fit: infinity when its decimal magnitude is large, else zero.
double OutOfRangeDouble(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    const std::size_t exponentAt = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponentAt);
    int exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = text.substr(exponentAt + 1);
        // std::from_chars accepts a leading minus but no plus, so the plus has to go first.
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
        }
        if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec == std::errc::result_out_of_range) {
            // An exponent too large even for an int keeps its sign and becomes a huge value, which
            // is enough to settle between infinity and zero.
            exponent = digits.front() == '-' ? std::numeric_limits<int>::min() / 2 : std::numeric_limits<int>::max() / 2;
        }
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_of("123456789");
    // Counts the digits before the point from the first non-zero one, or goes to zero and below
    // for leading zeros after the point. "123.4" gives 3 and "0.001" gives -2. Adding the exponent
    // gives the overall size: "1e400" gives 1 + 400, so infinity, and "1e-400" gives 1 - 400, so
    // zero.
    const long long magnitude = firstSignificant < point ? static_cast<long long>(point - firstSignificant)
                                                         : -static_cast<long long>(firstSignificant - point) + 1;
    const double value = (magnitude + exponent > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    // The sign is kept for both outcomes, so a tiny negative number becomes negative zero.
    return negative ? -value : value;
}

} // namespace

JsonReader::JsonReader(std::string_view source, JsonReaderSettings settings)
    : source_(source), settings_(std::move(settings))
{
}

// Starting at startDepth leaves that much less of maxDepth for this document. containerCosts_
// starts empty, so closing this document's own containers brings the depth back to startDepth and
// no lower.
JsonReader::JsonReader(std::string_view source, const JsonReaderSettings& settings, int startDepth)
    : source_(source), settings_(settings), depth_(startDepth)
{
}

// Reads on from wherever the cursor stands, so a second call continues after the first value and
// does not start over.
JsonValue JsonReader::Deserialize()
{
    return ReadValue();
}

JsonValue JsonReader::Deserialize(std::size_t start)
{
    // A start beyond the text is pulled back to its end, where the read finds nothing and gives
    // none.
    index_ = std::min(start, source_.size());
    return ReadValue();
}

// Runs a temporary reader with default settings. The result may outlive both the reader and the
// text, because ReadValue copies strings into it.
JsonValue JsonReader::Deserialize(std::string_view text, std::size_t start)
{
    JsonReader reader(text);
    return reader.Deserialize(start);
}

void JsonReader::Fail(const char* message, std::size_t at) const
{
    throw JsonDeserializationException(message, static_cast<std::int64_t>(at));
}

void JsonReader::FailAtValue(const char* message) const
{
    Fail(message, valueStart_);
}

// With the setting on this simply returns, and the caller carries on without a value. With it off
// the error names the type and carries no position.
void JsonReader::AcceptNone(std::string_view typeName) const
{
    if (!settings_.Coercion.allowNullValueTypes) {
        throw JsonTypeCoercionException(std::string(typeName) + " does not accept null as a value");
    }
}

// The counterpart of FailAtValue for messages put together at run time.
void JsonReader::FailConversion(const std::string& message) const
{
    throw JsonDeserializationException(message, static_cast<std::int64_t>(valueStart_));
}

void JsonReader::SkipWhiteSpace()
{
    while (index_ < source_.size()) {
        const auto c = static_cast<unsigned char>(source_[index_]);
        if (IsAsciiSpace(c)) {
            ++index_;
            continue;
        }
        // Plain ASCII bytes skip the multi-byte check, since the Unicode spaces it knows all begin
        // with a byte of 0x80 or above.
        const std::size_t length = c < 0x80 ? 0 : UnicodeSpaceLength(source_.substr(index_));
        if (length == 0) {
            return;
        }
        index_ += length;
    }
}

void JsonReader::SkipComment()
{
    if (index_ + 1 >= source_.size()) {
        Fail(kIllegalSequence, index_);
    }
    const char kind = source_[index_ + 1];
    if (kind == '*') {
        const std::size_t close = source_.find("*/", index_ + 2);
        if (close == std::string_view::npos) {
            Fail(kUnterminatedComment, index_);
        }
        index_ = close + 2;
    } else if (kind == '/') {
        const std::size_t lineEnd = source_.find_first_of("\r\n", index_ + 2);
        // The line break itself is left in place; the SkipWhiteSpace that follows in Tokenize
        // takes it. A line comment may also run to the end of the text without error.
        index_ = lineEnd == std::string_view::npos ? source_.size() : lineEnd;
    } else {
        Fail(kIllegalSequence, index_);
    }
}

bool JsonReader::MatchesLiteral(std::string_view literal) const
{
    // A literal cut short by the end of the text still matches.
    for (std::size_t i = 0; i < literal.size() && index_ + i < source_.size(); ++i) {
        if (source_[index_ + i] != literal[i]) {
            return false;
        }
    }
    return true;
}

void JsonReader::ConsumeLiteral(std::string_view literal)
{
    // The limit matters for a literal cut short: "tru" at the end of the text matches "true", and
    // moving on four characters would put the cursor past the end.
    index_ = std::min(index_ + literal.size(), source_.size());
}

// Leaves the cursor on the first character of the token, past blanks, a comment and a leading
// plus. Callers rely on this when they compare source_[index_] or take index_ as the token's
// position. With allowUnquoted off, a character that starts no known token is an error; with it
// on, that character starts a bare key.
JsonToken JsonReader::Tokenize(bool allowUnquoted)
{
    SkipWhiteSpace();
    if (index_ >= source_.size()) {
        return JsonToken::End;
    }
    if (source_[index_] == '/') {
        SkipComment();
        SkipWhiteSpace();
        if (index_ >= source_.size()) {
            return JsonToken::End;
        }
    }
    if (source_[index_] == '+') {
        ++index_;
        if (index_ >= source_.size()) {
            return JsonToken::End;
        }
    }
    const char c = source_[index_];
    switch (c) {
    case '[': return JsonToken::ArrayStart;
    case ']': return JsonToken::ArrayEnd;
    case '{': return JsonToken::ObjectStart;
    case '}': return JsonToken::ObjectEnd;
    case '"':
    case '\'': return JsonToken::String;
    case ',': return JsonToken::ValueDelim;
    case ':': return JsonToken::NameDelim;
    default: break;
    }
    // A minus counts as a number only when a digit follows, which leaves "-Infinity" to the
    // literal table below.
    if (IsDigit(c) || (c == '-' && index_ + 1 < source_.size() && IsDigit(source_[index_ + 1]))) {
        return JsonToken::Number;
    }
    for (const Literal& literal : kLiterals) {
        if (MatchesLiteral(literal.text)) {
            return literal.token;
        }
    }
    if (allowUnquoted) {
        return JsonToken::UnquotedName;
    }
    Fail(kIllegalSequence, index_);
}

JsonScalar JsonReader::ReadScalar()
{
    const JsonToken token = Tokenize(false);
    // Taken after Tokenize, so that an error reported for this value points at its first character
    // and not at the blanks before it.
    valueStart_ = index_;
    JsonScalar value;
    switch (token) {
    case JsonToken::Null:
        ConsumeLiteral(kLiteralNull);
        break;
    case JsonToken::Undefined:
        ConsumeLiteral(kLiteralUndefined);
        break;
    case JsonToken::False:
    case JsonToken::True:
        ConsumeLiteral(token == JsonToken::True ? kLiteralTrue : kLiteralFalse);
        value.kind = JsonScalar::Kind::Bool;
        value.boolean = token == JsonToken::True;
        break;
    case JsonToken::NaN:
        ConsumeLiteral(kLiteralNaN);
        value.kind = JsonScalar::Kind::Double;
        value.number = std::numeric_limits<double>::quiet_NaN();
        break;
    case JsonToken::PositiveInfinity:
    case JsonToken::NegativeInfinity: {
        const bool positive = token == JsonToken::PositiveInfinity;
        ConsumeLiteral(positive ? kLiteralInfinity : kLiteralNegativeInfinity);
        value.kind = JsonScalar::Kind::Double;
        value.number = positive ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
        break;
    }
    case JsonToken::Number:
        // ReadNumber picks the kind itself, so its result replaces the scalar prepared here.
        return ReadNumber();
    case JsonToken::String:
        value.kind = JsonScalar::Kind::String;
        value.text = ReadString();
        break;
    case JsonToken::ArrayStart:
        value.kind = JsonScalar::Kind::Array;
        break;
    case JsonToken::ObjectStart:
        value.kind = JsonScalar::Kind::Object;
        break;
    default:
        break; // no value here: none, nothing consumed
    }
    return value;
}

// Must agree with ReadScalar about what none means. A real value answers false and stays unread,
// so the caller can go on to read it from the same place.
bool JsonReader::SkipNone()
{
    const JsonToken token = Tokenize(false);
    valueStart_ = index_;
    switch (token) {
    case JsonToken::Null:
        ConsumeLiteral(kLiteralNull);
        return true;
    case JsonToken::Undefined:
        ConsumeLiteral(kLiteralUndefined);
        return true;
    case JsonToken::False:
    case JsonToken::True:
    case JsonToken::NaN:
    case JsonToken::PositiveInfinity:
    case JsonToken::NegativeInfinity:
    case JsonToken::Number:
    case JsonToken::String:
    case JsonToken::ArrayStart:
    case JsonToken::ObjectStart:
        return false;
    default:
        // A delimiter or the end of the text means the value was left out, as between the commas
        // of [1,,2]. Nothing is consumed, so the container steps still find the delimiter.
        return true;
    }
}

// Expects Tokenize to have just reported a number, so the cursor is on a digit or on a minus
// before one. The extent is scanned by hand first, then converted as a whole. Leading zeros are
// accepted: "007" reads as 7.
JsonScalar JsonReader::ReadNumber()
{
    const std::size_t start = index_;
    const auto digitsFrom = [this](std::size_t at) {
        while (at < source_.size() && IsDigit(source_[at])) {
            ++at;
        }
        return at;
    };
    std::size_t at = start;
    if (source_[at] == '-') {
        ++at;
    }
    at = digitsFrom(at);
    bool hasFraction = false;
    if (at < source_.size() && source_[at] == '.') {
        const std::size_t fractionEnd = digitsFrom(at + 1);
        // A point needs a digit after it, so "1." is refused; the same rule holds for an exponent
        // without digits, such as "1e+".
        if (fractionEnd == at + 1) {
            Fail(kIllegalNumber, start);
        }
        at = fractionEnd;
        hasFraction = true;
    }
    const std::size_t precision = at - start - (hasFraction ? 1 : 0);
    bool hasExponent = false;
    if (at < source_.size() && (source_[at] == 'e' || source_[at] == 'E')) {
        std::size_t digits = at + 1;
        if (digits < source_.size() && (source_[digits] == '+' || source_[digits] == '-')) {
            ++digits;
        }
        const std::size_t exponentEnd = digitsFrom(digits);
        if (exponentEnd == digits) {
            Fail(kIllegalNumber, start);
        }
        at = exponentEnd;
        hasExponent = true;
    }
    index_ = at;
    const std::string_view text = source_.substr(start, at - start);
    JsonScalar value;
    // Eighteen characters hold at most 999999999999999999, which fits a 64-bit integer, so this
    // conversion cannot overflow. A 19-digit integer takes the double path below and may lose its
    // last digits.
    if (!hasFraction && !hasExponent && precision <= kMaxIntegerPrecision) {
        std::from_chars(text.data(), text.data() + text.size(), value.integer);
        value.kind = std::in_range<std::int32_t>(value.integer) ? JsonScalar::Kind::Int32 : JsonScalar::Kind::Int64;
        return value;
    }
    value.kind = JsonScalar::Kind::Double;
    // On a range error std::from_chars leaves its target unchanged, so the value has to be worked
    // out from the text instead.
    if (std::from_chars(text.data(), text.data() + text.size(), value.number).ec == std::errc::result_out_of_range) {
        value.number = OutOfRangeDouble(text);
    }
    return value;
}

// Without escapes the result views the source directly. With escapes it views scratch_, which the
// next escaped string overwrites, so callers must copy or use the text before reading on.
std::string_view JsonReader::ReadString()
{
    const std::size_t start = index_;
    if (index_ >= source_.size() || (source_[index_] != '"' && source_[index_] != '\'')) {
        Fail(kExpectedString, index_);
    }
    // The string ends at the same quote that opened it, so the other kind may stand inside
    // unescaped.
    const char quote = source_[index_];
    const char* const end = source_.data() + source_.size();
    const char* p = source_.data() + index_ + 1;
    const char* run = p;
    while (p < end && *p != quote && *p != '\\') {
        ++p;
    }
    if (p < end && *p == quote) {
        index_ = static_cast<std::size_t>(p - source_.data()) + 1;
        return {run, static_cast<std::size_t>(p - run)};
    }
    // The scan stopped at a backslash or at the end of the text. The part read so far moves to
    // scratch_, and the loop below goes on from that point.
    scratch_.assign(run, p);
    index_ = static_cast<std::size_t>(p - source_.data());
    while (index_ < source_.size()) {
        const char c = source_[index_];
        if (c == quote) {
            ++index_;
            return scratch_;
        }
        if (c == '\\') {
            ++index_;
            // A backslash as the very last character has nothing to escape, so the string is
            // reported as unterminated.
            if (index_ >= source_.size()) {
                break;
            }
            AppendEscape(scratch_);
            continue;
        }
        const std::size_t runStart = index_;
        while (index_ < source_.size() && source_[index_] != quote && source_[index_] != '\\') {
            ++index_;
        }
        scratch_.append(source_.substr(runStart, index_ - runStart));
    }
    // Reports the opening quote, since the end of the text would not show which string was left
    // open.
    Fail(kUnterminatedString, start);
}

// Called with the cursor on the character after the backslash, and leaves it after the whole
// escape.
void JsonReader::AppendEscape(std::string& out)
{
    const char escaped = source_[index_];
    switch (escaped) {
    case 'b': out += '\b'; break;
    case 'f': out += '\f'; break;
    case 'n': out += '\n'; break;
    case 'r': out += '\r'; break;
    case 't': out += '\t'; break;
    case '0': break; // a NUL is dropped
    case 'u':
        if (AppendUnicodeEscape(out)) {
            // The cursor has already passed the digits here, so the shared step at the end must
            // not run.
            return;
        }
        out += 'u'; // not four hex digits: the letter, then the text as it stands
        break;
    // Covers the quotes, the backslash and the slash, and keeps an unknown escaped character
    // without its backslash.
    default: out += escaped; break;
    }
    ++index_;
}

bool JsonReader::AppendUnicodeEscape(std::string& out)
{
    // Takes the position of the letter "u"; the digits are the four characters after it.
    const auto hexAt = [this](std::size_t at) -> int {
        if (at + kUnicodeEscapeDigits >= source_.size()) {
            return -1;
        }
        int value = 0;
        for (std::size_t i = 1; i <= kUnicodeEscapeDigits; ++i) {
            const int digit = HexValue(source_[at + i]);
            if (digit < 0) {
                return -1;
            }
            value = value * 16 + digit;
        }
        return value;
    };
    const int unit = hexAt(index_);
    if (unit < 0) {
        return false;
    }
    index_ += kUnicodeEscapeDigits + 1;
    auto codePoint = static_cast<char32_t>(unit);
    if (codePoint >= kHighSurrogateFirst && codePoint <= kHighSurrogateLast) {
        const bool lowFollows = index_ + 1 < source_.size() && source_[index_] == '\\' && source_[index_ + 1] == 'u';
        // The second escape is examined without moving the cursor. If it is no low surrogate it
        // stays unread and is handled as an escape of its own.
        const int low = lowFollows ? hexAt(index_ + 1) : -1;
        if (low >= static_cast<int>(kLowSurrogateFirst) && low <= static_cast<int>(kLowSurrogateLast)) {
            codePoint = 0x10000 + ((codePoint - kHighSurrogateFirst) << 10) + (static_cast<char32_t>(low) - kLowSurrogateFirst);
            index_ += kUnicodeEscapeDigits + 2;
        } else {
            codePoint = kReplacementCharacter;
        }
    } else if (codePoint >= kLowSurrogateFirst && codePoint <= kLowSurrogateLast) {
        codePoint = kReplacementCharacter;
    }
    AppendUtf8(out, codePoint);
    return true;
}

// Expects the cursor on the first character of the name, already classified by NextMember. Each
// step passes one character and asks Tokenize whether the name goes on, so the name ends at a
// colon or at whatever else is a token of its own.
std::string_view JsonReader::ReadUnquotedName()
{
    const std::size_t start = index_;
    do {
        ++index_;
    } while (Tokenize(true) == JsonToken::UnquotedName);
    std::string_view name = source_.substr(start, index_ - start);
    // Tokenize skips blanks before it finds the colon, so the slice of "name :" still ends in a
    // space.
    while (!name.empty() && IsAsciiSpace(static_cast<unsigned char>(name.back()))) {
        name.remove_suffix(1);
    }
    return name;
}

// Example with a maxDepth of 25: the outermost object costs 1 and each object nested as a member's
// value costs 2, so twelve of those reach 25 and the next is refused. Arrays directly inside
// arrays cost 1 each.
void JsonReader::EnterContainer()
{
    // Counted as the writer counts it, so that whatever is read can be written back: a
    // container that is a member's value costs a level for the member and one for itself.
    const int cost = memberValue_ ? kMemberContainerCost : 1;
    // Cleared before going inside, or the first container among an array's items would be charged
    // as a member's value too.
    memberValue_ = false;
    // Checked before anything inside is read, so the recursion of ReadValue stops here and not on
    // an exhausted stack.
    if (depth_ + cost > settings_.maxDepth) {
        throw JsonDeserializationException(
            "The maximum depth of " + std::to_string(settings_.maxDepth) + " was exceeded.",
            static_cast<std::int64_t>(index_));
    }
    depth_ += cost;
    containerCosts_.push_back(static_cast<unsigned char>(cost));
    ++index_;
}

void JsonReader::LeaveContainer()
{
    ++index_;
    // Each container gives back what it was charged on entry. The check covers a closing bracket
    // met when this reader has no container open.
    if (!containerCosts_.empty()) {
        depth_ -= containerCosts_.back();
        containerCosts_.pop_back();
    }
}

// Does not skip blanks: the cursor must already be on the bracket, which is where ReadScalar and
// SkipNone leave it.
void JsonReader::BeginArray()
{
    if (index_ >= source_.size() || source_[index_] != '[') {
        Fail(kExpectedArray, index_);
    }
    EnterContainer();
    if (index_ >= source_.size()) {
        Fail(kUnterminatedArray, index_);
    }
}

// Returning false also consumes the closing bracket and ends the array, so it must not be called
// again for the same array. A comma here still counts as an item, so [1,,2] has three items with
// none in the middle.
bool JsonReader::ArrayItemFollows()
{
    const JsonToken token = Tokenize(false);
    if (token == JsonToken::ArrayEnd) {
        LeaveContainer();
        return false;
    }
    if (token == JsonToken::End) {
        Fail(kUnterminatedArray, index_);
    }
    return true;
}

// Takes the comma but leaves a closing bracket for ArrayItemFollows. This is why a trailing comma
// adds no item: in [1,] the next thing found is the bracket.
void JsonReader::ArrayItemDone()
{
    const JsonToken token = Tokenize(false);
    if (token == JsonToken::ValueDelim) {
        ++index_;
        if (index_ >= source_.size()) {
            Fail(kUnterminatedArray, index_);
        }
    } else if (token != JsonToken::ArrayEnd) {
        Fail(kUnterminatedArray, index_);
    }
}

void JsonReader::BeginObject()
{
    if (index_ >= source_.size() || source_[index_] != '{') {
        Fail(kExpectedObject, index_);
    }
    EnterContainer();
    if (index_ >= source_.size()) {
        Fail(kUnterminatedObject, index_);
    }
}

bool JsonReader::NextMember(std::string_view& name)
{
    // With unquoted keys switched off, a bare name already fails inside Tokenize as an illegal
    // sequence.
    const JsonToken token = Tokenize(settings_.allowUnquotedObjectKeys);
    if (token == JsonToken::ObjectEnd) {
        LeaveContainer();
        return false;
    }
    if (token == JsonToken::String) {
        name = ReadString();
    } else if (token == JsonToken::UnquotedName) {
        name = ReadUnquotedName();
    } else if (token == JsonToken::End) {
        Fail(kUnterminatedObject, index_);
    } else {
        // Reached for tokens that cannot be a name, such as a number, a comma or a word like true,
        // which the literal table claims first.
        Fail(kExpectedPropertyName, index_);
    }
    if (Tokenize(false) != JsonToken::NameDelim) {
        Fail(kExpectedPropertyNameDelim, index_);
    }
    ++index_;
    if (index_ >= source_.size()) {
        Fail(kUnterminatedObject, index_);
    }
    // Tells EnterContainer that a container opened next is this member's value and costs the extra
    // level.
    memberValue_ = true;
    return true;
}

void JsonReader::MemberDone()
{
    // A plain value opens no container and so leaves the flag set; without this reset it would
    // carry over to a later container.
    memberValue_ = false;
    const JsonToken token = Tokenize(false);
    if (token == JsonToken::ValueDelim) {
        ++index_;
        if (index_ >= source_.size()) {
            Fail(kUnterminatedObject, index_);
        }
    } else if (token != JsonToken::ObjectEnd) {
        Fail(kUnterminatedObject, index_);
    }
}

// Builds the whole value and drops it, so skipped parts must still be well formed and count
// towards the depth limit.
void JsonReader::SkipValue()
{
    ReadValue();
}

JsonValue JsonReader::ReadValue()
{
    const JsonScalar value = ReadScalar();
    switch (value.kind) {
    case JsonScalar::Kind::None: return {};
    case JsonScalar::Kind::Bool: return value.boolean;
    case JsonScalar::Kind::Int32:
    case JsonScalar::Kind::Int64: return value.integer;
    case JsonScalar::Kind::Double: return value.number;
    // Copied because the view may point into scratch_, which later strings reuse.
    case JsonScalar::Kind::String: return std::string(value.text);
    case JsonScalar::Kind::Array: return ReadArrayValue();
    case JsonScalar::Kind::Object: return ReadObjectValue();
    }
    return {};
}

JsonValue JsonReader::ReadArrayValue()
{
    JsonValue::Array items;
    BeginArray();
    // ReadValue may return none without moving the cursor; ArrayItemDone then either takes the
    // comma or raises an error, so the loop still gets ahead.
    while (ArrayItemFollows()) {
        items.push_back(ReadValue());
        ArrayItemDone();
    }
    return JsonValue::MakeArray(std::move(items));
}

JsonValue JsonReader::ReadObjectValue()
{
    JsonValue::Object members;
    std::unordered_map<std::string, std::size_t> positions; // filled once the object grows large
    const auto find = [&](const std::string& name) -> JsonValue* {
        if (members.size() <= kLinearKeySearchLimit) {
            const auto found = std::find_if(members.begin(), members.end(),
                                            [&](const JsonValue::Member& member) { return member.name == name; });
            return found == members.end() ? nullptr : &found->value;
        }
        // The index is built once, at the first lookup with 17 members, and is kept up to date
        // from then on. It holds positions and not pointers, so it stays right as members grows.
        if (positions.empty()) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                positions.emplace(members[i].name, i);
            }
        }
        const auto found = positions.find(name);
        return found == positions.end() ? nullptr : &members[found->second].value;
    };
    BeginObject();
    std::string_view name;
    while (NextMember(name)) {
        // The name must be copied before the value is read, because both may use scratch_.
        std::string key(name);
        JsonValue value = ReadValue();
        if (JsonValue* existing = find(key)) {
            *existing = std::move(value); // a repeated key replaces the earlier value in place
        } else {
            // Done before the push, while members.size() is still the position the new member will
            // get and key has not been moved away.
            if (!positions.empty()) {
                positions.emplace(key, members.size());
            }
            members.push_back(JsonValue::Member{std::move(key), std::move(value)});
        }
        MemberDone();
    }
    return JsonValue::MakeObject(std::move(members));
}

} // namespace puzzle
