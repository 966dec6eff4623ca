/*
 * Imitates the cloud backend over a fake HTTP server. A request passes through Handle, which first
 * applies a forced mode, then decodes the form, checks the hash and the public key, notes the call
 * as accepted and lets Answer pick a reply by section and action. Player records and game
 * variables live in memory, so a save is visible to later loads and to the test. One mutex guards
 * this state; Answer and PlayerVars take no lock themselves and rely on the one Handle holds.
 */
#include "tests/online/FakeGameBackend.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "framework/Base64.h"

namespace Vantrel::testing {
namespace {

using Json = FakeGameBackend::Json;

std::string Md5Hex(const std::string& text)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
    std::string hex;
    // Room for two hex digits and the terminating zero; the 16 digest bytes give 32 lower-case
    // digits.
    char byte[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof(byte), "%02x", digest[i]);
        hex += byte;
    }
    return hex;
}

// Turns "+" into a space and "%41" into "A". A "%" with fewer than two characters after it is
// copied as it stands.
std::string FormDecode(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+')
            out += ' ';
        else if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += text[i];
    }
    return out;
}

Json Failure(int code) { return { { "success", false }, { "errorcode", code } }; }

Json Success() { return { { "success", true }, { "errorcode", 0 } }; }

} // namespace

FakeGameBackend::FakeGameBackend(const testsupport::TestPki::ServerFiles& identity, std::string publicKey,
    std::string privateKey)
    : publicKey_(std::move(publicKey))
    , privateKey_(std::move(privateKey))
    , server_(identity)
{
    // The handler keeps a pointer to this object, so the backend must stay at its address for as
    // long as the server can call it.
    server_.SetHandler(kPath, [this](const CapturedRequest& request) { return Handle(request); });
}

FakeGameBackend::FakeGameBackend(FakeGameServer::PlainHttp plain, std::string publicKey, std::string privateKey)
    : publicKey_(std::move(publicKey))
    , privateKey_(std::move(privateKey))
    , server_(plain)
{
    server_.SetHandler(kPath, [this](const CapturedRequest& request) { return Handle(request); });
}

