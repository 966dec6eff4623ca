/*
 * Checks the path of request text through Encryptor and WWWVantrel: pad to whole 16-byte blocks,
 * encrypt, encode as Base64, then escape for a URL. Known vectors fix the exact output, round
 * trips cover the lengths around block and buffer edges, and malformed keys or texts must end in
 * CipherError. The short forms of Encrypt and Decrypt depend on the key in the global settings, so
 * a test that replaces the key has to reset it afterwards.
 */
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "framework/Encryptor.h"
#include "framework/WWWVantrel.h"

#include <gtest/gtest.h>

#include <string>

using Vantrel::CipherError;
using Vantrel::Encryptor;
using Vantrel::WWWVantrel;

namespace {

// Expected texts computed independently with the openssl command line (AES-128-CBC, no
// cipher padding, key = IV = the shipped key setting) over the padded plaintext.
struct Vector {
    std::string plain;
    std::string cipher;
};

// The lengths sit on the block edge: 15 characters plus one of padding fill one block (24 Base64
// characters), while 16 characters need a second block just for padding (32 bytes, 44 characters).
const Vector kVectors[] = {
    { "", "esjhoYgddCMwVKcSzLOOag==" },
    { "abcdefghijklmno", "99S6J9/pJkc9yj1wXC9/WQ==" },
    { "abcdefghijklmnop", "qxc9VD0nYo2T5xw1ufGK+BqHDOHXplFgD+aWG2nRs50=" },
    { "a=1&b=2", "ryG/Wwq9wSVZ6EhhMDqcpg==" },
};

// Gives repeatable text from '!' (33) to 'z' (122), starting over after 90 characters. No
// character has a code from 1 to 16, so the text's own end cannot be mistaken for padding.
std::string AsciiText(size_t length)
{
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<char>('!' + i % 90);
    return text;
}

// The one-argument forms read the key the shipped settings file holds.
class CipherEncryptor : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetDataDir(BP_TEST_DATA_DIR); }
};
using CipherWWWVantrel = CipherEncryptor;

} // namespace

TEST_F(CipherEncryptor, EncryptsKnownVectorsWithTheKeyFromTheSettings)
{
    for (const auto& v : kVectors) {
        EXPECT_EQ(Encryptor::Encrypt(v.plain), v.cipher) << "plain: " << v.plain;
        EXPECT_EQ(Encryptor::Decrypt(v.cipher), v.plain) << "cipher: " << v.cipher;
    }
}

TEST_F(CipherEncryptor, PadAlwaysAddsOneToSixteenCountCharacters)
{
    struct Case {
        size_t length;
        size_t padCount;
    };
    // A length that is already a multiple of 16 still gets 16 more characters. Without them
    // PKCS7_UnPad would read the last text character as a count.
    for (const Case c : { Case{ 0, 16 }, Case{ 1, 15 }, Case{ 15, 1 }, Case{ 16, 16 }, Case{ 17, 15 } }) {
        const std::string padded = Encryptor::PKCS7_Pad(AsciiText(c.length));
        ASSERT_EQ(padded.size(), c.length + c.padCount);
        EXPECT_EQ(padded.substr(c.length), std::string(c.padCount, static_cast<char>(c.padCount)));
        EXPECT_EQ(Encryptor::PKCS7_UnPad(padded), AsciiText(c.length));
    }
}

TEST_F(CipherEncryptor, EmptyTextIsOneBlockOfTwentyFourBase64Characters)
{
    // Sixteen bytes are five groups of three and one byte left over, so Base64 needs 6 * 4 = 24
    // characters and ends in two padding signs.
    const std::string cipher = Encryptor::Encrypt("");
    EXPECT_EQ(cipher.size(), 24u);
    EXPECT_TRUE(cipher.ends_with("=="));
}

TEST_F(CipherEncryptor, RoundTripsTextsAroundTheBlockAndBufferSizes)
{
    for (size_t length : { 0, 1, 15, 16, 17, 1023, 1024, 1025, 3000 }) {
        const std::string text = AsciiText(length);
        EXPECT_EQ(Encryptor::Decrypt(Encryptor::Encrypt(text)), text) << "length " << length;
    }
}

