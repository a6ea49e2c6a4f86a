// Pictures kept as runs of equal pixels instead of pixels, and the reads
// that find their pixels.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "bitmap_blit.h"

// A picture whose rows are mostly runs of one pixel (backgrounds, tiles,
// frames, faces with flat fills) can be kept as those runs: its record's
// bmBits then points at the runs instead of pixels, bmPitch stays its
// pixels' pitch, and the blits draw straight from the runs, to the same
// pixels. 32-bit pixels only. Readers that want a row or a pixel go through
// ReadBitmapRow and GetPixelInBitmap; the few that want the pixels whole,
// through BitmapPixels.
//
// The runs of bmp's pixels, or null when they would take more than a
// quarter of the pixels' memory (or bmp is not 32-bit). They live as long
// as the program.
uint8_t* PackPixelRuns(const Bitmap* bmp);
// Whether bits points at runs made by PackPixelRuns: runs live in one
// reserved stretch of address space, which the address alone tells.
namespace bitmap_runs_area {
extern std::atomic<uintptr_t> base;  // 0 until the first picture is packed
constexpr size_t kSize = size_t(256) << 20;
}  // namespace bitmap_runs_area
inline bool IsPixelRuns(const uint8_t* bits) {
    const uintptr_t base = bitmap_runs_area::base.load(std::memory_order_acquire);
    return base && uintptr_t(bits) - base < bitmap_runs_area::kSize;
}
// n pixels of row y from column x, runs or pixels, copied into out.
void ReadBitmapRow(const Bitmap* bmp, uint32_t y, uint32_t x, uint32_t n, uint8_t* out);
// Row y's pixels x .. x + n - 1 of packed runs into out.
void ReadPixelRunsRow(const uint8_t* runs, uint32_t y, uint32_t x, uint32_t n, uint8_t* out);
// The pixel word at (x, y) of packed runs.
uint32_t PixelRunsValueAt(const uint8_t* runs, uint32_t x, uint32_t y);
// bmp's pixels whole: bmBits itself, or for runs their expansion, made at
// the first call and kept with the runs (null when memory runs out).
uint8_t* BitmapPixels(const Bitmap* bmp);
// Bytes the runs of every picture packed so far take.
size_t PixelRunsBytes(void);
