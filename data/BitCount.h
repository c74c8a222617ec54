// Building the loops that count bits for the processor that runs them.
#pragma once

// Builds a function twice on x86-64: with the processor's popcount instruction, which the
// baseline x86-64 lacks (the library's software count there is several times slower), and
// without it; the loader picks the one the processor runs. What the function calls inline
// is built both ways with it.
//
// KENO_WITH_WIDE_VECTORS builds it for AVX-512 (x86-64-v4), AVX2 and the baseline, for a loop
// over the compiler's vector types, which it then works in 512, 256 or 128 bits at a time.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define KENO_WITH_POPCOUNT __attribute__((target_clones("popcnt", "default")))
#define KENO_WITH_WIDE_VECTORS __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
#endif
#ifndef KENO_WITH_POPCOUNT
#define KENO_WITH_POPCOUNT
#define KENO_WITH_WIDE_VECTORS
#endif
