/*
 * Sends a GET at once and leaves a routine waiting for the reply. Both public calls go through
 * Start and differ in their log line and in whether Wait deciphers the body. Wait turns a network
 * error into an empty text, as Decipher does with a cipher error, so the callback cannot tell
 * these failures from an empty reply.
 */
#include "online/VantrelRequest.h"

#include "engine/net/HttpClient.h"
#include "engine/storage/Settings.h"
#include "framework/Debugger.h"
#include "framework/Encryptor.h"
#include "framework/TaskRunner.h"

namespace Vantrel {

using Diagnostics::Debugger;

std::optional<engine::HttpCall> VantrelRequest::GET(const std::string& url, Callback callback)
{
    Debugger::Log("VantrelRequest.Get " + url);
    return Start(url, true, std::move(callback));
}

std::optional<engine::HttpCall> VantrelRequest::GET_Plain(const std::string& url, Callback callback)
{
    Debugger::Log("VantrelRequest.GET_Plain " + url);
    return Start(url, false, std::move(callback));
}

std::optional<engine::HttpCall> VantrelRequest::Start(const std::string& url, bool decipher, Callback callback)
{
    const engine::HttpCall call = engine::HttpClient::Shared().Send(engine::HttpRequest::Get(url));
    // Tested before the move below, since a moved-from std::function may or may not still hold its
    // target.
    const bool returned = static_cast<bool>(callback);
    TaskRunner::Instance().Run(Wait(call, decipher, std::move(callback)));
    return returned ? std::optional<engine::HttpCall>(call) : std::nullopt;
}

// Takes its arguments by value because the routine can outlive the call to Start; the coroutine
// keeps its own copies across the wait.
engine::Routine VantrelRequest::Wait(engine::HttpCall call, bool decipher, Callback callback)
{
    co_await call.Wait();
    const engine::HttpResponse& reply = call.response();
    std::string result;
    if (reply.isNetworkError())
        Debugger::LogWarning(reply.error);
    else
        result = decipher ? Decipher(reply.body) : reply.body;
    if (callback)
        callback(result);
}

std::string VantrelRequest::Decipher(const std::string& text)
{
    const std::string keyText = engine::Settings::GetString(Encryptor::KEY_SETTING);
    const Encryptor::Bytes key(keyText.begin(), keyText.end());
    try {
        const std::string plain = Encryptor::Decrypt(text, key, key);
        Debugger::Log("VantrelRequest.decrypted : " + std::to_string(plain.size()) + " characters");
        return plain;
    } catch (const CipherError&) {
        Debugger::LogError("VantrelRequest.decrypt Fail.. text : " + text);
        return "";
    }
}

} // namespace Vantrel
