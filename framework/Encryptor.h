// The framework's text cipher for the maker's servers: a text is padded to whole 16-character
// blocks (each pad character holds the pad count, 1 to 16), encrypted with AES-128-CBC and
// written as Base64. The shared key (also used as the IV) comes from the settings file, so
// it is never built into the code: without a valid key setting the one-argument forms throw. Used by the request parameter builder, the control
// centre and the encrypted GET request; all of them run on the main thread.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel {

// A cipher text that is not Base64, not whole blocks, or whose padding is not valid.
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Encryptor {
public:
    using Bytes = std::vector<uint8_t>;

    static constexpr size_t BLOCK_SIZE = 16;
    static constexpr const char* KEY_SETTING = "framework.cipherKey";

    // Both one-argument forms use the key setting and throw CipherError when it is missing or
    // not 16 characters.
    static std::string Encrypt(std::string_view s);
    static std::string Encrypt(std::string_view s, const Bytes& key, const Bytes& iv);
    // Both throw CipherError on a malformed cipher text.
    static std::string Decrypt(std::string_view s);
    static std::string Decrypt(std::string_view s, const Bytes& key, const Bytes& iv);

    static std::string PKCS7_Pad(std::string_view val);
    // Throws CipherError when the last character is not a pad count the text can carry.
    static std::string PKCS7_UnPad(std::string_view val);

    // Each character XOR the key's character at the same position (cycling), as Base64.
    static std::string EncodeWithKey(std::string_view text, std::string_view key);

private:
    static Bytes Key();
};

} // namespace Vantrel