TEST_F(CipherEncryptor, ExplicitKeyAndIvAreUsed)
{
    const Encryptor::Bytes key(16, 'k');
    const Encryptor::Bytes iv(16, 'v');
    const std::string cipher = Encryptor::Encrypt("hello", key, iv);
    EXPECT_NE(cipher, Encryptor::Encrypt("hello"));
    EXPECT_EQ(Encryptor::Decrypt(cipher, key, iv), "hello");
    // A 15-byte key is refused with an exception instead of being filled up to 16.
    EXPECT_THROW(Encryptor::Encrypt("hello", Encryptor::Bytes(15, 'k'), iv), CipherError);
}

TEST_F(CipherEncryptor, WithoutAValidKeySettingNothingIsEncryptedOrDecrypted)
{
    // Encrypted while the shipped key is still in place, so the same text can be tried under the
    // bad keys and again after the reset.
    const std::string cipher = Encryptor::Encrypt("hello");
    for (const char* key : { "", "fifteen-chars!!", "seventeen-chars!!" }) {
        engine::Settings::Set(Encryptor::KEY_SETTING, key);
        EXPECT_THROW(Encryptor::Encrypt("hello"), CipherError) << "key length " << std::string(key).size();
        EXPECT_THROW(Encryptor::Decrypt(cipher), CipherError) << "key length " << std::string(key).size();
    }
    // Drops the key set in the loop, so the shipped one applies again. The last check shows that
    // the failed calls left nothing behind that spoils a later one.
    engine::Settings::Reset();
    EXPECT_EQ(Encryptor::Decrypt(cipher), "hello");
}

TEST_F(CipherEncryptor, MalformedCipherTextsAreRefusedWithCipherError)
{
    // The last two entries decrypt without trouble but end in 0 and 17, just outside the valid
    // count range of 1 to 16, so the refusal comes from the unpadding step.
    const char* const malformed[] = {
        "not base64!",
        "abc",                      // not a multiple of four characters
        "YWJj",                     // 3 bytes: not a whole block
        "",                         // no block at all: nothing to unpad
        "l5iES2jUIzAFerpBcYwU+w==", // decrypts to a last character of code 0
        "jew72KnKqmt85A2617muiA==", // decrypts to a last character of code 17
    };
    for (const char* text : malformed)
        EXPECT_THROW(Encryptor::Decrypt(text), CipherError) << "cipher: " << text;
}

TEST_F(CipherEncryptor, UnpadRefusesCountsTheTextCannotCarry)
{
    // The count 5 is larger than the 3 characters present. The accepted case below is 4 characters
    // long, so PKCS7_UnPad does not ask for a whole block.
    EXPECT_THROW(Encryptor::PKCS7_UnPad(std::string("ab\x05", 3)), CipherError);
    EXPECT_EQ(Encryptor::PKCS7_UnPad(std::string("abc\x01", 4)), "abc");
}

TEST_F(CipherEncryptor, EncodeWithKeyXorsCyclingThroughTheKey)
{
    // 'a'^'k' = 0x0A, 'b'^'e' = 0x07, 'c'^'k' = 0x08 -> bytes 0A 07 08.
    EXPECT_EQ(Encryptor::EncodeWithKey("abc", "ke"), "CgcI");
}

TEST_F(CipherWWWVantrel, ParametersAreJoinedInOrderEncryptedAndEscaped)
{
    const WWWVantrel::Parameters dic = { { "a", "1" }, { "b", "2" } };
    EXPECT_EQ(WWWVantrel::JoinParameters(dic), "a=1&b=2");
    // This is the last entry of kVectors after escaping: '/' becomes %2f and the two '=' become
    // %3d%3d. Escaping comes last because the Base64 text holds characters reserved in a URL.
    EXPECT_EQ(WWWVantrel::GetParametar(dic), "ryG%2fWwq9wSVZ6EhhMDqcpg%3d%3d");
}
