/*
 * Checks how LaunchOptions turns an argv array into typed settings. ParseLine hands short argument
 * lists to Parse, and the tests read the accessors of the result, or ok() and error() where the
 * line must be refused. The last test leaves the command line out and gives texts straight to
 * ReadValue, which settles whether a preset value is an int, a float or a string.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/LaunchOptions.h"

namespace engine {
namespace {

LaunchOptions ParseLine(std::vector<const char*> args) {
    // Element 0 is the program name, as in main's argv, so the tests list only the real arguments.
    args.insert(args.begin(), "blockpuzzle");
    return LaunchOptions::Parse(static_cast<int>(args.size()), args.data());
}

TEST(LaunchOptionsTest, AcceptedCommandLines) {
    const LaunchOptions none = ParseLine({});
    EXPECT_TRUE(none.ok());
    EXPECT_FALSE(none.headless());
    EXPECT_FALSE(none.frames());
    EXPECT_FALSE(none.prefsFile());

    // Mixes both spellings of an option with a value, "--prefs x" and "--data=x". A preset splits
    // at its first '=', so "name=a=b" gives the key "name" and the value "a=b".
    const LaunchOptions all = ParseLine({"--headless", "--frames", "120", "--prefs", "/tmp/p.sqlite", "--data=/opt/data",
                                         "--screenshot", "/tmp/shot.png", "--set", "EDIT_MODE=1", "--set=Sound.volumeBGM=0.5", "--set", "name=a=b"});
    ASSERT_TRUE(all.ok()) << all.error();
    EXPECT_TRUE(all.headless());
    EXPECT_EQ(all.frames(), 120);
    EXPECT_EQ(all.prefsFile(), "/tmp/p.sqlite");
    EXPECT_EQ(all.dataDir(), "/opt/data");
    EXPECT_EQ(all.screenshotFile(), "/tmp/shot.png");
    ASSERT_EQ(all.presets().size(), 3u);
    EXPECT_EQ(all.presets()[0].key, "EDIT_MODE");
    EXPECT_EQ(all.presets()[0].value, LaunchOptions::Value(1));
    EXPECT_EQ(all.presets()[1].key, "Sound.volumeBGM");
    EXPECT_EQ(all.presets()[1].value, LaunchOptions::Value(0.5f));
    EXPECT_EQ(all.presets()[2].key, "name");
    EXPECT_EQ(all.presets()[2].value, LaunchOptions::Value(std::string("a=b")));

    EXPECT_TRUE(ParseLine({"--help"}).help());
    EXPECT_TRUE(ParseLine({"-h"}).help());
    EXPECT_TRUE(ParseLine({"--version"}).version());
    // Zero is the lowest count accepted; -1 is refused in the next test.
    EXPECT_EQ(ParseLine({"--frames", "0"}).frames(), 0);
}

TEST(LaunchOptionsTest, RefusedCommandLines) {
    // Reasons for refusal: a value missing or empty, a count that is not a whole number from zero
    // up, a preset without '=' or without a key, an unknown or stray word, and a flag that was
    // given a value.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},           {"--frames", "ten"}, {"--frames", "-1"}, {"--frames", "1.5"},
        {"--prefs"},            {"--prefs="},        {"--data"},         {"--set"},
        {"--set", "novalue"},   {"--set", "=1"},     {"--bogus"},        {"extra"},
        {"--headless=yes"},     {"--screenshot"},
    };
    for (const auto& line : bad) {
        const LaunchOptions o = ParseLine(line);
        EXPECT_FALSE(o.ok()) << line.front();
        EXPECT_FALSE(o.error().empty());
    }
}

TEST(LaunchOptionsTest, PresetValueTypes) {
    using V = LaunchOptions::Value;
    // The whole text has to read as a number, or it stays a string: "12abc" and " 5" are kept as
    // they are, and so are "nan" and "inf", which strtof would take. 2147483648 is 2^31, which a
    // float holds exactly, so the comparison needs no tolerance.
    const std::vector<std::pair<std::string, V>> cases = {
        {"0", V(0)},
        {"-42", V(-42)},
        {"+7", V(7)},
        {"2147483647", V(2147483647)},
        {"2147483648", V(2147483648.0f)},  // beyond int: a float
        {"0.25", V(0.25f)},
        {"-1.5", V(-1.5f)},
        {"1e3", V(1000.0f)},
        {"", V(std::string(""))},
        {"abc", V(std::string("abc"))},
        {"12abc", V(std::string("12abc"))},
        {" 5", V(std::string(" 5"))},
        {"nan", V(std::string("nan"))},
        {"inf", V(std::string("inf"))},
        {"+", V(std::string("+"))},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(LaunchOptions::ReadValue(text), expected) << "'" << text << "'";
    }
}

}  // namespace
}  // namespace engine
