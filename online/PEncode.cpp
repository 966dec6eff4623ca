/*
 * Turns bytes into request text, with OpenSSL computing the MD5 digest and the shared encoder
 * doing the Base64.
 */
#include "online/PEncode.h"

#include <openssl/evp.h>

#include <array>

#include "framework/Base64.h"

namespace Vantrel {

std::string PEncode::MD5(std::string_view text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, so the byte 0x0a gives "0a" and keeps its zero.
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0f]);
    }
    return out;
}

std::string PEncode::Base64(std::string_view text)
{
    return Vantrel::Base64::Encode(text);
}

} // namespace Vantrel
