// A scripted native ad host for the tests: registered under the host's class name, it notes
// every call the game makes, keeps the listener proxies of each show request, and answers
// them only when a test says so, from a thread of its own as the device's host does.
#pragma once

#include "ads/AdAndroidBridge.h"
#include "engine/native/NativeClass.h"
#include "engine/native/NativeRegistry.h"
#include "engine/native/NativeThread.h"

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeAdHost {
public:
    struct Request {
        std::string text;
        engine::NativeObjectPtr earnedListener; // none for an interstitial
        engine::NativeObjectPtr stateListener;
    };

    FakeAdHost()
    {
        hostClass_ = engine::NativeClass::Create(Vantrel::AdAndroidBridge::CLASS_AD_BRIDGE);
        host_ = std::make_shared<engine::NativeObject>(Vantrel::AdAndroidBridge::CLASS_AD_BRIDGE);
        hostClass_->DefineMethod("getInstance", [host = host_](const engine::NativeArgs&) -> engine::NativeValue { return host; });
        for (const char* method : { "canShowRewardAd", "canShowInsertAd" }) {
            host_->DefineMethod(method, [state = state_, method](const engine::NativeArgs&) -> engine::NativeValue {
                state->Note(method);
                return state->ready.load();
            });
        }
        for (const char* method : { "skipNextHotSplashAdShow", "loadBannerAd", "loadSplashAd", "loadRewardAd", "loadInsertAd" }) {
            host_->DefineMethod(method, [state = state_, method](const engine::NativeArgs&) {
                state->Note(method);
                return engine::NativeValue{};
            });
        }
        host_->DefineMethod("showRewardAd", [state = state_](const engine::NativeArgs& args) {
            state->Note("showRewardAd");
            state->Keep({ engine::NativeObject::AsString(engine::NativeObject::Arg(args, 0)),
                engine::NativeObject::AsObject(engine::NativeObject::Arg(args, 1)),
                engine::NativeObject::AsObject(engine::NativeObject::Arg(args, 2)) });
            return engine::NativeValue{};
        });
        host_->DefineMethod("showInsertAd", [state = state_](const engine::NativeArgs& args) {
            state->Note("showInsertAd");
            state->Keep({ engine::NativeObject::AsString(engine::NativeObject::Arg(args, 0)), nullptr,
                engine::NativeObject::AsObject(engine::NativeObject::Arg(args, 1)) });
            return engine::NativeValue{};
        });
        std::promise<std::thread::id> id;
        thread_.Post([&id] { id.set_value(std::this_thread::get_id()); });
        threadId_ = id.get_future().get();
    }

    void Register() { engine::NativeRegistry::Register(hostClass_); }
    void SetReady(bool ready) { state_->ready = ready; }
    std::thread::id threadId() const { return threadId_; }

    std::vector<std::string> Calls()
    {
        std::lock_guard lock(state_->mutex);
        return state_->calls;
    }
    std::vector<Request> Requests()
    {
        std::lock_guard lock(state_->mutex);
        return state_->requests;
    }

    // Calls the listeners of request `index` from the host's thread, in the given order
    // ("onAdShow", "onEarned", "onAdClosed"), and returns once they have all run.
    void Answer(size_t index, const std::vector<std::string>& methods)
    {
        const Request request = Requests().at(index);
        thread_.Post([request, methods] {
            for (const auto& method : methods) {
                const auto& listener = method == "onEarned" ? request.earnedListener : request.stateListener;
                if (listener)
                    listener->Call(method);
            }
        });
        thread_.WaitIdle();
    }

private:
    // Shared with the host's methods: the game may keep the host object past this fake.
    struct State {
        std::atomic<bool> ready{ true };
        std::mutex mutex;
        std::vector<std::string> calls;
        std::vector<Request> requests;

        void Note(const std::string& method)
        {
            std::lock_guard lock(mutex);
            calls.push_back(method);
        }
        void Keep(Request request)
        {
            std::lock_guard lock(mutex);
            requests.push_back(std::move(request));
        }
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
    engine::NativeClassPtr hostClass_;
    engine::NativeObjectPtr host_;
    std::thread::id threadId_;
    engine::NativeThread thread_;
};
