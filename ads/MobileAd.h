// One ad object of the mobile ads network (a banner view, an interstitial or a rewarded
// video) as the placements see it: load with a request, ask whether it has loaded, show,
// hide, destroy, and its events. The network reports its events on a thread of its own, or
// inside the call that caused them; the placements move every event to the main thread
// before acting on it. MobileAds makes the objects; this build has none to make, and tests
// put fakes in their place.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace Vantrel::Promotion {

struct AdRequest {
    std::map<std::string, std::string> extras;
};

class MobileAd {
public:
    struct Events {
        std::function<void()> onLoaded;
        std::function<void(const std::string& message)> onFailedToLoad;
        std::function<void()> onOpening;
        std::function<void()> onClosed;
        std::function<void()> onLeavingApplication;
        std::function<void()> onRewarded;
        std::function<void()> onCompleted;
    };

    virtual ~MobileAd() = default;

    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual std::string MediationAdapterClassName() const = 0;

    void Subscribe(Events events);
    void Unsubscribe() { Subscribe({}); }

protected:
    // Any thread: the subscribed handler of that event, when there is one.
    void Raise(std::function<void()> Events::*event);
    void RaiseFailedToLoad(const std::string& message);

private:
    std::mutex mutex_;
    Events events_;
};

}  // namespace Vantrel::Promotion
