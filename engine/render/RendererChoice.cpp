/*
 * Turns the setting into a mode and answers whether to try a GPU renderer and whether to keep it.
 * TriesGpu works from facts passed in before a renderer exists, while KeepsGpu needs the name the
 * OpenGL driver reports afterwards. Name and mode comparisons ignore case by lowering the text
 * first.
 */
#include "engine/render/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 3> kSoftwareRasterisers = {"llvmpipe", "softpipe", "swrast"};
constexpr std::array<const char*, 2> kGpuDevices = {"/dev/dri", "/dev/nvidia0"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Taken as unsigned char because tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

}  // namespace

RendererMode RendererChoice::FromSettings() { return Parse(Settings::GetString(kSetting, "auto")); }

RendererMode RendererChoice::Parse(std::string_view value) {
    const std::string mode = Lower(value);
    if (mode == "gpu") return RendererMode::Gpu;
    if (mode == "software") return RendererMode::Software;
    // An empty value means auto without a warning.
    if (mode != "auto" && !mode.empty()) {
        Log::Warning(std::string(kSetting) + " is not auto, gpu or software: choosing automatically");
    }
    return RendererMode::Auto;
}

bool RendererChoice::TriesGpu(RendererMode mode, bool hasDisplay, bool hasGpuDevice) {
    switch (mode) {
        case RendererMode::Gpu: return hasDisplay;
        case RendererMode::Software: return false;
        case RendererMode::Auto: return hasDisplay && hasGpuDevice;
    }
    return false;
}

bool RendererChoice::KeepsGpu(RendererMode mode, std::string_view glRenderer) {
    // An explicit gpu request keeps even llvmpipe.
    return mode == RendererMode::Gpu || !IsSoftwareRasteriser(glRenderer);
}

bool RendererChoice::IsSoftwareRasteriser(std::string_view glRenderer) {
    const std::string name = Lower(glRenderer);
    // Matches anywhere in the name, since drivers add details around it.
    return std::any_of(kSoftwareRasterisers.begin(), kSoftwareRasterisers.end(),
                       [&name](std::string_view r) { return name.find(r) != std::string::npos; });
}

bool RendererChoice::HasGpuDevice() {
    std::error_code error;
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    return std::any_of(kGpuDevices.begin(), kGpuDevices.end(),
                       [&error](const char* path) { return std::filesystem::exists(path, error); });
}

}  // namespace engine
