// Test helper: the game-backend API on 127.0.0.1 over TLS (on FakeGameServer). It checks each
// request's signature (MD5 of the JSON text followed by the private key) and public key,
// keeps game variables and each player's "playervars" records (a query's update sets one
// field of a record, its dotted path after "value." taken one level a part), and can be switched to answer an error code, garbage, a given text or nothing at all.
#pragma once

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/online/FakeGameServer.h"

namespace Vantrel::testing {

class FakeGameBackend {
public:
    using Json = nlohmann::ordered_json;
    enum class Mode { Serve, ErrorCode, Garbage, Hang, Verbatim };

    static constexpr const char* kPath = "/v1";
    static constexpr int kBadCredentials = 2;
    static constexpr int kInvalidRequest = 4;

    FakeGameBackend(const testsupport::TestPki::ServerFiles& identity, std::string publicKey, std::string privateKey);
    // The same API over plain HTTP.
    FakeGameBackend(FakeGameServer::PlainHttp plain, std::string publicKey, std::string privateKey);

    // "https://127.0.0.1:<port>/" (or "http://...")
    std::string apiUrl() const { return server_.origin() + "/"; }
    void SetMode(Mode mode, int errorCode = 0);
    // Answers every request with this text as it stands (Mode::Verbatim).
    void AnswerVerbatim(std::string text);
    void SetGameVar(const std::string& name, const std::string& value);
    void SetRecord(const std::string& playerId, const std::string& name, Json value);
    std::optional<Json> Record(const std::string& playerId, const std::string& name) const;
    // The decoded JSON texts of the requests that passed the signature check, in order.
    std::vector<Json> accepted() const;
    std::size_t requestCount() const { return server_.requestCount(); }
    std::vector<CapturedRequest> requests() const { return server_.requests(); }

    // A form body's fields, decoded.
    static std::map<std::string, std::string> FormFields(const std::string& body);

private:
    FakeReply Handle(const CapturedRequest& request);
    Json Answer(const Json& call);
    Json PlayerVars(const Json& call);

    std::string publicKey_;
    std::string privateKey_;
    mutable std::mutex mutex_;
    Mode mode_ = Mode::Serve;
    int errorCode_ = 0;
    std::string verbatim_;
    Json gameVars_ = Json::object();
    std::map<std::string, std::map<std::string, Json>> records_;
    std::vector<Json> accepted_;
    FakeGameServer server_;
};

} // namespace Vantrel::testing
