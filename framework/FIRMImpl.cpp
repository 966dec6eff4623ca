/*
 * Supplies the push module's back ends. The runtime one is the device's message receiver from
 * construction to destruction, handing each message to Push; its topic calls are the base's empty
 * ones.
 */
#include "framework/FIRMImpl.h"

#include "engine/native/PushMessages.h"
#include "framework/Push.h"

namespace VTCommon {

void FIRMImpl::Subscribe(const std::string&) {}
void FIRMImpl::UnSubscribe(const std::string&) {}
void FIRMImpl::DoAction() {}

std::shared_ptr<FIRMImpl> FIRMImpl::Create() { return std::make_shared<FIRMRuntimeImpl>(); }

FIRMRuntimeImpl::FIRMRuntimeImpl()
{
    engine::PushMessages::SetReceiver([](const engine::PushMessages::Message& message) {
        Push::ProcessMessageData(message);
    });
}

FIRMRuntimeImpl::~FIRMRuntimeImpl() { engine::PushMessages::SetReceiver(nullptr); }

void FIRMRuntimeImpl::DoAction() {}

void FIRMDummyImpl::Subscribe(const std::string& topic) { topics[topic] = true; }
// The entry stays with false, so a topic that was left differs from one never seen.
void FIRMDummyImpl::UnSubscribe(const std::string& topic) { topics[topic] = false; }

} // namespace VTCommon
