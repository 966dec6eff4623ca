// A stand-in of the app's statistics class for the tests: it keeps every reported name and
// the thread it was reported on. Register puts it under the statistics class's name.
#pragma once

#include "ads/StatsBridge.h"
#include "engine/native/NativeClass.h"
#include "engine/native/NativeRegistry.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeStatsChannel {
public:
    FakeStatsChannel()
        : statsClass_(engine::NativeClass::Create(Vantrel::StatsBridge::CLASS_NAME))
    {
        statsClass_->DefineMethod("reportEvent", [this](const engine::NativeArgs& args) {
            std::lock_guard lock(mutex_);
            names_.push_back(engine::NativeObject::AsString(engine::NativeObject::Arg(args, 0)));
            threads_.push_back(std::this_thread::get_id());
            return engine::NativeValue{};
        });
    }

    void Register() { engine::NativeRegistry::Register(statsClass_); }
    std::vector<std::string> Names()
    {
        std::lock_guard lock(mutex_);
        return names_;
    }
    std::vector<std::thread::id> Threads()
    {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    engine::NativeClassPtr statsClass_;
    std::mutex mutex_;
    std::vector<std::string> names_;
    std::vector<std::thread::id> threads_;
};
