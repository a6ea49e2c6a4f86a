// Grey glyph levels blended over 32-bit pixels exactly as the per-pixel
// alpha blit of the glyph's work bitmap would: each level picks its ramp
// entry (255 the last, else level / 16) and every colour channel becomes
// d + a (e - d) / 255, truncated; the destination's alpha bits are set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gal.h"

struct GreyBlend;

// The grey levels of rendered coverage (QuantiseGrey of each byte), in place.
void QuantiseGreyLevels(uint8_t* p, size_t n);

// The blend of a text ramp (17 entries in the alpha format af) onto pixels
// of format df, kept for the last few ramps; null when df is not 32-bit
// with whole colour bytes or af is not 32-bit with a whole alpha byte.
// Callers hold TextOutMutex.
const GreyBlend* GreyBlendFor(const uint32_t* ramp, const GalPixelFormat* af, const GalPixelFormat* df);

// Keeps the blend and the quantising on the x86-64 baseline (SSE2) even
// where the processor has AVX2 (true), or lets them use it again (false).
// Both give the same pixels, so no picture depends on the processor; the
// tests run each way to hold them to that.
void PinGreyBlendBaseline(bool pinned);

// Blends w x h pixels (rows stride bytes apart) with their levels (rows
// pitch bytes apart).
void BlendGreyRows(uint8_t* dst, size_t stride, const uint8_t* levels, size_t pitch, int w, int h,
                   const GreyBlend* blend);
