// A throw-away data folder for the ad tests: writes the ad configuration and zone resources
// the test names and points the resource loader at it; removes it afterwards.
#pragma once

#include "engine/storage/Resources.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class AdTestData {
public:
    static constexpr const char* kOrders = R"({"order":[
        {"adNetwork":"admob","adType":"BANNER","primaryKey":"b1"},
        {"adNetwork":"admob","adType":"INTERSTITIAL","primaryKey":"i1","placementID":["p1"]},
        {"adNetwork":"admob","adType":"VIDEO","primaryKey":"v1"}]})";
    static constexpr const char* kZones = R"([{"Name":"resume","When":"IN","Interval":30},
        {"Name":"PlayScene","When":1,"Interval":10},{"Name":"PlayScene","When":"OUT","Interval":60}])";

    AdTestData()
    {
        dir_ = std::filesystem::temp_directory_path() / ("ad_test_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        Write("settings.json", "{}");
        engine::Resources::SetDataDir(dir_);
    }
    ~AdTestData()
    {
        engine::Resources::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    void Orders(const std::string& text) { Write("adconfig.android.json", text); }
    void Zones(const std::string& text) { Write("InterstitialZone.json", text); }

private:
    std::filesystem::path dir_;
};
