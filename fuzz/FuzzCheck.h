#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property is a finding: print it and abort so libFuzzer keeps the input.
#define KENO_FUZZ_CHECK(condition)                                                             \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
