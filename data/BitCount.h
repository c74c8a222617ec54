// Building the loops that count bits for the processor that runs them.
#pragma once

// Builds a function twice on x86-64: with the processor's popcount instruction, which the
// baseline x86-64 lacks (the library's software count there is several times slower), and
// without it; the loader picks the one the processor runs. What the function calls inline
// is built both ways with it.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define KENO_WITH_POPCOUNT __attribute__((target_clones("popcnt", "default")))
#endif
#endif
#ifndef KENO_WITH_POPCOUNT
#define KENO_WITH_POPCOUNT
#endif
