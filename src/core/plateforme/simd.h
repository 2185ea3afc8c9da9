#pragma once

// What the compiler offers beyond standard C++ for the hot loops: a prefetch, and the SSE2
// instructions of every x86-64 processor. Code that uses SSE2 tests TIROLAN_SSE2 and keeps a
// plain loop beside it for the other processors.

// GCC, Clang and MinGW announce SSE2 with __SSE2__; MSVC does not, but has it on every x86-64
// target, which it names _M_X64 (_M_AMD64 in older versions).
#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#define TIROLAN_SSE2 1
#include <emmintrin.h>
#endif

#if defined(_MSC_VER) && !defined(__clang__) && (defined(_M_X64) || defined(_M_AMD64) || defined(_M_IX86))
#include <xmmintrin.h>
#endif

namespace tirolan {

// Asks for the memory at p to be brought into the cache ahead of its use, for reading. Only a
// hint: nothing is read, p may point anywhere, and a compiler without the instruction does
// nothing.
inline void Precharge(const void *p)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_AMD64) || defined(_M_IX86))
    _mm_prefetch(static_cast<const char *>(p), _MM_HINT_T0);
#else
    static_cast<void>(p);
#endif
}

} // namespace tirolan
