#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/PreferenceStore.h"
#include "tests/engine/storage/FullDiskVfs.h"
#include "tests/engine/storage/LogCapture.h"
#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

using test::FullDiskVfs;
using test::LogCapture;
using test::TempDir;

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PreferenceStore> Reopen(std::unique_ptr<PreferenceStore>& store) {
        store.reset();  // commits what is pending
        return PreferenceStore::Open(file_);
    }

    TempDir dir_;
    std::filesystem::path file_ = dir_ / "prefs/prefs.sqlite";
};

TEST_F(PreferenceStoreTest, ValuesOfEachTypeSurviveReopening) {
    const std::string withNul("a\0b", 3);
    const std::string large(200000, 'x');
    struct IntCase {
        const char* key;
        int value;
    };
    const IntCase ints[] = {{"zero", 0},
                            {"negative", -17},
                            {"min", std::numeric_limits<int>::min()},
                            {"max", std::numeric_limits<int>::max()}};
    struct FloatCase {
        const char* key;
        float value;
    };
    const FloatCase floats[] = {{"half", 0.5f},
                                {"tiny", 1e-30f},
                                {"huge", -3.4e38f},
                                {"inf", std::numeric_limits<float>::infinity()}};
    struct TextCase {
        const char* key;
        std::string value;
    };
    const TextCase texts[] = {
        {"empty", ""}, {"unicode", "h\xC3\xA9llo \xE2\x98\x83"}, {"nul", withNul}, {"large", large}};

    auto store = PreferenceStore::Open(file_);
    ASSERT_TRUE(store->IsFileBacked());
    for (const auto& c : ints)
        store->SetInt(c.key, c.value);
    for (const auto& c : floats)
        store->SetFloat(c.key, c.value);
    for (const auto& c : texts)
        store->SetString(c.key, c.value);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

    store = Reopen(store);
    for (const auto& c : ints)
        EXPECT_EQ(store->GetInt(c.key, 1), c.value) << c.key;
    for (const auto& c : floats)
        EXPECT_EQ(store->GetFloat(c.key, 1.0f), c.value) << c.key;
    for (const auto& c : texts)
        EXPECT_EQ(store->GetString(c.key, "default"), c.value) << c.key;
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
}

TEST_F(PreferenceStoreTest, MissingKeysAndOtherTypesGiveTheDefault) {
    auto store = PreferenceStore::OpenInMemory();
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    store->SetString("text", "7");

    EXPECT_EQ(store->GetInt("absent", 42), 42);
    EXPECT_EQ(store->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("float", "d"), "d");
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetFloat("text", -1.0f), -1.0f);
    EXPECT_TRUE(store->HasKey("text"));
    EXPECT_FALSE(store->HasKey("absent"));
}

// The old value of another type is one nobody reads any more: it is kept aside, logged once.
TEST_F(PreferenceStoreTest, ANewTypeReplacesTheOldOneWhichIsKeptAside) {
    auto store = PreferenceStore::Open(file_);
    LogCapture log;
    store->SetInt("k", 3);
    store->SetString("k", "three");
    store->SetString("k", "four");
    store->SetFloat("f", 1.5f);
    store->SetInt("f", 2);
    store->SetString("s_unreadable", "abc");
    store->SetString("s", "abc");
    store->SetInt("s", 1);  // its reader kept the text aside already
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.All();
    store = Reopen(store);
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k", ""), "four");
    EXPECT_EQ(store->GetString("k_unreadable", ""), "3");
    EXPECT_EQ(store->GetString("f_unreadable", ""), "1.5");
    EXPECT_EQ(store->GetString("s_unreadable", ""), "abc");
}

TEST_F(PreferenceStoreTest, DeletesReachTheFile) {
    auto store = PreferenceStore::Open(file_);
    store->SetInt("keep", 1);
    store->SetInt("drop", 2);
    store->Commit();
    store->DeleteKey("drop");
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("drop"));
    store = Reopen(store);
    EXPECT_TRUE(store->HasKey("keep"));
    EXPECT_FALSE(store->HasKey("drop"));

    // DeleteAll followed by new writes in the same commit keeps only the new writes.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("keep"));
    store->SetInt("after", 9);
    store = Reopen(store);
    EXPECT_FALSE(store->HasKey("keep"));
    EXPECT_EQ(store->GetInt("after", 0), 9);
}

TEST_F(PreferenceStoreTest, CommitEmptiesTheQueue) {
    auto store = PreferenceStore::Open(file_);
    EXPECT_FALSE(store->HasPendingWrites());
    store->SetInt("a", 1);
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_TRUE(store->Commit());
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("a", 0), 1);
}

