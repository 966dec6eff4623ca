// RendererChoice: which SDL renderer a window presents through. The "window.renderer" setting
// says "auto" (the default), "gpu" or "software". A software renderer needs no OpenGL context,
// and where the only OpenGL is an emulation on the CPU (no display, no GPU device, or a driver
// that names itself a software rasteriser) that context costs tens of megabytes and every
// present more CPU than SDL's own software renderer. Window::Open asks; the rules are here so
// that tests can read them as a table.
#pragma once

#include <string_view>

namespace engine {

enum class RendererMode { Auto, Gpu, Software };

class RendererChoice {
public:
    static constexpr std::string_view kSetting = "window.renderer";

    // The mode the settings ask for; a value that names no mode is "auto", with a warning.
    static RendererMode FromSettings();
    static RendererMode Parse(std::string_view value);

    // Whether to try an accelerated renderer first. hasDisplay is false for the offscreen and
    // dummy video drivers, which show nothing: a GPU would only be emulated there for no one.
    // hasGpuDevice tells whether the machine has a GPU device node.
    static bool TriesGpu(RendererMode mode, bool hasDisplay, bool hasGpuDevice);
    // Whether an accelerated renderer whose OpenGL renderer string is glRenderer gives way to
    // the software one: in auto mode, when that string names a rasteriser on the CPU.
    static bool KeepsGpu(RendererMode mode, std::string_view glRenderer);
    static bool IsSoftwareRasteriser(std::string_view glRenderer);

    // A DRM card or render node, or a proprietary GPU device, exists on this machine.
    static bool HasGpuDevice();
};

}  // namespace engine
