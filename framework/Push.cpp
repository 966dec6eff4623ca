/*
 * Turns a string map into a checked Msg and hands it to the subscribed handlers.
 * ProcessMessageData stops at a message that Parse leaves marked wrong; the wallet changes only if
 * ProcessGainItem is then called. Reset, registered when the handler list is first used, empties
 * that list but lets the id counter run on.
 */
#include "framework/Push.h"

#include <charconv>
#include <utility>
#include <vector>

#include "engine/core/ProcessState.h"
#include "framework/ProgressionServices.h"

namespace VTCommon {
namespace {

struct Subscriber {
    Push::HandlerId id;
    Push::Handler handler;
};

std::vector<Subscriber>& Handlers()
{
    static std::vector<Subscriber> handlers;
    [[maybe_unused]] static const bool resets = engine::ProcessState::Register(&Push::Reset);
    return handlers;
}

// Reset leaves this counter alone: after ids 1 and 2 and a reset the next is 3, so a stale id
// cannot remove a newer handler.
Push::HandlerId& LastId()
{
    static Push::HandlerId id = 0;
    return id;
}

const std::string* Field(const std::map<std::string, std::string>& dic, const char* key)
{
    const auto found = dic.find(key);
    return found == dic.end() ? nullptr : &found->second;
}

} // namespace

std::shared_ptr<FIRMImpl> Push::impl;
bool Push::enable = false;

std::string Push::GetNotificationValue() { return enable ? "1" : "0"; }

Push::Msg Push::Parse(const std::map<std::string, std::string>& dic)
{
    Msg msg;
    const std::string* title = Field(dic, "title");
    const std::string* desc = Field(dic, "desc");
    const std::string* item = Field(dic, "item");
    const std::string* amount = Field(dic, "amount");
    // A message missing a field is dropped like any other wrong one rather than thrown on.
    if (!title || !desc || !item || !amount) return msg;
    msg.title = *title;
    msg.desc = *desc;
    msg.item = *item;
    if (!Vantrel::ProgressionServices::WalletHasItem(msg.item)) return msg;
    int value = 0;
    const char* end = amount->data() + amount->size();
    const auto [stop, error] = std::from_chars(amount->data(), end, value);
    // The whole text must be a positive int: "12" gives 12, while "12x" stops early, "-3" is not
    // positive and "99999999999" is out of range.
    if (error != std::errc() || stop != end || value <= 0) return msg;
    msg.amount = value;
    // Cleared last, so each early return above leaves the message marked wrong, even with its
    // texts filled in.
    msg.isWrong = false;
    return msg;
}

void Push::ProcessMessageData(const std::map<std::string, std::string>& dic)
{
    const Msg msg = Parse(dic);
    if (msg.isWrong) return;
    // A copy, so that a handler may add or remove handlers.
    const std::vector<Subscriber> handlers = Handlers();
    // A handler removed by an earlier one still gets this message; one added waits for the next.
    for (const Subscriber& subscriber : handlers) subscriber.handler(msg);
}

void Push::ProcessGainItem(const Msg& msg)
{
    Vantrel::ProgressionServices::WalletGain(msg.item, msg.amount, "");
    Vantrel::ProgressionServices::WalletSave();
}

Push::HandlerId Push::AddMessageHandler(Handler handler)
{
    const HandlerId id = ++LastId();
    Handlers().push_back({id, std::move(handler)});
    return id;
}

void Push::RemoveMessageHandler(HandlerId id)
{
    std::erase_if(Handlers(), [id](const Subscriber& s) { return s.id == id; });
}

void Push::Reset()
{
    Handlers().clear();
    impl.reset();
    enable = false;
}

} // namespace VTCommon