TEST_F(PreferenceStoreTest, OversizedKeysAndValuesAreRefused) {
    LogCapture log;
    auto store = PreferenceStore::OpenInMemory();
    store->SetInt("", 1);
    store->SetInt(std::string(PreferenceStore::kMaxKeyBytes + 1, 'k'), 1);
    store->SetString("big", std::string(PreferenceStore::kMaxTextBytes + 1, 'v'));
    EXPECT_FALSE(store->HasKey(""));
    EXPECT_FALSE(store->HasKey("big"));
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

// A file that is no preference store is kept byte for byte under a new name, said once, and a
// fresh store starts in its place, so the game goes on saving.
class UnreadableFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(UnreadableFileTest, IsSetAsideAndAFreshStoreStartsInItsPlace) {
    TempDir::Write(file_, GetParam());
    LogCapture log;
    {
        auto store = PreferenceStore::Open(file_);
        EXPECT_TRUE(store->IsFileBacked());
        ASSERT_TRUE(store->OpenNotice());
        EXPECT_EQ(*store->OpenNotice(),
                  "Saved progress could not be read; it was kept as prefs.sqlite.unreadable and a new save begins");
        store->SetInt("score", 10);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.All();
    EXPECT_TRUE(log.Mentions(file_.string()));
    EXPECT_EQ(TempDir::Read(dir_ / "prefs/prefs.sqlite.unreadable"), GetParam());
    auto reopened = PreferenceStore::Open(file_);
    EXPECT_EQ(reopened->GetInt("score", 0), 10);
    EXPECT_FALSE(reopened->OpenNotice());
}

std::string CorruptHeader() {
    std::string page("SQLite format 3", 16);
    page.append(4096 - page.size(), '\xEE');
    return page;
}

INSTANTIATE_TEST_SUITE_P(Contents, UnreadableFileTest,
                         ::testing::Values(std::string("this is not a database, it is a note\n"),
                                           std::string(8192, '\x01'), CorruptHeader()));

TEST_F(PreferenceStoreTest, ASecondFileSetAsideTakesTheNextFreeName) {
    TempDir::Write(dir_ / "prefs/prefs.sqlite.unreadable", "first");
    TempDir::Write(file_, "second");
    auto store = PreferenceStore::Open(file_);
    EXPECT_TRUE(store->IsFileBacked());
    EXPECT_EQ(TempDir::Read(dir_ / "prefs/prefs.sqlite.unreadable"), "first");
    EXPECT_EQ(TempDir::Read(dir_ / "prefs/prefs.sqlite.unreadable-2"), "second");
}

// Each start-up where the file cannot be written: the store runs in memory, the file (if any)
// is not touched, one error line, and the player is told why in a few words.
TEST_F(PreferenceStoreTest, AFileThatCannotBeWrittenLeavesAStoreInMemoryThatSaysWhy) {
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::function<void()> prepare;
        const char* notice;
    };
    FullDiskVfs disk;
    std::unique_ptr<PreferenceStore> owner;
    const std::filesystem::path standing = dir_ / "standing/prefs.sqlite";
    const Case cases[] = {
        {"a folder at its path", dir_ / "folder/prefs.sqlite",
         [&] { std::filesystem::create_directories(dir_ / "folder/prefs.sqlite"); },
         "Progress cannot be saved: a folder stands where the save file belongs"},
        {"a parent that is a file", dir_ / "file/prefs.sqlite", [&] { TempDir::Write(dir_ / "file", "x"); },
         "Progress cannot be saved: the save file's folder cannot be made"},
        {"a full disk and no file", dir_ / "full/prefs.sqlite", [&] { disk.SetFull(true); },
         "Progress cannot be saved: the disk is full"},
        {"a read-only mount", standing, [&] { disk.SetReadOnly(true); },
         "Progress cannot be saved: the save file is read-only"},
        {"another running copy", standing, [&] { owner = PreferenceStore::Open(standing); },
         "Progress cannot be saved: another running copy of the game is using the save file"},
    };
    PreferenceStore::Open(standing)->SetInt("score", 500);
    const std::string standingBytes = TempDir::Read(standing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        LogCapture log;
        {
            auto store = PreferenceStore::Open(c.file);
            EXPECT_FALSE(store->IsFileBacked());
            ASSERT_TRUE(store->OpenNotice());
            EXPECT_EQ(*store->OpenNotice(), c.notice);
            store->SetString("k", "v");
            EXPECT_EQ(store->GetString("k", ""), "v");
            EXPECT_TRUE(store->Commit());
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.All();
        disk.SetFull(false);
        disk.SetReadOnly(false);
        owner.reset();
        EXPECT_EQ(TempDir::Read(standing), standingBytes);
    }
    EXPECT_EQ(TempDir::Read(dir_ / "file"), "x");
}

// A read-only store still resumes the player's game: its values are read, nothing is written.
TEST_F(PreferenceStoreTest, AReadOnlyStoreIsReadIntoMemory) {
    {
        auto store = PreferenceStore::Open(file_);
        store->SetInt("score", 500);
        store->SetString("Tavlor_Save", "record");
    }
    const std::string before = TempDir::Read(file_);
    FullDiskVfs disk;
    disk.SetReadOnly(true);
    {
        auto store = PreferenceStore::Open(file_);
        EXPECT_FALSE(store->IsFileBacked());
        EXPECT_EQ(store->GetInt("score", 0), 500);
        EXPECT_EQ(store->GetString("Tavlor_Save", ""), "record");
        store->SetInt("score", 600);
        EXPECT_EQ(store->GetInt("score", 0), 600);
    }
    disk.SetReadOnly(false);
    EXPECT_EQ(TempDir::Read(file_), before);
    EXPECT_EQ(PreferenceStore::Open(file_)->GetInt("score", 0), 500);
}

TEST_F(PreferenceStoreTest, ASecondStoreOnTheSameFileRunsInMemory) {
    auto owner = PreferenceStore::Open(file_);
    owner->SetInt("owner", 1);
    LogCapture log;
    auto second = PreferenceStore::Open(file_);
    EXPECT_FALSE(second->IsFileBacked());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Mentions("another running copy"));
    second->SetInt("second", 2);
    second.reset();
    owner = Reopen(owner);
    EXPECT_EQ(owner->GetInt("owner", 0), 1);
    EXPECT_FALSE(owner->HasKey("second"));
}

// Rows that do not hold what their type says read as missing, their text kept aside under a
// second key (and written back); rows without a usable key are skipped; the good ones load.
TEST_F(PreferenceStoreTest, HostileRowsAreKeptAsideOrSkipped) {
    PreferenceStore::Open(file_)->SetInt("good", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    const char* rows =
        "INSERT INTO preferences VALUES ('text-as-int', 0, 'abc');"
        "INSERT INTO preferences VALUES ('total_score', 0, 4294967296);"
        "INSERT INTO preferences VALUES ('unknown-type', 7, 1);"
        "INSERT INTO preferences VALUES ('blob-text', 2, x'00ff');"
        "INSERT INTO preferences VALUES ('text-type', 'zero', 1);"
        "INSERT INTO preferences VALUES ('bad_unreadable', 0, 'x');"
        "INSERT INTO preferences VALUES (x'6b6b', 0, 1);"
        "INSERT INTO preferences VALUES ('float-as-int', 1, 3);";
    ASSERT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    const std::pair<const char*, std::string> keptAside[] = {
        {"text-as-int", "abc"}, {"total_score", "4294967296"}, {"unknown-type", "1"},
        {"blob-text", std::string("\0\xff", 2)}, {"text-type", "1"},
    };
    LogCapture log;
    auto store = PreferenceStore::Open(file_);
    EXPECT_TRUE(store->IsFileBacked());
    EXPECT_EQ(store->GetInt("good", 0), 1);
    EXPECT_EQ(store->GetFloat("float-as-int", 0.0f), 3.0f);
    for (const auto& [key, text] : keptAside) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetString(PreferenceStore::UnreadableKeyOf(key), "-"), text) << key;
        EXPECT_TRUE(log.Mentions(key)) << key;
    }
    EXPECT_FALSE(store->HasKey("kk"));
    EXPECT_FALSE(store->HasKey("bad_unreadable"));
    EXPECT_FALSE(store->HasKey("bad_unreadable_unreadable"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.All();  // the rows without a usable key
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.All();

    store = Reopen(store);
    EXPECT_EQ(store->GetString(PreferenceStore::UnreadableKeyOf("total_score"), ""), "4294967296");
}

// A database of another shape is set aside without a single byte of it changed: no switch of
// its journal mode, no bump of its change counter; a fresh store takes its place.
TEST_F(PreferenceStoreTest, ADatabaseOfAnotherShapeIsSetAsideByteForByte) {
    const char* schemas[] = {
        "CREATE TABLE preferences (a, b); INSERT INTO preferences VALUES (1, 2);",
        "CREATE TABLE preferences (key TEXT, type INTEGER, value); INSERT INTO preferences VALUES ('k', 0, 1);",
        "CREATE TABLE preferences (key TEXT PRIMARY KEY, type INTEGER);",
    };
    for (const char* schema : schemas) {
        std::filesystem::remove_all(file_.parent_path());
        std::filesystem::create_directories(file_.parent_path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        const std::string before = TempDir::Read(file_);

        LogCapture log;
        {
            auto store = PreferenceStore::Open(file_);
            EXPECT_TRUE(store->IsFileBacked()) << schema;
            store->SetInt("score", 10);
            store->Commit();
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << schema;
        EXPECT_TRUE(log.Mentions("another shape")) << log.All();
        EXPECT_TRUE(TempDir::Read(dir_ / "prefs/prefs.sqlite.unreadable") == before) << schema;
        EXPECT_EQ(PreferenceStore::Open(file_)->GetInt("score", 0), 10) << schema;
    }
}

// The store on a disk that fills up and is freed again: nothing changed in between is lost,
// the player is told once per stretch of failures, and a restart shows the latest values.
class FullDiskTest : public PreferenceStoreTest {
protected:
    void SetUp() override {
        store_ = PreferenceStore::Open(file_);
        ASSERT_TRUE(store_->IsFileBacked());
        store_->SetWriteFailureListener([this] { ++told_; });
    }

    FullDiskVfs disk_;
    std::unique_ptr<PreferenceStore> store_;
    int told_ = 0;
};

TEST_F(FullDiskTest, ChangesMadeWhileFullReachTheFileOnceThereIsRoom) {
    store_->SetInt("score", 8);
    store_->SetString("gone", "soon");
    ASSERT_TRUE(store_->Commit());

    LogCapture log;
    disk_.SetFull(true);
    store_->SetInt("score", 25);
    EXPECT_FALSE(store_->Commit());
    store_->SetString("name", "ann");
    store_->DeleteKey("gone");
    EXPECT_FALSE(store_->Commit());
    EXPECT_FALSE(store_->Commit());
    EXPECT_EQ(told_, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.All();
    EXPECT_FALSE(store_->IsFileBacked());
    EXPECT_TRUE(store_->HasPendingWrites());
    EXPECT_GE(disk_.RefusedWrites(), 3);  // every commit tried the file again
    EXPECT_EQ(store_->GetInt("score", 0), 25);

    disk_.SetFull(false);
    EXPECT_TRUE(store_->Commit());
    EXPECT_TRUE(store_->IsFileBacked());
    EXPECT_FALSE(store_->HasPendingWrites());
    EXPECT_TRUE(log.Mentions("can be written again")) << log.All();

    store_ = Reopen(store_);
    EXPECT_EQ(store_->GetInt("score", 0), 25);
    EXPECT_EQ(store_->GetString("name", ""), "ann");
    EXPECT_FALSE(store_->HasKey("gone"));
}

TEST_F(FullDiskTest, ANewerChangeWinsOverTheOneThatFailed) {
    store_->SetInt("kept", 1);
    store_->SetInt("cleared", 1);
    ASSERT_TRUE(store_->Commit());
    disk_.SetFull(true);
    store_->SetInt("score", 1);
    EXPECT_FALSE(store_->Commit());
    store_->SetInt("score", 2);
    EXPECT_FALSE(store_->Commit());
    store_->DeleteAll();
    store_->SetInt("after", 3);
    EXPECT_FALSE(store_->Commit());
    store_->SetInt("score", 4);
    disk_.SetFull(false);
    EXPECT_TRUE(store_->Commit());

    store_ = Reopen(store_);
    EXPECT_EQ(store_->GetInt("score", 0), 4);
    EXPECT_EQ(store_->GetInt("after", 0), 3);
    EXPECT_FALSE(store_->HasKey("kept"));
    EXPECT_FALSE(store_->HasKey("cleared"));
}

TEST_F(FullDiskTest, EachNewStretchOfFailuresIsToldAgain) {
    for (int stretch = 1; stretch <= 2; ++stretch) {
        disk_.SetFull(true);
        store_->SetInt("score", stretch);
        EXPECT_FALSE(store_->Commit());
        EXPECT_FALSE(store_->Commit());
        EXPECT_EQ(told_, stretch);
        disk_.SetFull(false);
        EXPECT_TRUE(store_->Commit());
    }
    EXPECT_EQ(told_, 2);
}

TEST_F(PreferenceStoreTest, ManyThreadsWritingAndCommitting) {
    constexpr int kThreads = 8;
    constexpr int kWrites = 500;
    auto store = PreferenceStore::Open(file_);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&store, t] {
            const std::string prefix = "t" + std::to_string(t) + "_";
            for (int i = 0; i < kWrites; ++i) {
                store->SetInt(prefix + std::to_string(i % 50), i);
                store->SetString(prefix + "last", std::to_string(i));
                store->GetInt(prefix + "0", 0);
                if (i % 100 == 0) {
                    store->Commit();
                }
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        store->Commit();
    }
    for (auto& thread : threads) {
        thread.join();
    }
    store = Reopen(store);
    for (int t = 0; t < kThreads; ++t) {
        const std::string prefix = "t" + std::to_string(t) + "_";
        EXPECT_EQ(store->GetString(prefix + "last", ""), std::to_string(kWrites - 1));
        EXPECT_EQ(store->GetInt(prefix + "49", 0), kWrites - 1);
    }
}

}  // namespace
}  // namespace engine
