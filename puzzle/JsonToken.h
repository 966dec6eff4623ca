// JsonToken is what the JSON reader's tokenizer sees at its current position. The reader peeks
// a token, then consumes the value or punctuation it starts; the numbers are stable because
// error reports and tests refer to them.
#pragma once

namespace puzzle {

enum class JsonToken : int {
    End = 0,
    Undefined = 1,
    Null = 2,
    False = 3,
    True = 4,
    NaN = 5,
    PositiveInfinity = 6,
    NegativeInfinity = 7,
    Number = 8,
    String = 9,
    ArrayStart = 10,
    ArrayEnd = 11,
    ObjectStart = 12,
    ObjectEnd = 13,
    NameDelim = 14,
    ValueDelim = 15,
    UnquotedName = 16,
};

} // namespace puzzle
