// A stand-in of the app's statistics class for the tests: it keeps every reported name and
// the thread it was reported on. Register puts it under the statistics class's name.
#pragma once

#include "ads/StatsBridge.h"
#include "engine/native/NativeClass.h"
#include "engine/native/NativeRegistry.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeStatsChannel {
public:
    FakeStatsChannel()
        : statsClass_(engine::NativeClass::Create(Vantrel::StatsBridge::CLASS_NAME))
    {
        statsClass_->DefineMethod("reportEvent", [reports = reports_](const engine::NativeArgs& args) {
            std::lock_guard lock(reports->mutex);
            reports->names.push_back(engine::NativeObject::AsString(engine::NativeObject::Arg(args, 0)));
            reports->threads.push_back(std::this_thread::get_id());
            return engine::NativeValue{};
        });
    }

    void Register() { engine::NativeRegistry::Register(statsClass_); }
    std::vector<std::string> Names()
    {
        std::lock_guard lock(reports_->mutex);
        return reports_->names;
    }
    std::vector<std::thread::id> Threads()
    {
        std::lock_guard lock(reports_->mutex);
        return reports_->threads;
    }

private:
    // Shared with the class's method: the bridge keeps the class it found, and a thread of the
    // host may still report, past this fake.
    struct Reports {
        std::mutex mutex;
        std::vector<std::string> names;
        std::vector<std::thread::id> threads;
    };

    std::shared_ptr<Reports> reports_ = std::make_shared<Reports>();
    engine::NativeClassPtr statsClass_;
};
