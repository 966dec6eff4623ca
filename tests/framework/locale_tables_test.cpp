/*
 * Checks how Locale picks a language from the device locale and how it builds its texts from two
 * tables, platformCommonText and StringTable. Locale keeps the language and tables it has loaded,
 * so a changed setting or data folder shows after Locale::Reset, and the helpers here pair the
 * two. Faulty tables must still give some text: a missing row falls back to the table's last row,
 * and a missing text to its key, with log lines to tell of it. The last test covers LocaleString,
 * which holds one text per language.
 */
#include "engine/core/Log.h"
#include "engine/native/DeviceLocale.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "framework/Locale.h"
#include "framework/LocaleString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using Vantrel::Locale;
using Vantrel::LocaleType;

namespace {

class LocaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        subscription = engine::Log::Subscribe(engine::Log::TextSubscriber(
            [this](engine::LogLevel level, const std::string& text) {
                // Info lines are left out, so an empty list means that loading raised no
                // complaint.
                if (level != engine::LogLevel::Info) lines.push_back(text);
            }));
        Locale::Reset();
    }
    void TearDown() override
    {
        engine::Log::Unsubscribe(subscription);
        engine::Settings::Set(engine::DeviceLocale::LANGUAGE_SETTING, "");
        // The data folder is pointed back before the temporary one is deleted, and the reset drops
        // texts loaded from it. Removing the folder also keeps one test's tables out of the next,
        // as both use the same name within a process.
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        Locale::Reset();
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    static void SetLanguage(const std::string& localeName)
    {
        engine::Settings::Set(engine::DeviceLocale::LANGUAGE_SETTING, localeName);
        Locale::Reset();
    }

    // A data folder holding only the given tables.
    void UseTables(const std::vector<std::pair<std::string, std::string>>& tables)
    {
        // The process id keeps test processes running side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("bp-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "settings.json") << "{}";
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before the folder is put to use.
        for (const auto& [name, text] : tables) std::ofstream(dir / (name + ".txt")) << text;
        engine::Resources::SetDataDir(dir);
    }

    bool Logged(const std::string& text) const
    {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    int subscription = 0;
    std::vector<std::string> lines;
    std::filesystem::path dir;
};

TEST_F(LocaleTest, DeviceLanguageDecidesTheLanguage)
{
    const struct {
        const char* device;
        LocaleType type;
        const char* name;
    } cases[] = {
        {"da_DK.UTF-8", LocaleType::DK, "DK"}, {"de_AT", LocaleType::DE, "DE"}, {"nb_NO.UTF-8", LocaleType::NO, "NO"},
        {"nn", LocaleType::NO, "NO"},          {"sv_SE", LocaleType::SE, "SE"}, {"fi_FI.UTF-8", LocaleType::EN, "EN"},
        {"en_US", LocaleType::EN, "EN"},
    };
    for (const auto& c : cases) {
        SetLanguage(c.device);
        EXPECT_EQ(Locale::current(), c.type) << c.device;
        EXPECT_EQ(Locale::name(), c.name) << c.device;
    }
}

TEST_F(LocaleTest, PackedTablesInAllFiveLanguages)
{
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    const struct {
        const char* device;
        const char* ok;
        const char* cancel;
        const char* newBest;
    } cases[] = {
        {"en_GB", "OK", "Cancel", "New Best!"},        {"sv_SE", "OK", "Avbryt", "Nytt rekord!"},
        {"da_DK", "OK", "Annuller", "Ny rekord!"},     {"nb_NO", "OK", "Avbryt", "Ny rekord!"},
        {"de_DE", "OK", "Abbrechen", "Neuer Rekord!"},
    };
    for (const auto& c : cases) {
        SetLanguage(c.device);
        EXPECT_EQ(Locale::GetString("COMMON_OK"), c.ok) << c.device;
        EXPECT_EQ(Locale::GetString("COMMON_CANCEL"), c.cancel) << c.device;
        EXPECT_EQ(Locale::GetString("NEW_BEST"), c.newBest) << c.device;
    }
    SetLanguage("de_DE");
    EXPECT_EQ(Locale::GetString("NO_THANKS"), "Nein, danke");  // a quoted field keeps its comma
    // An unknown key comes back as the text itself.
    EXPECT_EQ(Locale::GetString("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(Locale::GetString(""), "");
    // The message part is evaluated just on failure, so front() is not called on an empty list.
    EXPECT_TRUE(lines.empty()) << lines.front();  // the packed tables hold no faults
}

TEST_F(LocaleTest, FaultyTables)
{
    // The first table has a short SE row and ends early; the second repeats the label A and has
    // neither an SE nor a DE row. In the second, a backslash followed by n becomes a line break, a
    // doubled quote becomes one quote, and text after the closing quote is dropped.
    UseTables({
        {"platformCommonText",
         "Label,A,B,C\n"
         "EN,a-en,b-en,c-en\n"
         "DE,a-de,b-de,c-de\n"
         "SE,a-se\n"
         "\n"  // a blank line ends the table: the DK row is not read
         "DK,a-dk,b-dk,c-dk\n"},
        {"StringTable",
         "Label,A,D,E\n"
         "EN,dup-en,d-en,e-en\\nsecond line\n"
         "DK,dup-dk,d-dk,\"e \"\"quoted\"\" dk\"ignored\n"},
    });
    const struct {
        const char* device;
        const char* a;
        const char* b;
        const char* d;
        const char* e;
    } cases[] = {
        // No SE row in the second table: the texts of its last row.
        {"sv_SE", "a-se", "B", "d-dk", "e \"quoted\" dk"},
        // The DK row of the first table lies past its end: its last row is SE's.
        {"da_DK", "a-se", "B", "d-dk", "e \"quoted\" dk"},
        {"en_US", "a-en", "b-en", "d-en", "e-en\nsecond line"},
        {"de_DE", "a-de", "b-de", "d-dk", "e \"quoted\" dk"},
    };
    for (const auto& c : cases) {
        // SetLanguage makes the tables load again, so the log is cleared first and the checks
        // below see this language's lines alone.
        lines.clear();
        SetLanguage(c.device);
        EXPECT_EQ(Locale::GetString("A"), c.a) << c.device;  // the first table's text is kept
        EXPECT_EQ(Locale::GetString("B"), c.b) << c.device;
        EXPECT_EQ(Locale::GetString("D"), c.d) << c.device;
        EXPECT_EQ(Locale::GetString("E"), c.e) << c.device;
        EXPECT_TRUE(Logged("Duplicate Locale String key : A")) << c.device;
        // The mismatch is logged exactly when B has no text and its key is returned, which happens
        // for sv_SE and da_DK, both served by the short SE row.
        EXPECT_EQ(Logged("Miss match Locale String Table : B"), std::string(c.b) == "B") << c.device;
    }
}

TEST_F(LocaleTest, MissingTableLeavesTheOther)
{
    // With platformCommonText absent, its loss is logged and StringTable is still read. Asked for
    // directly, a missing table makes LoadStringTable return false.
    UseTables({{"StringTable", "Label,X\nEN,x-en\n"}});
    SetLanguage("en_US");
    EXPECT_EQ(Locale::GetString("X"), "x-en");
    EXPECT_TRUE(Logged("stringTable [platformCommonText] not found"));
    EXPECT_FALSE(Locale::LoadStringTable("NoSuchTable"));
}

// Runs without the LocaleTest fixture, so it has to clear the language setting and reset Locale
// itself at the end.
TEST(LocaleStringTest, AnswersTheCurrentLanguage)
{
    engine::Settings::Set(engine::DeviceLocale::LANGUAGE_SETTING, "nb_NO");
    Locale::Reset();
    Vantrel::LocaleString text;
    text.SetAll("same");
    text.Set(LocaleType::NO, "norsk");
    // MAX_LOCALE is no language, and setting a text for it changes nothing. SetAll filled the
    // other languages, so EN still reads "same" after NO was overwritten.
    text.Set(LocaleType::MAX_LOCALE, "ignored");
    EXPECT_EQ(std::string(text), "norsk");
    EXPECT_EQ(text.EN, "same");
    engine::Settings::Set(engine::DeviceLocale::LANGUAGE_SETTING, "");
    Locale::Reset();
}

} // namespace
