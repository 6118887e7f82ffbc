#pragma once
// The analysis's hot loops built twice, for the x86-64 baseline and for
// the vector units of the last decade's processors (AVX2 and FMA), and the
// one the processor runs chosen when the program starts: the package still
// runs on any x86-64 that Debian supports. Floating-point contraction stays
// off (ISO C++), so a clone does the same operations on wider lanes.
// Not under the sanitizers, whose builds do not take clones.

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__)
#define ZENDRILO_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define ZENDRILO_VECTOR_CLONES
#endif
