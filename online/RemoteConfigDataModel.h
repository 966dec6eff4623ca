// The local side of the remote configuration service: the default values of its keys, a
// file's MD5 checksum and a version comparison. Fetching and applying remote values is not
// part of this game, so nothing raises the two events. One instance, made on first use.
// Nothing in the game calls it. Main thread.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace Vantrel {

class RemoteConfigDataModel {
public:
    static constexpr const char* DEFAULT_VALUE = "default local string";

    static RemoteConfigDataModel& Instance();

    void Init();
    void InitializeFirebase();
    bool isFirebaseInitialized() const { return isFirebaseInitialized_; }
    const std::map<std::string, std::string>& defaults() const { return defaults_; }

    // 32 lower-case hexadecimal digits; throws std::runtime_error when the file cannot be read.
    static std::string CalculateMD5(const std::string& filename);
    // Exact, case-sensitive equality.
    static bool VersionCheck(const std::string& newVersion, const std::string& currentVersion);

    std::function<void(bool)> OnDownloadComplete;
    std::function<void(bool)> OnFetchComplete;

private:
    RemoteConfigDataModel() = default;

    bool isFirebaseInitialized_ = false;
    std::map<std::string, std::string> defaults_;
};

} // namespace Vantrel
