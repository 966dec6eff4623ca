/*
 * Turns text into Base64 of AES-128-CBC cipher text and back again. Encrypting pads the text, runs
 * the cipher and encodes the result; decrypting decodes, runs the cipher the other way and strips
 * the padding. The one-argument forms read the key setting on each call and pass it to the full
 * forms as both key and IV. Malformed input, wrong key sizes and cipher failures surface as
 * CipherError. EncodeWithKey stands apart: it needs neither the cipher nor the setting.
 */
#include "framework/Encryptor.h"

#include "engine/storage/Settings.h"
#include "framework/Base64.h"
#include "framework/Debugger.h"

#include <openssl/evp.h>

#include <memory>

namespace Vantrel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

void CheckKeyAndIv(const Encryptor::Bytes& key, const Encryptor::Bytes& iv)
{
    if (key.size() != Encryptor::BLOCK_SIZE || iv.size() != Encryptor::BLOCK_SIZE)
        throw CipherError("Encryptor: key and IV must be 16 bytes");
}

// Runs AES-128-CBC over whole blocks with the cipher's own padding switched off.
std::string RunCipher(std::string_view input, const Encryptor::Bytes& key, const Encryptor::Bytes& iv, bool encrypt)
{
    // The smart pointer frees the context on the throwing paths as well as on return.
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw CipherError("Encryptor: cipher set-up failed");
    // PKCS7_Pad and PKCS7_UnPad handle the padding, so the cipher must not add or strip a block of
    // its own. In return the input has to be whole blocks, or EVP_CipherFinal_ex fails.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // One spare block, because an OpenSSL update may need room for more than the input length; the
    // resize at the end trims the text to the bytes really written.
    std::string out(input.size() + Encryptor::BLOCK_SIZE, '\0');
    int written = 0;
    int finalWritten = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(input.data()),
            static_cast<int>(input.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1)
        throw CipherError("Encryptor: cipher failed");
    out.resize(static_cast<size_t>(written + finalWritten));
    return out;
}

} // namespace

// Read on each use, so a changed or reloaded settings file takes effect.
Encryptor::Bytes Encryptor::Key()
{
    const std::string text = engine::Settings::GetString(KEY_SETTING);
    // The key itself is a secret: name the setting, never its value.
    if (text.size() != BLOCK_SIZE)
        throw CipherError(std::string("Encryptor: setting ") + KEY_SETTING + " must be 16 characters");
    // The characters' bytes are the key as they stand, with no hex or Base64 decoding.
    return Bytes(text.begin(), text.end());
}

std::string Encryptor::Encrypt(std::string_view s)
{
    const Bytes key = Key();
    return Encrypt(s, key, key);
}

std::string Encryptor::Encrypt(std::string_view s, const Bytes& key, const Bytes& iv)
{
    CheckKeyAndIv(key, iv);
    std::string plain = PKCS7_Pad(s);
    // Texts with multi-byte characters may leave a partial block: the cipher's zero padding.
    plain.resize((plain.size() + BLOCK_SIZE - 1) / BLOCK_SIZE * BLOCK_SIZE, '\0');
    return Base64::Encode(RunCipher(plain, key, iv, true));
}

std::string Encryptor::Decrypt(std::string_view s)
{
    const Bytes key = Key();
    return Decrypt(s, key, key);
}

std::string Encryptor::Decrypt(std::string_view s, const Bytes& key, const Bytes& iv)
{
    CheckKeyAndIv(key, iv);
    std::string cipher;
    // Base64Error is turned into CipherError so that callers have one type to catch for a bad
    // cipher text.
    try {
        cipher = Base64::Decode(s);
    } catch (const Base64Error& e) {
        throw CipherError(e.what());
    }
    if (cipher.size() % BLOCK_SIZE != 0)
        throw CipherError("Encryptor: cipher text is not a whole number of blocks");
    std::string plain = RunCipher(cipher, key, iv, false);
    if (std::string_view(plain).starts_with(kByteOrderMark))
        plain.erase(0, kByteOrderMark.size());
    return PKCS7_UnPad(plain);
}

std::string Encryptor::PKCS7_Pad(std::string_view val)
{
    // 20 bytes leave 4 over, so 12 bytes of value 12 are added to make 32. A text of exactly 16
    // bytes gains a full block of 16, so the last byte is a pad count in every case.
    const size_t count = BLOCK_SIZE - val.size() % BLOCK_SIZE;
    std::string out(val);
    out.append(count, static_cast<char>(count));
    return out;
}

std::string Encryptor::PKCS7_UnPad(std::string_view val)
{
    Diagnostics::Debugger::Assert(val.size() % BLOCK_SIZE == 0);
    // An empty text passes the whole-block check above, but back() on it would be undefined.
    if (val.empty())
        throw CipherError("Encryptor: nothing to unpad");
    // The last byte tells how much to drop: 32 bytes ending in 12 give back the first 20.
    const auto count = static_cast<unsigned char>(val.back());
    if (count < 1 || count > BLOCK_SIZE || count > val.size())
        throw CipherError("Encryptor: bad padding");
    return std::string(val.substr(0, val.size() - count));
}

std::string Encryptor::EncodeWithKey(std::string_view text, std::string_view key)
{
    // An empty key would make the modulo below divide by zero, so the text is only encoded.
    if (key.empty())
        return Base64::Encode(text);
    std::string out(text);
    // With a two-character key, positions 0, 2, 4 use its first character and 1, 3, 5 its second.
    // XOR undoes itself, so the same pass over the decoded Base64 restores the text.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return Base64::Encode(out);
}

} // namespace Vantrel
