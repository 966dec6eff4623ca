// Test helper: a throw-away certificate authority written as PEM files into a fresh
// temporary folder (removed with the object), with a server certificate it signed for
// 127.0.0.1 and one signed by a stranger authority that nobody trusts.
#pragma once

#include <filesystem>
#include <string>

namespace Vantrel::testing {

class TestAuthority {
public:
    struct ServerFiles {
        std::string cert;
        std::string key;
    };

    TestAuthority();
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    const std::string& caFile() const { return caFile_; }
    const ServerFiles& trusted() const { return trusted_; }
    const ServerFiles& untrusted() const { return untrusted_; }

private:
    std::filesystem::path dir_;
    std::string caFile_;
    ServerFiles trusted_;
    ServerFiles untrusted_;
};

} // namespace Vantrel::testing
