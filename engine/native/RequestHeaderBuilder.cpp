/*
 * Turns a settings object into one header string, pair by pair, and fills empty install
 * identifiers from the preference store. BuildHeader checks each pair before use and asks
 * InstallId only for a known identifier with an empty value. The native method calls BuildHeader
 * anew each time and keeps no header between calls.
 */
#include "engine/native/RequestHeaderBuilder.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"

#include <array>
#include <cstdint>
#include <random>
#include <string_view>

namespace engine {
namespace {

constexpr char kPairSeparator = ';';
constexpr char kNameValueSeparator = '#';
// The two separators and the line breaks; one of them inside a name or value would split the pair
// or the header line.
constexpr const char* kForbidden = "#;\r\n";

constexpr std::array<std::string_view, 3> kInstallIds = { "uuid", "gaid", "dpid" };
constexpr const char* kHexDigits = "0123456789abcdef";
constexpr int kDpidDigits = 16;

bool IsSafePart(const std::string& text)
{
    return text.find_first_of(kForbidden) == std::string::npos;
}

bool IsInstallId(const std::string& name)
{
    for (const std::string_view id : kInstallIds) {
        if (name == id)
            return true;
    }
    return false;
}

std::string RandomHex(std::mt19937_64& random, int digits)
{
    std::string text;
    for (int i = 0; i < digits; ++i)
        text += kHexDigits[random() % 16];
    return text;
}

// A version-4 UUID: 8-4-4-4-12 hexadecimal digits, the version and variant digits set.
std::string RandomUuid(std::mt19937_64& random)
{
    std::string text = RandomHex(random, 8) + "-" + RandomHex(random, 4) + "-4" + RandomHex(random, 3) + "-";
    // The variant digit: 8 plus 0 to 3 gives 8, 9, a or b.
    text += kHexDigits[8 + random() % 4];
    return text + RandomHex(random, 3) + "-" + RandomHex(random, 12);
}

} // namespace

std::string RequestHeaderBuilder::BuildHeader()
{
    const auto pairs = Settings::Get(HEADER_SETTING);
    if (!pairs || !pairs->is_object())
        return {};
    std::string header;
    for (const auto& [name, value] : pairs->items()) {
        // The type test comes first, as reading a non-string value as text would throw.
        if (!value.is_string() || name.empty() || !IsSafePart(name) || !IsSafePart(value.get<std::string>())) {
            Log::Warning(std::string("RequestHeaderBuilder: left out the unusable header setting ") + name);
            continue;
        }
        std::string text = value.get<std::string>();
        // Another name with an empty value stays in the header as "name#".
        if (text.empty() && IsInstallId(name))
            text = InstallId(name);
        // No separator before the first kept pair: a with 1 and b with 2 give "a#1;b#2", even if a
        // pair between them was left out.
        if (!header.empty())
            header += kPairSeparator;
        header += name + kNameValueSeparator + text;
    }
    return header;
}

std::string RequestHeaderBuilder::InstallId(const std::string& name)
{
    const std::string key = INSTALL_ID_KEY_PREFIX + name;
    std::string id = Preferences::GetString(key, "");
    if (!id.empty())
        return id;
    std::random_device seed;
    // Two 32-bit draws fill the upper and lower halves of the 64-bit seed.
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    id = name == "dpid" ? RandomHex(random, kDpidDigits) : RandomUuid(random);
    Preferences::SetString(key, id);
    // Saved at once, so that the next run can find the same identifier.
    Preferences::Save();
    return id;
}

NativeClassPtr RequestHeaderBuilder::CreateClass()
{
    auto serverClass = NativeClass::Create(CLASS_NAME);
    serverClass->DefineMethod("buildServerRequestHeader", [](const NativeArgs&) -> NativeValue { return BuildHeader(); });
    return serverClass;
}

} // namespace engine
