// Simd: what the pixel loops of the rasteriser and the window scaler may use on this build
// and this processor. The AVX2 loops are built for a target attribute, so one binary runs on
// any x86-64; HasAvx2 tells, once, whether the processor can run them.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define BP_AVX2_KERNEL 1
#define BP_AVX2 __attribute__((target("avx2")))
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

#if defined(BP_AVX2_KERNEL)
inline bool HasAvx2() {
    static const bool avx2 = [] {
        __builtin_cpu_init();  // in case this runs before the runtime's own start-up has
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
}
#endif

}  // namespace engine
