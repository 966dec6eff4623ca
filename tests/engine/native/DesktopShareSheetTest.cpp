// The desktop's share sheet: the text lands on the desktop clipboard (SDL's, with the video
// subsystem up) and in the shared folder, and a toast says where it went.
#include "engine/native/DesktopShareSheet.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/HeadlessRuntime.h"
#include "engine/native/Clipboard.h"
#include "engine/native/Toasts.h"

namespace {

class DesktopShareSheetTest : public ::testing::Test {
protected:
    DesktopShareSheetTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("share-sheet-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    ~DesktopShareSheetTest() override {
        std::filesystem::remove_all(folder);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // SDL's own clipboard, as a desktop with no clipboard service of its own keeps it.
    static void StartDesktop() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }

    std::optional<std::string> Post(engine::DesktopShareSheet& sheet, const std::string& text) {
        std::optional<std::string> id;
        bool answered = false;
        sheet.Post(text, {}, [&](const std::optional<std::string>& post) {
            answered = true;
            id = post;
        });
        EXPECT_TRUE(answered);
        return id;
    }

    engine::HeadlessRuntime runtime;
    std::filesystem::path folder;
};

TEST_F(DesktopShareSheetTest, PutsTheTextOnTheDesktopClipboardAndSaysSo) {
    StartDesktop();
    engine::DesktopShareSheet sheet(folder);
    const std::string text = "I scored 919 points! #BlockPuzzle";
    EXPECT_EQ(Post(sheet, text), "share-1");
    char* onClipboard = SDL_GetClipboardText();
    EXPECT_EQ(std::string(onClipboard), text);
    SDL_free(onClipboard);
    EXPECT_EQ(engine::Clipboard::Text(), text);
    std::ifstream saved(folder / "share-1.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), text);
    EXPECT_EQ(engine::Toasts::History(), std::vector<std::string>{engine::DesktopShareSheet::kCopiedToast});
}

TEST_F(DesktopShareSheetTest, WithoutADesktopTheToastNamesTheSavedFile) {
    engine::DesktopShareSheet sheet(folder);
    EXPECT_EQ(Post(sheet, "first"), "share-1");
    EXPECT_EQ(Post(sheet, "second"), "share-2");
    EXPECT_EQ(engine::Clipboard::Text(), "second");
    EXPECT_EQ(engine::Toasts::History(),
              (std::vector<std::string>{"Shared text saved as share-1.txt", "Shared text saved as share-2.txt"}));
}

TEST_F(DesktopShareSheetTest, APostThatReachedNothingFailsAndSaysSo) {
    // A file where the folder should be: nothing can be written.
    std::ofstream(folder.string()) << "in the way";
    engine::DesktopShareSheet sheet(folder / "sub");
    EXPECT_EQ(Post(sheet, "lost"), std::nullopt);
    EXPECT_EQ(engine::Toasts::History(), std::vector<std::string>{engine::DesktopShareSheet::kFailedToast});
    std::filesystem::remove(folder);
}

}  // namespace
