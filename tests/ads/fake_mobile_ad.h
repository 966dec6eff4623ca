// Scripted ad objects of the mobile ads network for the placement and manager tests: each
// notes what the placement asked and answers only when the test says so, either inside the
// call (Inline) or from a thread of its own as a network does (Threaded).
#pragma once

#include "ads/MobileAd.h"
#include "ads/MobileAds.h"
#include "engine/native/NativeThread.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class FakeMobileAd : public Vantrel::Promotion::MobileAd {
public:
    enum class Answer { Inline, Threaded };
    // What a load does on its own: nothing (the test answers), or answer at once inside it.
    enum class OnLoad { Wait, LoadInside, FailInside };

    explicit FakeMobileAd(std::string key) : key(std::move(key)) {}

    void Load(const Vantrel::Promotion::AdRequest& request) override
    {
        Note("Load");
        lastRequest = request;
        if (onLoad == OnLoad::LoadInside)
            Loaded(Answer::Inline);
        else if (onLoad == OnLoad::FailInside)
            Failed(Answer::Inline, "No fill");
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override { Note("Show"); }
    void Hide() override { Note("Hide"); }
    void Destroy() override { Note("Destroy"); }
    std::string MediationAdapterClassName() const override { return adapter; }

    void Loaded(Answer how)
    {
        loaded = true;
        Send(how, [this] { Raise(&Events::onLoaded); });
    }
    void Failed(Answer how, const std::string& message)
    {
        Send(how, [this, message] { RaiseFailedToLoad(message); });
    }
    void Fire(Answer how, std::function<void()> Events::*event)
    {
        Send(how, [this, event] { Raise(event); });
    }

    std::vector<std::string> Calls()
    {
        std::lock_guard lock(mutex);
        return calls;
    }

    std::string key;
    std::string adapter = "FakeAdapter";
    OnLoad onLoad = OnLoad::Wait;
    bool loaded = false;
    Vantrel::Promotion::AdRequest lastRequest;

private:
    void Note(const std::string& call)
    {
        std::lock_guard lock(mutex);
        calls.push_back(call);
    }
    void Send(Answer how, std::function<void()> act)
    {
        if (how == Answer::Inline) {
            act();
            return;
        }
        thread.Post(std::move(act));
        thread.WaitIdle();
    }

    std::mutex mutex;
    std::vector<std::string> calls;
    engine::NativeThread thread;
};

// Installs a factory that makes FakeMobileAds and keeps every one it made, newest last.
class FakeMobileAds {
public:
    FakeMobileAds()
    {
        Vantrel::Promotion::MobileAds::SetFactory([this](Vantrel::Promotion::AdType type, const std::string& key) {
            auto ad = std::make_shared<FakeMobileAd>(key);
            ad->onLoad = nextOnLoad;
            made.push_back({type, ad});
            return ad;
        });
    }
    ~FakeMobileAds() { Vantrel::Promotion::MobileAds::Reset(); }

    std::shared_ptr<FakeMobileAd> Last(Vantrel::Promotion::AdType type) const
    {
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            if (it->first == type)
                return it->second;
        }
        return nullptr;
    }
    size_t Count(Vantrel::Promotion::AdType type) const
    {
        size_t count = 0;
        for (const auto& entry : made)
            count += entry.first == type ? 1 : 0;
        return count;
    }

    FakeMobileAd::OnLoad nextOnLoad = FakeMobileAd::OnLoad::Wait;
    std::vector<std::pair<Vantrel::Promotion::AdType, std::shared_ptr<FakeMobileAd>>> made;
};
