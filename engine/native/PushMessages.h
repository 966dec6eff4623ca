// Desktop stand-in of the device's push-message service: it keeps the topics the app has
// subscribed to and hands each delivered message (a map of texts) to the one receiver the
// app's push module has attached. A desktop run or a test feeds messages with Deliver. Main
// thread.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

namespace engine {

class PushMessages {
public:
    using Message = std::map<std::string, std::string>;
    using Receiver = std::function<void(const Message&)>;

    static void SetReceiver(Receiver receiver);
    static void Subscribe(const std::string& topic);
    static void Unsubscribe(const std::string& topic);
    static const std::set<std::string>& Topics();
    // Hands the message to the receiver; false when none is attached.
    static bool Deliver(const Message& message);
    // Forgets the receiver and the topics. For tests.
    static void Reset();
};

} // namespace engine