std::map<std::string, std::string> FakeGameBackend::FormFields(const std::string& body)
{
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    // With "data=x&hash=y" the second pair ends at 13, the body's size, and start becomes 14,
    // which ends the loop. A start equal to the size yields an empty pair, which is skipped for
    // lack of "=".
    while (start <= body.size()) {
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        // Splitting comes before decoding, so an encoded "&" or "=" stays part of its value. Only
        // the first "=" separates, which keeps Base64 padding intact, and a repeated name keeps
        // its last value.
        if (equals != std::string::npos)
            fields[FormDecode(pair.substr(0, equals))] = FormDecode(pair.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

void FakeGameBackend::SetMode(Mode mode, int errorCode)
{
    std::lock_guard lock(mutex_);
    mode_ = mode;
    errorCode_ = errorCode;
}

void FakeGameBackend::SetGameVar(const std::string& name, const std::string& value)
{
    std::lock_guard lock(mutex_);
    gameVars_[name] = { { "name", name }, { "value", value } };
}

void FakeGameBackend::SetRecord(const std::string& playerId, const std::string& name, Json value)
{
    std::lock_guard lock(mutex_);
    records_[playerId][name] = std::move(value);
}

std::optional<Json> FakeGameBackend::Record(const std::string& playerId, const std::string& name) const
{
    std::lock_guard lock(mutex_);
    const auto player = records_.find(playerId);
    if (player == records_.end() || !player->second.contains(name))
        return std::nullopt;
    return player->second.at(name);
}

void FakeGameBackend::AnswerVerbatim(std::string text)
{
    // Mode and text change under one lock, so a request cannot meet the new mode with the old
    // text.
    std::lock_guard lock(mutex_);
    mode_ = Mode::Verbatim;
    verbatim_ = std::move(text);
}

std::vector<Json> FakeGameBackend::accepted() const
{
    std::lock_guard lock(mutex_);
    return accepted_;
}

FakeReply FakeGameBackend::Handle(const CapturedRequest& request)
{
    std::lock_guard lock(mutex_);
    // Forced modes come before the checks, so requests answered this way never show up in
    // accepted().
    if (mode_ == Mode::Hang)
        return FakeReply::Hang();
    if (mode_ == Mode::Garbage)
        return FakeReply { 200, "<html>not json", false };
    if (mode_ == Mode::ErrorCode)
        return FakeReply { 200, Failure(errorCode_).dump(), false };
    if (mode_ == Mode::Verbatim)
        return FakeReply { 200, verbatim_, false };

    auto fields = FormFields(request.body);
    Json call;
    try {
        const std::string json = Base64::Decode(fields["data"]);
        // The hash is taken over the decoded text as sent, before parsing, so a client that signs
        // one layout and sends another is refused.
        if (Md5Hex(json + privateKey_) != fields["hash"])
            return FakeReply { 200, Failure(kBadCredentials).dump(), false };
        call = Json::parse(json);
    } catch (const std::exception&) {
        return FakeReply { 200, Failure(kInvalidRequest).dump(), false };
    }
    // The public key has to match in two places, the query string and the signed JSON.
    if (request.target != std::string(kPath) + "?publickey=" + publicKey_ || call.value("publickey", "") != publicKey_)
        return FakeReply { 200, Failure(kBadCredentials).dump(), false };
    // Noted before the answer is worked out, so a call with good credentials counts even if Answer
    // then reports a failure.
    accepted_.push_back(call);
    return FakeReply { 200, Answer(call).dump(), false };
}

Json FakeGameBackend::Answer(const Json& call)
{
    const std::string section = call.value("section", "");
    const std::string action = call.value("action", "");
    if (section == "gamevars" && action == "load") {
        Json reply = Success();
        // Variables are merged in at the top level, beside "success" and "errorcode", not in a
        // list of their own.
        reply.update(gameVars_);
        return reply;
    }
    if (section == "gamevars" && action == "single") {
        Json reply = Success();
        const std::string name = call.value("name", "");
        // An unknown name is not an error: the reply is a plain success without the entry.
        if (gameVars_.contains(name))
            reply[name] = gameVars_[name];
        return reply;
    }
    if (section == "playervars")
        return PlayerVars(call);
    return Failure(kInvalidRequest);
}

Json FakeGameBackend::PlayerVars(const Json& call)
{
    const std::string action = call.value("action", "");
    const std::string playerId = call.value("playerid", "");
    if (playerId.empty())
        return Failure(501);
    // A missing player or record gives success with an empty list, which is what a new player's
    // first load sees.
    auto listOf = [this](const std::string& player, const std::string& name) {
        Json list = Json::array();
        const auto found = records_.find(player);
        if (found != records_.end() && found->second.contains(name))
            list.push_back({ { "name", name }, { "value", found->second.at(name) } });
        Json reply = Success();
        reply["playervars"] = list;
        return reply;
    };
    if (action == "single")
        return listOf(playerId, call.value("name", ""));
    if (action == "save") {
        if (!call.contains("value"))
            return Failure(kInvalidRequest);
        records_[playerId][call.value("name", "")] = call["value"];
        return Success();
    }
    // Reads by the filter's player id, not the caller's, which lets a game read the records of
    // "admin".
    if (action == "query" && call.value("method", "") == "select" && call.contains("filter"))
        return listOf(call["filter"].value("playerid", ""), call["filter"].value("name", ""));
    if (action == "query" && call.value("method", "") == "update" && call.contains("filter")) {
        // Creates the record if it is not there yet; without a "doc" an existing one stays as it
        // was.
        Json& record = records_[call["filter"].value("playerid", "")][call["filter"].value("name", "")];
        if (call.contains("doc") && call["doc"].contains("$set")) {
            for (const auto& [field, value] : call["doc"]["$set"].items()) {
                // The first part, "value", stands for the record itself and is cut off:
                // "value.speed.max" becomes "/speed/max". A field with no dot is used whole,
                // because npos + 1 wraps around to 0.
                std::string pointer = "/" + field.substr(field.find('.') + 1);
                std::replace(pointer.begin(), pointer.end(), '.', '/');
                record[Json::json_pointer(pointer)] = value;
            }
        }
        return Success();
    }
    return Failure(kInvalidRequest);
}

} // namespace Vantrel::testing
