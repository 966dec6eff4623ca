/*
 * Holds a table of default configuration values and offers two independent helpers, a file
 * checksum and a version comparison. Init fills the table and raises the ready flag only when the
 * platform check succeeds; otherwise both stay as they were. The helpers are static and need no
 * Init.
 */
#include "online/RemoteConfigDataModel.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "online/PEncode.h"

namespace Vantrel {

RemoteConfigDataModel& RemoteConfigDataModel::Instance()
{
    static RemoteConfigDataModel instance;
    return instance;
}

void RemoteConfigDataModel::Init()
{
    Diagnostics::Debugger::Log("RemoteConfig Init!");
    if (Platform::CheckAndFixedFirebase())
        InitializeFirebase();
    else
        engine::Log::Error("Could not resolve all Firebase dependencies: false");
}

void RemoteConfigDataModel::InitializeFirebase()
{
    // Clearing first makes a repeated call end with exactly the five keys below, each at
    // DEFAULT_VALUE.
    defaults_.clear();
    for (const char* key : { "DataURL", "ApkVersion", "DataVersion", "checksum", "AndroidURL" })
        defaults_[key] = DEFAULT_VALUE;
    Diagnostics::Debugger::Log("RemoteConfig configured and ready!");
    isFirebaseInitialized_ = true;
}

std::string RemoteConfigDataModel::CalculateMD5(const std::string& filename)
{
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing a filesystem
    // error, so callers meet only one exception type here. It also rejects directories, which some
    // platforms let a stream open.
    if (!std::filesystem::is_regular_file(filename, error))
        throw std::runtime_error("RemoteConfigDataModel: cannot read " + filename);
    std::ifstream file(filename, std::ios::binary);
    if (!file)
        throw std::runtime_error("RemoteConfigDataModel: cannot read " + filename);
    // The whole file is held in memory while it is hashed. Binary mode matters: newline
    // translation would change the bytes and so the checksum.
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A read error part-way ends the copy early; without this test the checksum of a truncated
    // file would be returned.
    if (file.bad())
        throw std::runtime_error("RemoteConfigDataModel: cannot read " + filename);
    return PEncode::MD5(bytes);
}

bool RemoteConfigDataModel::VersionCheck(const std::string& newVersion, const std::string& currentVersion)
{
    engine::Log::Info("Version Check A : " + newVersion + " , B : " + currentVersion);
    // Versions are compared as text, not as numbers: "1.0" and "1.0.0" differ, and a newer version
    // fails just as an older one does.
    const bool passed = newVersion == currentVersion;
    engine::Log::Info(passed ? "Version Check passed" : "Version Check failed");
    return passed;
}

} // namespace Vantrel
