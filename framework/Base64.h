// Standard Base64 text (RFC 4648 alphabet with "=" padding) for the request cipher and any
// other framework code that carries bytes as text. Decoding is strict: a text of the wrong
// length, with stray characters or misplaced padding is refused with Base64Error.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Vantrel {

class Base64Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Throws Base64Error when the text is not well-formed Base64.
    static std::string Decode(std::string_view text);
};

} // namespace Vantrel
