/*
 * Checks how a JSON text resource becomes a scene graph, and which errors are logged when it
 * can't. A test either selects the packed data folder or writes its own text into a temporary one,
 * then calls SceneGraph::Get, which gives an optional. The fixture gathers error lines through a
 * log subscription, so a failed read is judged by both the empty result and the logged text. Tests
 * that read several texts in a row clear the gathered errors before each read.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "shell/SceneGraph.h"

using VTCommon::SceneGraph;

namespace {

class SceneGraphTest : public ::testing::Test {
protected:
    // Keeps error lines alone; warnings and information pass by unrecorded, so an empty list means
    // no error, not a silent log.
    SceneGraphTest() {
        engine::Log::SetEcho(false);
        logId_ = engine::Log::Subscribe(
            engine::Log::TextSubscriber([this](engine::LogLevel level, const std::string& text) {
                if (level == engine::LogLevel::Error) errors.push_back(text);
            }));
        // The process id in the folder name keeps test processes running at the same time from
        // overwriting each other's text.
        dataDir_ = std::filesystem::temp_directory_path() / ("bp-scenegraph-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir_);
    }
    ~SceneGraphTest() override {
        // The subscriber holds a pointer to this fixture, so it must be taken off the log before
        // the fixture is gone.
        engine::Log::Unsubscribe(logId_);
        std::filesystem::remove_all(dataDir_);
    }

    void UseText(const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the text is fully on disk
        // before it is read. Opening it also cuts off whatever an earlier case left in the file.
        std::ofstream(dataDir_ / "SceneGraph.json") << text;
        engine::Resources::SetDataDir(dataDir_);
    }
    bool ErrorContains(const std::string& part) const {
        for (const auto& line : errors) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> errors;
    std::filesystem::path dataDir_;

private:
    int logId_ = 0;
};

TEST_F(SceneGraphTest, ThePackedGraphListsThePlaySceneAndItsScreens) {
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    const auto graph = SceneGraph::Get();
    ASSERT_TRUE(graph.has_value());
    ASSERT_EQ(graph->uScenes.size(), 1u);
    const SceneGraph::EmberScene& play = graph->uScenes[0];
    EXPECT_EQ(play.name, "Play");
    EXPECT_EQ(play.scenes, (std::vector<std::string>{"PlayScene", "EditorScene"}));
    // Popups are looked up one by one, so their order and further entries are free, while the
    // scenes above must match exactly.
    for (const char* popup : {"QuitPopup", "ResultPopup", "ContinuePopup", "PausePopup", "NetworkAlertPopup"}) {
        EXPECT_NE(std::find(play.popups.begin(), play.popups.end(), popup), play.popups.end()) << popup;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneGraphTest, FieldsAreReadByNameAndOthersIgnored) {
    // The popups stand before the name, an unknown field is mixed in and the second entry has a
    // name alone: order must not matter, and a list left out stays empty.
    UseText(R"({"uScenes": [{"popups": ["A"], "name": "X", "extra": 1}, {"name": "Y"}]})");
    const auto graph = SceneGraph::Get();
    ASSERT_TRUE(graph.has_value());
    ASSERT_EQ(graph->uScenes.size(), 2u);
    EXPECT_EQ(graph->uScenes[0].name, "X");
    EXPECT_EQ(graph->uScenes[0].popups, std::vector<std::string>{"A"});
    EXPECT_TRUE(graph->uScenes[0].scenes.empty());
    EXPECT_EQ(graph->uScenes[1].name, "Y");
}

TEST_F(SceneGraphTest, AMissingResourceIsReportedAndGivesNone) {
    engine::Resources::SetDataDir(dataDir_);
    EXPECT_FALSE(SceneGraph::Get().has_value());
    // Nothing was written to the folder. The message names the resource with .txt, although the
    // file UseText writes ends in .json.
    EXPECT_TRUE(ErrorContains("SceneGraph.txt is not exist"));
}

// One broken text with the part of the position message it must cause; the column is left open
// here and pinned down in the syntax error test below.
struct BadText {
    const char* label;
    std::string text;
    const char* where;
};

TEST_F(SceneGraphTest, UnreadableTextIsReportedWithLineAndColumnAndGivesNone) {
    const std::vector<BadText> cases = {
        {"syntax error on line 3", "{\n\"uScenes\": [\n  {\"name\" \"Play\"}\n]}", " on Line:3  Col:"},
        {"unterminated array", "{\"uScenes\": [", " on Line:1  Col:"},
        {"wrong type", "{\"uScenes\": [{\"scenes\": 5}]}", " on Line:1  Col:"},
    };
    for (const BadText& c : cases) {
        SCOPED_TRACE(c.label);
        errors.clear();
        UseText(c.text);
        EXPECT_FALSE(SceneGraph::Get().has_value());
        ASSERT_EQ(errors.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with the prefix.
        EXPECT_EQ(errors[0].rfind("SceneGraph JsonDeserializationException : ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.where), std::string::npos) << errors[0];
    }
}

TEST_F(SceneGraphTest, ASyntaxErrorNamesTheExactColumn) {
    // The missing colon is found at the opening quote of "Play", the 11th character of line 3;
    // columns after the first line count the line feed before them, so it reads 12.
    UseText("{\n\"uScenes\": [\n  {\"name\" \"Play\"}\n]}");
    EXPECT_FALSE(SceneGraph::Get().has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(" on Line:3  Col:12"), std::string::npos) << errors[0];
}

TEST_F(SceneGraphTest, AnOversizedTextIsRefused) {
    // The spaces alone reach the limit and the JSON around them adds 15 bytes. The text would be
    // valid otherwise, so its size is the one reason to refuse it.
    UseText("{\"uScenes\": [" + std::string(SceneGraph::kMaxTextBytes, ' ') + "]}");
    EXPECT_FALSE(SceneGraph::Get().has_value());
    EXPECT_TRUE(ErrorContains("SceneGraph.txt is too large"));
}

}  // namespace

namespace {

// Reads each shorter beginning of the packed file, from the empty text up to the one lacking just
// its last character, and expects exactly one error line per cut.
TEST_F(SceneGraphTest, EveryCutOfThePackedGraphIsReported) {
    std::ifstream packed(std::filesystem::path(BP_TEST_DATA_DIR) / "SceneGraph.json");
    const std::string whole((std::istreambuf_iterator<char>(packed)), std::istreambuf_iterator<char>());
    // An empty file would make the search below return npos, and adding 1 wraps that to 0: the
    // loop would not run and the test would pass without checking anything.
    ASSERT_FALSE(whole.empty());
    // Blank characters at the end are left out of the count, since a cut that loses nothing else
    // is still complete JSON and would be read without an error.
    const std::size_t end = whole.find_last_not_of(" \r\n\t") + 1;
    for (std::size_t length = 0; length < end; ++length) {
        errors.clear();
        UseText(whole.substr(0, length));
        const bool read = SceneGraph::Get().has_value();
        EXPECT_FALSE(read) << "cut at " << length;
        EXPECT_EQ(errors.size(), 1u) << "cut at " << length << ": " << whole.substr(0, length);
    }
}

}  // namespace
