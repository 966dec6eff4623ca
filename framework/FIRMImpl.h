// The topic back end of the push-message module: subscribe to and leave topics, and a
// per-back-end action. The base does nothing; Create() makes the runtime back end, which
// receives the device's messages. FIRMDummyImpl only records topics.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace VTCommon {

class FIRMImpl {
public:
    virtual ~FIRMImpl() = default;
    virtual void Subscribe(const std::string& topic);
    virtual void UnSubscribe(const std::string& topic);
    virtual void DoAction();

    static std::shared_ptr<FIRMImpl> Create();
};

// Attaches the push module to the device's push service while it lives.
class FIRMRuntimeImpl : public FIRMImpl {
public:
    FIRMRuntimeImpl();
    ~FIRMRuntimeImpl() override;
    void DoAction() override;
};

class FIRMDummyImpl : public FIRMImpl {
public:
    // Topic -> subscribed now.
    std::map<std::string, bool> topics;

    void Subscribe(const std::string& topic) override;
    void UnSubscribe(const std::string& topic) override;
};

} // namespace VTCommon
