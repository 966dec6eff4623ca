// The start every test that builds game objects shares: a quiet log, the resource folders on
// the test data and the built data, no settings assets loaded yet, and an in-memory store.
#pragma once

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsAssets.h"

namespace test_support {

inline void UseTestDataInMemory()
{
    engine::Log::SetEcho(false);
    engine::Resources::Reset();
    engine::Resources::SetDataDir(BP_TEST_DATA_DIR);
    engine::Resources::AddSearchDir(BP_BUILD_DATA_DIR);
    engine::SettingsAssets::Clear();
    engine::Preferences::OpenInMemory();
}

}  // namespace test_support
