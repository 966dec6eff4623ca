// Test helper shared by the network and online suites: a throw-away certificate authority and
// server certificates, written as PEM files into a fresh temporary folder (removed again with
// the object). "trusted" is signed by the authority for 127.0.0.1 and localhost, "wrongName"
// by the same authority for another name only, "untrusted" by an authority nobody trusts.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class TestPki {
public:
    struct ServerFiles {
        std::string cert;
        std::string key;
    };

    TestPki();
    ~TestPki();
    TestPki(const TestPki&) = delete;
    TestPki& operator=(const TestPki&) = delete;

    const std::string& caFile() const { return caFile_; }
    const ServerFiles& trusted() const { return trusted_; }
    const ServerFiles& wrongName() const { return wrongName_; }
    const ServerFiles& untrusted() const { return untrusted_; }

private:
    std::filesystem::path dir_;
    std::string caFile_;
    ServerFiles trusted_;
    ServerFiles wrongName_;
    ServerFiles untrusted_;
};

}  // namespace testsupport
