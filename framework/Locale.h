// The framework's text table in five languages. The player's language is decided once, at the
// first read, from the device language; at first use the texts of that language are loaded
// from the two comma-separated tables packed with the app, "platformCommonText" then
// "StringTable", into one key-to-text map. A table's first row holds its keys (after a label),
// every further row one language: its name ("EN", "SE", "DK", "NO", "DE") and one text per key.
// A table without a row for the language gives its English texts; blank lines are skipped; a
// key seen a second time is logged and the first text kept. Static; main thread.
#pragma once

#include <string>
#include <string_view>

namespace Vantrel {

enum class LocaleType { EN = 0, SE = 1, DK = 2, NO = 3, DE = 4, MAX_LOCALE = 5 };

class Locale {
public:
    static constexpr const char* kCommonTable = "platformCommonText";
    static constexpr const char* kStringTable = "StringTable";

    static LocaleType current();
    // "EN", "SE", "DK", "NO" or "DE".
    static std::string name();
    static std::string_view NameOf(LocaleType type);
    // The text under key; the key itself when absent.
    static std::string GetString(const std::string& key);
    // Adds the current language's texts of one table; false when the resource is missing.
    static bool LoadStringTable(const std::string& resName);
    static void ReloadLocale() {}

    // Forgets the language and the texts. For tests.
    static void Reset();
};

} // namespace Vantrel
