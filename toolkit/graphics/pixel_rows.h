// Row primitives that the fills, spans and the refresh scaler share: whole
// rows of 32-bit pixels stored (long rows by the C library's wmemset where
// wchar_t is 32 bits) or averaged 16 bytes at a time where SSE2 is there
// (every x86-64), one pixel at a time elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixel_rows {

// Stores v into n 32-bit pixels from p (any alignment).
inline void Fill32(void* dst, size_t n, uint32_t v) {
    auto* p = static_cast<uint8_t*>(dst);
    if ((v & 0xFFu) * 0x01010101u == v) {  // every byte the same: memset's own loop
        memset(p, static_cast<int>(v & 0xFF), n * 4);
        return;
    }
    if constexpr (sizeof(wchar_t) == 4) {
        // Whole aligned pixels: the C library's fill of 4-byte values, as
        // wide a store as memset's.
        if (n >= 16 && (reinterpret_cast<uintptr_t>(p) & 3) == 0) {
            wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(v), n);
            return;
        }
    }
#if defined(__SSE2__)
    const __m128i q = _mm_set1_epi32(static_cast<int>(v));
    size_t i = 0;
    if (n >= 8 && (reinterpret_cast<uintptr_t>(p) & 3) == 0) {
        // Whole pixels up to a 16-byte boundary, then aligned stores.
        while (reinterpret_cast<uintptr_t>(p + i * 4) & 15) memcpy(p + 4 * i++, &v, 4);
        for (; i + 16 <= n; i += 16) {
            _mm_store_si128(reinterpret_cast<__m128i*>(p + i * 4), q);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + i * 4 + 16), q);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + i * 4 + 32), q);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + i * 4 + 48), q);
        }
    }
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i * 4), q);
#else
    size_t i = 0;
#endif
    for (; i < n; ++i) memcpy(p + i * 4, &v, 4);
}

// Stores the 16-bit v into n pixels from p (any alignment).
inline void Fill16(void* dst, size_t n, uint16_t v) {
    auto* p = static_cast<uint8_t*>(dst);
    Fill32(p, n / 2, v * 0x10001u);
    if (n & 1) memcpy(p + (n - 1) * 2, &v, 2);
}

// Per byte floor((a + b) / 2), without carries between the bytes.
inline uint32_t Average(uint32_t a, uint32_t b) { return (a & b) + (((a ^ b) & 0xFEFEFEFEu) >> 1); }

// out[i] = Average(in[i - 1], in[i]) for i in [0, n): in[-1] must be readable.
inline void AverageWithLeft(uint32_t* out, const uint32_t* in, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i fe = _mm_set1_epi32(static_cast<int>(0xFEFEFEFEu));
    for (; i + 4 <= n; i += 4) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i - 1));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i avg = _mm_add_epi8(_mm_and_si128(a, b), _mm_srli_epi32(_mm_and_si128(_mm_xor_si128(a, b), fe), 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), avg);
    }
#endif
    for (; i < n; ++i) out[i] = Average(in[i - 1], in[i]);
}

// out[i] = Average(a[i], b[i]) for i in [0, n).
inline void AverageRows(uint32_t* out, const uint32_t* a, const uint32_t* b, size_t n) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i fe = _mm_set1_epi32(static_cast<int>(0xFEFEFEFEu));
    for (; i + 4 <= n; i += 4) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        __m128i avg = _mm_add_epi8(_mm_and_si128(x, y), _mm_srli_epi32(_mm_and_si128(_mm_xor_si128(x, y), fe), 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), avg);
    }
#endif
    for (; i < n; ++i) out[i] = Average(a[i], b[i]);
}

}  // namespace pixel_rows
