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

#ifdef TIROLAN_SSE2
// Sixteen bytes in one SSE2 register, and the few operations the scanner's searches are made
// of. Each is one instruction; inlined, they compile to exactly what the intrinsics would.
struct Octets16 {
    __m128i v;
};
// The sixteen bytes from p on; p need not be aligned.
inline Octets16 Charge16(const char *p) { return {_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))}; }
// Sixteen times the byte c.
inline Octets16 Repete16(char c) { return {_mm_set1_epi8(c)}; }
// 0xFF where the two bytes are equal, 0 elsewhere.
inline Octets16 Egaux16(Octets16 a, Octets16 b) { return {_mm_cmpeq_epi8(a.v, b.v)}; }
inline Octets16 operator|(Octets16 a, Octets16 b) { return {_mm_or_si128(a.v, b.v)}; }
inline Octets16 operator&(Octets16 a, Octets16 b) { return {_mm_and_si128(a.v, b.v)}; }
// Bit i set when the high bit of byte i is: after Egaux16, the places that matched; on bytes
// of a text, those beyond ASCII.
inline unsigned Masque16(Octets16 a) { return unsigned(_mm_movemask_epi8(a.v)); }
#endif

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
