// Points the user's data folder ($XDG_DATA_HOME) at a scratch folder for one test, so the
// writable level store never touches the real home; the earlier value comes back afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class ScopedUserData {
public:
    explicit ScopedUserData(const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid())))
    {
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            previous_ = old;
        }
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    }
    ~ScopedUserData()
    {
        if (previous_) {
            ::setenv("XDG_DATA_HOME", previous_->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ScopedUserData(const ScopedUserData&) = delete;
    ScopedUserData& operator=(const ScopedUserData&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // Where the level store keeps a document of set `postfix` (empty: the default set).
    std::filesystem::path StoredDocument(const std::string& postfix, const std::string& name) const
    {
        const std::filesystem::path text = dir_ / "blockpuzzle" / "levels" / "text";
        return (postfix.empty() ? text : text / postfix) / (name + ".txt");
    }

private:
    std::filesystem::path dir_;
    std::optional<std::string> previous_;
};
