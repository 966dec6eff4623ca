// The two encoders of a signed game-backend request: the MD5 digest that signs it and the
// Base64 form that carries its JSON text. Used by PRequest, and by the file checksum of the
// remote configuration.
#pragma once

#include <string>
#include <string_view>

namespace Vantrel {

class PEncode {
public:
    // 32 lower-case hexadecimal digits of the digest of the bytes.
    static std::string MD5(std::string_view text);
    // Standard Base64 with "=" padding.
    static std::string Base64(std::string_view text);
};

} // namespace Vantrel
