// Stock bitmaps, system icons and the default video mode.
#pragma once

// 32 bits per pixel and the main output's size; 0 when a pointer is null.
int GetDefaultVideoMode(int* bpp, int* width, int* height);
