// The set-up shared by the sound tests: a headless frame loop on the manual clock, the silent
// audio output, an in-memory preference store, the packed data folder (for the sound settings
// asset) and the log lines the code under test writes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HeadlessRuntime.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"
#include "shell/VTSound.h"

class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() {
        engine::Log::SetEcho(false);
        logId_ = engine::Log::Subscribe(
            engine::Log::TextSubscriber([this](engine::LogLevel level, const std::string& text) {
                if (level == engine::LogLevel::Warning) warnings.push_back(text);
                if (level == engine::LogLevel::Error) errors.push_back(text);
            }));
        engine::Audio::Init(true);
        engine::Preferences::OpenInMemory();
        engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
        engine::SettingsAssets::Clear();
    }
    ~SoundFixture() override {
        engine::Log::Unsubscribe(logId_);
        engine::Audio::Shutdown();
    }

    static Vantrel::VTSound& Player() { return Vantrel::VTSound::Instance(); }
    static Vantrel::VTSound::ClipInfo& Clip(const char* name) { return *Player().FindClipInfoByName(name); }
    static engine::AudioSource& Source(const char* clip, int index = 0) {
        return *Clip(clip).sources.at(static_cast<std::size_t>(index)).get();
    }
    static int SoundingSources(const char* clip) {
        int count = 0;
        for (const auto& source : Clip(clip).sources) count += source->isPlaying() ? 1 : 0;
        return count;
    }
    int WarningsContaining(const std::string& part) const {
        int count = 0;
        for (const auto& line : warnings) count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    engine::HeadlessRuntime runtime;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;

private:
    int logId_ = 0;
};
