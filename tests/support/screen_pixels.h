// The pixel loops under the gallery's pictures and the look checks: the
// screen's rows read into RGB bytes, and the pictures' hash. Compiled
// optimised (the rest of the test code is built at -O0): a gallery reads
// every sheet's area several times, and at -O0 these loops took a third of
// its time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rect.h"

// A picture's bytes. A sheet's picture is megabytes and a walk takes
// several a sheet: the bytes of a picture that goes are kept for a later
// one instead of going back to the system, whose fresh pages each fault in
// (the sanitizers' build maps every large block anew).
// `bytes` bytes, of unspecified value.
std::vector<uint8_t> TakePictureBytes(size_t bytes);
void KeepPictureBytes(std::vector<uint8_t>&& bytes);

// The area of the current output's screen (screen coordinates, inside the
// screen) as R, G, B bytes, row after row: the key pixel, where the video
// layer shows, black.
std::vector<uint8_t> ScreenRgb(const Rect& area);

// FNV-1a over the bytes, from h (0xcbf29ce484222325 to start).
uint64_t Fnv1a(uint64_t h, const uint8_t* bytes, size_t count);
