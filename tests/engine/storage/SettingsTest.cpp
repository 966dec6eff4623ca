/*
 * Tests the static Settings: a defaults file, an optional user file merged over it, and values set
 * in memory on top. Getters follow a dotted path and return the caller's default when the path is
 * missing or the value has the wrong type. Each test loads its own files, so it does not depend on
 * what an earlier one left in the shared state.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/storage/Resources.h"
#include "engine/storage/Settings.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the defaults are written here; a test that wants a user file writes override_
        // itself.
        TempDir::Write(defaults_, R"({
            "app": {"name": "blockpuzzle"},
            "server": {"host": "game.example", "port": 443, "tls": true, "timeout": 2.5},
            "cipher": {"key": "built-in-key"},
            "devices": ["d1"]
        })");
    }

    TempDir dir_;
    std::filesystem::path defaults_ = dir_ / "data/settings.json";
    // Follows the layout Load expects, a blockpuzzle folder under the config home, so one test can
    // point XDG_CONFIG_HOME at dir_/config and have this file found.
    std::filesystem::path override_ = dir_ / "config/blockpuzzle/settings.json";
};

TEST_F(SettingsTest, TypedGettersByDottedPath) {
    Settings::LoadFiles(defaults_, std::nullopt);
    EXPECT_EQ(Settings::GetString("server.host"), "game.example");
    EXPECT_EQ(Settings::GetInt("server.port"), 443);
    EXPECT_TRUE(Settings::GetBool("server.tls"));
    EXPECT_DOUBLE_EQ(Settings::GetDouble("server.timeout"), 2.5);
    // A whole number may be read as a double, while text is not converted to a number.
    EXPECT_DOUBLE_EQ(Settings::GetDouble("server.port"), 443.0);
    EXPECT_TRUE(Settings::Has("server"));
    EXPECT_EQ(Settings::Get("devices"), nlohmann::json::array({"d1"}));

    // Covers an absent key, a path that goes on below a text value, and paths with an empty part
    // before or after a dot.
    for (const char* key :
         {"server.path", "nothing.at.all", "server.host.deeper", "", "server.", ".server"}) {
        EXPECT_FALSE(Settings::Has(key)) << key;
        EXPECT_EQ(Settings::GetString(key, "fallback"), "fallback") << key;
        EXPECT_EQ(Settings::GetInt(key, -3), -3) << key;
    }
}

TEST_F(SettingsTest, AValueOfAnotherTypeGivesTheDefaultAndNamesOnlyTheKey) {
    Settings::LoadFiles(defaults_, std::nullopt);
    LogCapture log;
    EXPECT_EQ(Settings::GetInt("cipher.key", 7), 7);
    EXPECT_EQ(Settings::GetBool("cipher.key", true), true);
    EXPECT_EQ(Settings::GetString("server.port", "x"), "x");
    // One warning for each mismatch above. It names the key but not the value, since settings can
    // hold secrets such as the cipher key.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Mentions("cipher.key"));
    EXPECT_FALSE(log.Mentions("built-in-key"));
}

TEST_F(SettingsTest, IntegersOutOfRangeGiveTheDefault) {
    Settings::LoadFiles(defaults_, std::nullopt);
    // 4294967296 is 2^32 and would be cut to 0 in 32 bits; 3000000000 is above 2147483647 and
    // would wrap to -1294967296. The value -2147483648 is the lowest int and must still pass. The
    // JSON library stores unsigned numbers as a separate type, hence the third case.
    Settings::Set("big", 4294967296LL);
    Settings::Set("negative", -2147483648LL);
    Settings::Set("unsigned", 3000000000ULL);
    EXPECT_EQ(Settings::GetInt("big", 1), 1);
    EXPECT_EQ(Settings::GetInt("negative", 1), -2147483648LL);
    EXPECT_EQ(Settings::GetInt("unsigned", 1), 1);
}

TEST_F(SettingsTest, TheUserFileOverridesKeyByKey) {
    // Objects are merged member by member, so server.port survives a new server.host. Arrays are
    // replaced whole: devices becomes d2 and d3, without d1.
    TempDir::Write(override_, R"({"server": {"host": "local.test"}, "cipher": {"key": "mine"}, "extra": 1,
                                 "devices": ["d2", "d3"]})");
    Settings::LoadFiles(defaults_, override_);
    EXPECT_EQ(Settings::GetString("server.host"), "local.test");
    EXPECT_EQ(Settings::GetInt("server.port"), 443);
    EXPECT_EQ(Settings::GetString("cipher.key"), "mine");
    EXPECT_EQ(Settings::GetString("app.name"), "blockpuzzle");
    EXPECT_EQ(Settings::GetInt("extra"), 1);
    EXPECT_EQ(Settings::Get("devices"), nlohmann::json::array({"d2", "d3"}));
}

TEST_F(SettingsTest, ABrokenUserFileKeepsTheDefaultsAndQuotesNothing) {
    // The braces are never closed, so parsing fails after the key was read. Parser messages can
    // quote the text they stopped at, which is why the log is searched for it.
    TempDir::Write(override_, R"({"cipher": {"key": "top-secret-value" )");
    LogCapture log;
    Settings::LoadFiles(defaults_, override_);
    EXPECT_EQ(Settings::GetString("cipher.key"), "built-in-key");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(log.Mentions("top-secret")) << log.All();
}

TEST_F(SettingsTest, HostileFilesAreRefused) {
    // All three are well-formed JSON: arrays nested 1000 deep, a top level that is not an object,
    // and a number beyond the largest double, about 1.8e308.
    const std::string deep = std::string(1000, '[') + std::string(1000, ']');
    const std::string notAnObject = "[1, 2, 3]";
    const std::string hugeNumber = R"({"n": 1e999})";
    // Each round overwrites the same user file and loads again; the defaults must hold and exactly
    // one error be logged.
    for (const std::string& content : {deep, notAnObject, hugeNumber}) {
        TempDir::Write(override_, content);
        LogCapture log;
        Settings::LoadFiles(defaults_, override_);
        EXPECT_EQ(Settings::GetString("server.host"), "game.example");
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << content.substr(0, 20);
    }
}

TEST_F(SettingsTest, SetWorksForTestsAndCreatesThePath) {
    Settings::LoadFiles(defaults_, std::nullopt);
    Settings::Set("server.host", "127.0.0.1");
    // No part of this path exists yet, so the objects in between have to be created.
    Settings::Set("automation.bind.address", "0.0.0.0");
    Settings::Set("app.name.sub", 1);  // replaces the text on the way
    EXPECT_EQ(Settings::GetString("server.host"), "127.0.0.1");
    EXPECT_EQ(Settings::GetString("automation.bind.address"), "0.0.0.0");
    EXPECT_EQ(Settings::GetInt("app.name.sub"), 1);
    // A neighbour of server.host, checked to show that Set replaces one value and not the whole
    // object.
    EXPECT_EQ(Settings::GetInt("server.port"), 443);
}

TEST_F(SettingsTest, LoadReadsTheDataFolderAndTheUserConfigFolder) {
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    TempDir::Write(override_, R"({"server": {"port": 8443}})");
    // The config home and the data folder are both set before the first read, because that read
    // does the loading. The port then comes from the user file and the host from the defaults.
    Resources::SetDataDir(dir_ / "data");
    EXPECT_EQ(Settings::GetInt("server.port"), 8443);  // loaded on first use
    EXPECT_EQ(Settings::GetString("server.host"), "game.example");
}

TEST(SettingsSourceData, TheShippedSettingsFileLoads) {
    // An empty config folder keeps the settings of whoever runs the test from being merged over
    // the shipped file.
    TempDir config;
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    Resources::SetDataDir(BP_TEST_DATA_DIR);
    LogCapture log;
    Settings::Load();
    EXPECT_EQ(Settings::GetString("app.name"), "blockpuzzle");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
