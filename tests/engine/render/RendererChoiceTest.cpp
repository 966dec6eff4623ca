/*
 * Checks the steps that decide between GPU and software drawing. FromSettings turns the stored
 * setting into a mode, TriesGpu weighs that mode against the display and the GPU device, and
 * KeepsGpu judges the mode together with the OpenGL renderer's name. The tests feed each step from
 * tables, so the outcome does not depend on the machine they run on.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RendererChoice.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {

class RendererChoiceTest : public ::testing::Test {
protected:
    // Settings are shared by the whole process, so they are reset on both sides of a test and no
    // stored mode leaks into the next.
    RendererChoiceTest() { Settings::Reset(); }
    ~RendererChoiceTest() override { Settings::Reset(); }
};

// Case does not matter, and an unknown name such as "vulkan" or a value that is no string, such as
// 3, falls back to Auto.
TEST_F(RendererChoiceTest, TheSettingNamesTheMode) {
    struct Case {
        const char* value;
        RendererMode mode;
    };
    const Case cases[] = {
        {"auto", RendererMode::Auto},   {"gpu", RendererMode::Gpu},         {"software", RendererMode::Software},
        {"Software", RendererMode::Software}, {"", RendererMode::Auto}, {"vulkan", RendererMode::Auto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Settings::Set(RendererChoice::kSetting, c.value);
        EXPECT_EQ(RendererChoice::FromSettings(), c.mode);
    }
    Settings::Set(RendererChoice::kSetting, 3);
    EXPECT_EQ(RendererChoice::FromSettings(), RendererMode::Auto);
}

TEST_F(RendererChoiceTest, AMissingSettingChoosesAutomatically) {
    Settings::Set("window", nlohmann::json::object());
    EXPECT_EQ(RendererChoice::FromSettings(), RendererMode::Auto);
}

// Auto needs both a display and a device. Gpu tries with a display even when no device was found,
// but not without a display. Software never tries.
TEST_F(RendererChoiceTest, OnlyAutoLooksAtTheMachine) {
    struct Case {
        RendererMode mode;
        bool hasDisplay, hasGpuDevice;
        bool triesGpu;
    };
    const Case cases[] = {
        {RendererMode::Auto, true, true, true},       {RendererMode::Auto, true, false, false},
        {RendererMode::Auto, false, true, false},     {RendererMode::Auto, false, false, false},
        {RendererMode::Gpu, true, false, true},       {RendererMode::Gpu, true, true, true},
        {RendererMode::Gpu, false, true, false},
        {RendererMode::Software, true, true, false},  {RendererMode::Software, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.mode) << " display " << c.hasDisplay << " device "
                                          << c.hasGpuDevice);
        EXPECT_EQ(RendererChoice::TriesGpu(c.mode, c.hasDisplay, c.hasGpuDevice), c.triesGpu);
    }
}

// The name gives a CPU implementation away: llvmpipe, softpipe and swrast make Auto fall back. An
// explicit Gpu mode keeps even llvmpipe.
TEST_F(RendererChoiceTest, AutoGivesUpAnOpenGlThatRunsOnTheCpu) {
    struct Case {
        RendererMode mode;
        const char* glRenderer;
        bool keepsGpu;
    };
    const Case cases[] = {
        {RendererMode::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {RendererMode::Auto, "Gallium 0.4 on softpipe", false},
        {RendererMode::Auto, "Software Rasterizer (swrast)", false},
        {RendererMode::Auto, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
        {RendererMode::Auto, "NVIDIA GeForce GTX 1080/PCIe/SSE2", true},
        {RendererMode::Auto, "", true},  // not OpenGL: the accelerated renderer SDL chose stays
        {RendererMode::Gpu, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glRenderer);
        EXPECT_EQ(RendererChoice::KeepsGpu(c.mode, c.glRenderer), c.keepsGpu);
    }
}

}  // namespace
}  // namespace engine
